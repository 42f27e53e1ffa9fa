/*
 * Turns the arguments into a plain record of options before any application object is needed.
 * Parse declares the options to Qt's parser, runs it and copies the outcome into a CCommandLine,
 * with ParseSeed checking the seed. Problems come back as text in m_error, so a caller has to look
 * at that field before trusting the others. Usage, Help and Version only build text and leave the
 * printing to the caller.
 */
#include "app/CCommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include <Version.h>

#include <charconv>

namespace vantarrows {

namespace {

// The options QGuiApplication and QApplication take out of the command line
// themselves; the parser only has to know them to let them pass.
constexpr const char* kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "title", "name"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

// Base ten, and std::from_chars skips no blanks and takes no sign for an unsigned type, so " 7",
// "+7" and "-1" all fail. "4294967295" passes; "4294967296" sets ec to out of range.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr test refuses trailing text: "12x" converts to 12 but stops with ptr at the x, short
    // of end.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

CCommandLine CCommandLine::Parse(const std::vector<std::string>& args) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("N"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QString(), QStringLiteral("DIR"));
    parser.addOptions({help, version, seed, dataDir});
    // These must be declared as taking a value. Otherwise the second word of "-platform offscreen"
    // would count as a positional argument and be refused below.
    for (const char* name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString()));

    QStringList arguments{QStringLiteral("vantarrows")};
    for (const std::string& arg : args)
        arguments.append(QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size())));

    CCommandLine line;
    // parse() returns false for an unknown option or a missing value and leaves the reaction to
    // the caller, where process() would end the program itself. The early returns here leave every
    // other field at its default.
    if (!parser.parse(arguments)) {
        line.m_error = parser.errorText().toStdString();
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.m_error = "unknown argument '" + parser.positionalArguments().constFirst().toStdString() + "'";
        return line;
    }
    line.m_help = parser.isSet(help);
    line.m_version = parser.isSet(version);
    if (parser.isSet(seed)) {
        // A repeated option counts with its last value: "--seed 1 --seed 2" gives 2.
        const std::string text = parser.value(seed).toStdString();
        line.m_seed = ParseSeed(text);
        if (!line.m_seed)
            line.m_error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
    }
    if (parser.isSet(dataDir)) {
        const QString dir = parser.value(dataDir);
        // An empty folder name is refused here because CDataLocation::Choose treats an empty path
        // as not given and would quietly go on to the per-user folder. This message replaces one
        // already set for --seed.
        if (dir.isEmpty())
            line.m_error = "--data-dir needs a folder";
        else
            line.m_dataDir = dir.toLocal8Bit().toStdString();
    }
    return line;
}

std::string CCommandLine::Usage(const std::string& program) {
    return "usage: " + program + " [--seed N] [--data-dir DIR] [--help] [--version]";
}

std::string CCommandLine::Help() {
    return "Usage: vantarrows [options]\n"
           "Generates ORBISK characters through a chain of screens, writes their\n"
           "character sheets, and edits the game-data tables they draw on.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR  keep the table files (skill.lst, Spell.lst, voc.lst,\n"
           "                  Misc.lst) in DIR, used as it is; --data-dir . is the\n"
           "                  working folder.\n"
           "  --seed N        roll the dice from seed N (0 to 4294967295) instead of\n"
           "                  the clock\n"
           "  -h, --help      this text\n"
           "  --version       the program's version\n"
           "Qt's own options work too, for example -platform offscreen or -style Fusion.\n"
           "\n"
           "Data folder:\n"
           "  Without --data-dir the tables live in the per-user data folder:\n"
           "  $VANTARROWS_DATA_DIR when set, else $XDG_DATA_HOME/vantarrows, else\n"
           "  ~/.local/share/vantarrows. The first time a screen opens the tables, a\n"
           "  folder holding no table is filled from the starter data installed with\n"
           "  the program (<prefix>/share/vantarrows/starter-data); a folder holding\n"
           "  any table is never touched. Sheets are saved where you choose.\n"
           "\n"
           "Exit status: 0 on a normal end, 2 for a bad command line or a data folder\n"
           "that cannot be used.\n";
}

std::string CCommandLine::Version() {
    return std::string("vantarrows ") + VANTARROWS_VERSION + "\n";
}

} // namespace vantarrows
