#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int UsageError = 2;

constexpr const char* Description =
    "Plays a media file in a window.\n"
    "\n"
    "Keys, once a file plays:\n"
    "  Space            pause or resume\n"
    "  Left, Right      back or forward 10 seconds\n"
    "  Shift+Left/Right back or forward 1 minute\n"
    "  Up, Down         volume up or down 10 %, from 0 to 100 %\n"
    "  M                mute, or the sound back\n"
    "  F, F11           fullscreen, or back to the window\n"
    "  Esc              back from fullscreen\n"
    "A double click on the video does as F.";

[[noreturn]] void Refuse(const QString& text) {
    const QString name = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(name), qPrintable(text),
                 qPrintable(name));
    std::exit(UsageError);
}

}  // namespace

QString FileFromCommandLine() {
    QCommandLineParser parser;
    parser.setApplicationDescription(Description);
    // Not addHelpOption(): its --help-all offers Qt's own options, which this
    // command line does not take.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("file", "The media file to play.", "[file]");

    if (!parser.parse(QCoreApplication::arguments())) Refuse(parser.errorText());
    if (parser.isSet(help)) parser.showHelp(0);
    if (parser.isSet(version)) parser.showVersion();
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        Refuse(QString("one file at a time, not %1: %2").arg(files.size()).arg(files.join(' ')));
    // The full path, as the open dialog gives it.
    return files.isEmpty() ? QString() : QFileInfo(files.front()).absoluteFilePath();
}
