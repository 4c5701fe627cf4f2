#include "CommandLine.h"
#include "LocalFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int UsageError = 2;

constexpr const char* Description =
    "Plays media files in a window, one after the other.\n"
    "\n"
    "Keys, once a file plays:\n"
    "  Space            pause or resume; after the end, play again\n"
    "  Left, Right      back or forward 10 seconds; after the end, Left plays\n"
    "                   the last 10 seconds\n"
    "  Shift+Left/Right back or forward 1 minute\n"
    "  Up, Down         volume up or down 10 %, from 0 to 100 %\n"
    "  M                mute, or the sound back\n"
    "  T                time, length and position\n"
    "  B                the next audio track\n"
    "  V                the next subtitle track, or none\n"
    "  [, ]             slower or faster by 0.25x, from 0.25x to 4x\n"
    "  =                normal speed\n"
    "  N, P             the next or the previous file of several\n"
    "  S                save the picture as a PNG in your pictures folder\n"
    "  F, F11           fullscreen, or back to the window\n"
    "  Esc              back from fullscreen\n"
    "A double click on the video does as F; the mouse wheel does as Up and Down.\n"
    "A subtitle file dropped on a playing video is added to it.";

[[noreturn]] void Refuse(const QString& text) {
    const QString name = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(name), qPrintable(text),
                 qPrintable(name));
    std::exit(UsageError);
}

// Qt names an unknown option without its dashes. One given with a single
// dash is most likely a file whose name begins with '-': it is named whole,
// with the way to play such a file.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments) {
    for (const QString& name : parser.unknownOptionNames()) {
        const QString argument = '-' + name;
        if (arguments.contains(argument))
            return QString(
                       "Unknown option '%1'. To play a file whose name begins with '-', "
                       "put '--' before it: %2 -- %1")
                .arg(argument, QCoreApplication::applicationName());
    }
    return parser.errorText();
}

// The bytes of the argument that Qt decoded to `argument`.
QByteArray ArgumentBytes(const QString& argument, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == argument) return argv[i];
    return argument.toLocal8Bit();
}

}  // namespace

QStringList FilesFromCommandLine(int argc, const char* const* argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Description);
    // Not addHelpOption(): its --help-all offers Qt's own options, which this
    // command line does not take.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("files", "The media files to play, one after the other.",
                                 "[file...]");

    // -dash.mp4 is one unknown option, not seven single-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) Refuse(ParseError(parser, arguments));
    if (parser.isSet(help)) parser.showHelp(0);
    if (parser.isSet(version)) parser.showVersion();
    QStringList paths;
    for (const QString& file : parser.positionalArguments()) {
        if (file.isEmpty()) Refuse("no file name given");
        // The full path, as the open dialog gives it, made from the
        // argument's own bytes: Qt's text of a name that is not UTF-8 has
        // lost some.
        paths << PathReaching(ArgumentBytes(file, argc, argv));
    }
    return paths;
}
