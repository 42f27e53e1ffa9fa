/*
 * Turns the command line of the generator into a CParsedOptions and builds its help text.
 * ParseGenOptions walks the arguments once, storing each option and checking its value on the
 * spot, and leaves rules that span several options until the loop is done, since options may come
 * in any order. The first problem ends the parse with a message in error. The data folder is
 * looked up last, and only when none was given and one is needed.
 */
#include "CGenOptions.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace vantarrows::gen {

namespace {

// A whole decimal number from 0 to most, digits only.
std::optional<unsigned long long> ParseNumber(std::string_view text, unsigned long long most) {
    // 20 digits are enough for the largest 64-bit value; leading zeros count towards them too.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<unsigned long long>(c - '0');
        // Tests value * 10 + digit against most without computing it, so nothing can overflow.
        // With most 4294967295 and value 429496729, a digit 5 gives the bound 429496729 and
        // passes, while 6 gives 429496728 and is refused. most must be at least 9, or most - digit
        // could wrap.
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Folds only the ASCII letters A to Z, so the result does not depend on the locale; other bytes
// must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

EnvLookup ProcessEnvironment() {
    return CDataLocation::ProcessEnvironment();
}

// The result must be checked for an error before its options are used: after a failure they hold
// whatever was read up to that point.
CParsedOptions ParseGenOptions(const std::vector<std::string>& args, const EnvLookup& env) {
    CParsedOptions parsed;
    CGenOptions& options = parsed.options;
    bool dataDirGiven = false;
    bool formatGiven = false;
    std::vector<std::string> generating;
    // Sets the error in parsed and returns a copy of it, so each check can refuse with a single
    // return statement.
    const auto fail = [&parsed](std::string why) {
        parsed.error = std::move(why) + " (see --help)";
        return parsed;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // --name=value and --name value are both taken.
        if (const auto equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            // The split is at the first equals sign, so --out=a=b gives the value a=b. An empty
            // value, as in --seed=, still counts as given: it does not make the next argument the
            // value, and the checks of the option decide on it.
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // These flags do not end the parse: a bad argument after --help is still reported as an
        // error.
        if (name == "--help" || name == "-h" || name == "--version" || name == "--sync-each") {
            if (value)
                return fail(name + " takes no value");
            (name == "--version" ? options.version : name == "--sync-each" ? options.syncEach : options.help) = true;
            continue;
        }
        if (name == "--verify") {
            if (value)
                return fail("--verify takes no value: the files to check follow it");
            options.verify = true;
            continue;
        }
        // Anything not an option is a file to check.
        if (name.rfind("-", 0) != 0 || name == "-") {
            // Files are collected even when --verify has not been seen yet, because it may come
            // later; without it, the check after the loop refuses them. A single dash is taken as
            // a file name too.
            options.verifyFiles.emplace_back(name);
            continue;
        }
        // Tested before a value is fetched, so that an unknown option at the end is called unknown
        // rather than said to need a value.
        const bool known = name == "--data-dir" || name == "--seed" || name == "--count" ||
                           name == "--out" || name == "--vocation" || name == "--sex" ||
                           name == "--names" || name == "--format";
        if (!known)
            return fail(name.rfind("-", 0) == 0 ? "unknown option " + name
                                                : "unexpected argument \"" + name + "\"");
        // Remembers, in order, the options that make no sense with --verify. --data-dir is left
        // out because checking reads the tables as well.
        if (name != "--data-dir")
            generating.push_back(name);
        if (!value) {
            if (i + 1 == args.size())
                return fail(name + " needs a value");
            // The next argument is taken as it stands, even when it starts with a dash, and moving
            // i on keeps the loop from reading it again as an option.
            value = args[++i];
        }

        if (name == "--data-dir" || name == "--out" || name == "--names") {
            if (value->empty())
                return fail(name + " needs a non-empty value");
            if (name == "--data-dir") {
                options.dataDir = *value;
                dataDirGiven = true;
            } else if (name == "--out") {
                options.outDir = *value;
            } else {
                options.namesFile = *value;
            }
        } else if (name == "--seed") {
            const auto seed = ParseNumber(*value, std::numeric_limits<std::uint32_t>::max());
            if (!seed)
                return fail("--seed needs a whole number from 0 to 4294967295, not \"" + *value +
                            "\"");
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (name == "--count") {
            // ParseNumber accepts 0, so the lower limit of 1 needs its own test.
            const auto count = ParseNumber(*value, CGenOptions::kMostCharacters);
            if (!count || *count == 0)
                return fail("--count needs a whole number from 1 to " +
                            std::to_string(CGenOptions::kMostCharacters) + ", not \"" + *value +
                            "\"");
            options.count = static_cast<long>(*count);
        } else if (name == "--vocation") {
            if (value->empty())
                return fail("--vocation needs a vocation name");
            options.vocation = *value;
        } else if (name == "--format") {
            // Repeated, or a comma list: each adds to the formats.
            if (!formatGiven)
                options.formats.clear();
            // Set after the first --format has cleared the default formats, so a second --format
            // adds to the list instead of replacing it.
            formatGiven = true;
            std::string_view list = *value;
            while (true) {
                const std::size_t comma = list.find(',');
                // Without a comma left, substr takes the rest of the list. VZ,pdf,vz gives vz and
                // pdf, in that order; a trailing comma, as in vz, leaves an empty last name and is
                // refused. Whether a writer exists for a name is not checked here.
                std::string format(list.substr(0, comma));
                for (char& c : format)
                    if (c >= 'A' && c <= 'Z')
                        c = static_cast<char>(c - 'A' + 'a');
                if (format.empty())
                    return fail("--format needs format names, as vz or vz,pdf, not \"" + *value +
                                "\"");
                if (std::find(options.formats.begin(), options.formats.end(), format) ==
                    options.formats.end())
                    options.formats.push_back(format);
                if (comma == std::string_view::npos)
                    break;
                list.remove_prefix(comma + 1);
            }
        } else if (name == "--sex") {
            if (EqualNoCase(*value, "Male"))
                options.sex = CAutoChooser::ESex::Male;
            else if (EqualNoCase(*value, "Female"))
                options.sex = CAutoChooser::ESex::Female;
            else
                return fail("--sex must be Male or Female, not \"" + *value + "\"");
        }
    }
    // Only now is it certain that no --verify follows the files.
    if (!options.verifyFiles.empty() && !options.verify)
        return fail("unexpected argument \"" + options.verifyFiles.front().string() + "\"");
    // With --help the rules for --verify are skipped, so that asking for help works without naming
    // files.
    if (options.verify && !options.help) {
        if (options.verifyFiles.empty())
            return fail("--verify needs the character files to check");
        if (!generating.empty())
            return fail("--verify takes no " + generating.front() + ": it only checks files");
    }
    // Help and version must work on a machine without any data folder, so the search is skipped
    // for them. --verify does need the tables and goes through it. perUserDataDir records that the
    // folder was chosen here and not given by the user.
    if (!dataDirGiven && !options.help && !options.version) {
        options.dataDir = CDataLocation::Choose(std::nullopt, env).folder;
        options.perUserDataDir = true;
        if (options.dataDir.empty())
            return fail("no data folder: set --data-dir, VANTARROWS_DATA_DIR or HOME");
    }
    return parsed;
}

std::string GenUsage(const CWriterList& writers) {
    std::string formats;
    for (std::size_t i = 0; i < writers.Size(); ++i) {
        std::string extension = writers[i].Extension();
        // Pads to 8 characters so that the descriptions line up; max keeps a longer extension from
        // being cut, though its description then moves to the right.
        extension.resize(std::max<std::size_t>(extension.size(), 8), ' ');
        formats += "                      " + extension + writers[i].Description() + "\n";
    }
    // The text shows the first writer as the default format, so writers must not be empty. The
    // spaces at the start of the format lines above match the column of the descriptions here and
    // have to change together with it.
    return "Usage: vantarrows-gen [options]\n"
           "Generates ORBISK characters with no one at the screens, on the same rules as\n"
           "the wizard, and writes each one's character sheet.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR    the folder of the tables (skill.lst, voc.lst, Misc.lst,\n"
           "                    Spell.lst); default the per-user data folder of the\n"
           "                    program, $VANTARROWS_DATA_DIR, else\n"
           "                    $XDG_DATA_HOME/vantarrows, else ~/.local/share/vantarrows,\n"
           "                    when it holds tables, else the installed starter data\n"
           "                    (<prefix>/share/vantarrows/starter-data); standard error\n"
           "                    says which. The tables are only read.\n"
           "  --seed N          the seed of the dice (0 to 4294967295); default the clock.\n"
           "                    The seed used is printed: the same seed and options give\n"
           "                    the same sheets.\n"
           "  --count N         how many characters (default 1)\n"
           "  --out DIR         where the sheets go (default the working folder, made when\n"
           "                    missing); each is named after its character, NAME.vz, or\n"
           "                    NAME (2).vz and so on: no file is ever overwritten.\n"
           "                    The files reach the disk together at the end of the run.\n"
           "  --sync-each       put each character's files on the disk before the next\n"
           "  --format LIST     the formats each character is written in (default " +
           writers[0].Extension() +
           "),\n"
           "                    repeated or a comma list, as vz,pdf; the files of one\n"
           "                    character share their name (NAME.vz, NAME.pdf):\n" +
           formats +
           "  --vocation NAME   the vocation of every character (letter case aside)\n"
           "  --sex Male|Female the sex of every character\n"
           "  --names FILE      the names to give, one a line (default names.txt of the\n"
           "                    data folder, else the starter list)\n"
           "  --help            this text\n"
           "  --version         the program's version\n"
           "\n"
           "  --verify FILE...  checks character files (.vzc) instead: replays each one's\n"
           "                    generation record on the tables of the data folder and\n"
           "                    compares the character it makes with the one stored.\n"
           "                    Prints \"verified\" and the values typed by hand (those\n"
           "                    were not rolled), or the first field that differs.\n"
           "\n"
           "Prints the seed, then the path of each sheet written. The messages of the\n"
           "screens go to standard error with the screen they came from.\n"
           "Exit status: 0 when every sheet was written (or every file verified), 1 when\n"
           "some were not or the paths could not be printed, 2 for a bad command line, a\n"
           "missing data folder, a table or name list that cannot be read, or an unknown\n"
           "vocation or format.\n";
}

} // namespace vantarrows::gen
