#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int UsageError = 2;

[[noreturn]] void Refuse(const QString& text) {
    const QString name = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(name), qPrintable(text),
                 qPrintable(name));
    std::exit(UsageError);
}

}  // namespace

QString FileFromCommandLine() {
    QCommandLineParser parser;
    parser.setApplicationDescription("Plays a media file in a window.");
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
