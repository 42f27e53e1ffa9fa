/*
 * Turns a command line into generated characters or into verdicts on character files, with the
 * exit status as the answer. Main settles the options and the data folder, then hands over to Run
 * or Verify. Run checks everything that can be checked before it makes the output folder, then
 * lets the automatic chooser walk the screens once per character; the chooser calls back with a
 * summary, and the callback has each writer make its bytes and CSheetFolder place them. Person,
 * dice, journal and tables are shared by all characters of a run. Results go to m_out and messages
 * to m_err.
 */
#include "CGenerator.h"

#include "Latin1Text.h"
#include "CSheetFolder.h"
#include "NameList.h"
#include "SheetName.h"
#include "core/CFileOpener.h"
#include "core/CGeneratorDice.h"
#include "core/CReadOnlyTables.h"
#include "core/MessageText.h"
#include "document/CCharacterFile.h"
#include "document/CVerifier.h"
#include "document/TablesFingerprint.h"
#include "rules/CPerson.h"
#include "screens/CAttributesModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CCharacterWriter.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CJournalPrompter.h"
#include "screens/CPrompter.h"
#include "screens/CSummaryModel.h"
#include "ui/print/StandardWriters.h"

#include <Version.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>
#include <utility>

namespace vantarrows::gen {

namespace {

namespace fs = std::filesystem;

// A screen's text on one line of the terminal.
std::string OneLine(const std::string& latin1) {
    std::string text = data::Utf8FromLatin1(latin1);
    // Line breaks become spaces before the escaping step, so "a\r\nb" reaches it with two spaces
    // between a and b.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return EscapeControls(text);
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Folds only A to Z, whatever the locale: accented Latin-1 letters have to match exactly. The
// sizes are compared first because std::equal reads as many characters of b as a has.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

} // namespace

// Joins prefix, screen, text, caption and answer in that order. Character 3 on a screen "S" with
// the text "Sure?" answered yes gives "character 3: S: Sure? - Yes"; with character 0 the line
// starts with the program's name instead.
std::string MessageLine(long character, const CAutoChooser::CMessage& message) {
    std::string line =
        character > 0 ? "character " + std::to_string(character) + ": " : "vantarrows-gen: ";
    if (!message.screen.empty())
        line += message.screen + ": ";
    line += OneLine(message.text);
    // The application title, or a blank title bar, is no caption worth a mention.
    if (!message.caption.empty() && message.caption != kBlankCaption)
        line += " [" + OneLine(message.caption) + "]";
    if (message.question)
        line += message.answer ? " - Yes" : " - No";
    return line;
}

CGenerator::CGenerator(std::ostream& out, std::ostream& err)
    : m_out(out), m_err(err), m_writers(StandardWriters()) {}

// Returns the status as well as telling the reason, so that a caller can end with "return
// Fail(...)". The whole message is escaped here, including any path or option text put into it.
int CGenerator::Fail(const std::string& why) {
    m_err << "vantarrows-gen: " << EscapeControls(why) << "\n";
    return kBadStart;
}

int CGenerator::Main(const std::vector<std::string>& args, const EnvLookup& env) {
    const CParsedOptions parsed = ParseGenOptions(args, env);
    if (!parsed.error.empty())
        return Fail(parsed.error);
    if (parsed.options.help) {
        m_out << GenUsage(m_writers);
        return kAllWritten;
    }
    if (parsed.options.version) {
        m_out << "vantarrows-gen " << VANTARROWS_VERSION << "\n";
        return kAllWritten;
    }
    // A copy that can be changed, since the data folder may be replaced below.
    CGenOptions options = parsed.options;
    if (options.perUserDataDir) {
        // The per-user folder is only read here, never filled: without
        // tables of its own, the starter data installed with the program serves.
        if (CDataLocation::HoldsTables(options.dataDir)) {
            m_err << "vantarrows-gen: reading the data folder " << Quoted(options.dataDir) << "\n";
        } else if (const auto starter = CDataLocation::FindStarter(env, m_install)) {
            m_err << "vantarrows-gen: " << Quoted(options.dataDir)
                  << " holds no tables; reading the starter data " << Quoted(*starter) << "\n";
            // Changed only after the message above has quoted the per-user folder.
            options.dataDir = *starter;
        } else {
            return Fail("the data folder " + Quoted(options.dataDir) +
                        " holds no tables and no starter data was found; give one with --data-dir");
        }
    }
    try {
        if (options.verify)
            return Verify(options);
        return Run(options);
    } catch (const std::exception& e) {
        // An exception gives kSomeNotWritten rather than kBadStart, even when it comes before the
        // first character, because from here nobody can tell how far the run got.
        m_err << "vantarrows-gen: " << e.what() << "\n";
        return kSomeNotWritten;
    }
}

// Each check that fails before the loop returns kBadStart through Fail. After that the status is
// kAllWritten only if every character got a file in every format, the final sync succeeded and the
// output stream is still good.
int CGenerator::Run(const CGenOptions& options) {
    std::vector<CSummaryModel::CFileTarget> targets;
    for (const std::string& format : options.formats) {
        const std::optional<std::size_t> found = m_writers.Find(format);
        if (!found) {
            std::string known;
            for (std::size_t i = 0; i < m_writers.Size(); ++i)
                known += (i == 0 ? "" : ", ") + m_writers[i].Extension();
            return Fail("unknown format \"" + format + "\" (the formats are " + known + ")");
        }
        // Only the writer's index is known now; the path stays empty because a file's name depends
        // on the character and on which names are taken.
        targets.push_back({{}, *found});
    }
    // With no target, the test wrote == targets.size() below would hold as 0 == 0 and every
    // character would count as written.
    if (targets.empty())
        return Fail("no format to write");

    std::error_code error;
    const fs::path dataDir = options.dataDir;
    if (!fs::is_directory(dataDir, error))
        return Fail("no data folder " + Quoted(dataDir));
    // The tables generation reads; the spell table may be missing, which
    // leaves the spell lists empty.
    static constexpr const char* kTables[][2] = {{"skill.lst", "the K/S table"},
                                                 {"voc.lst", "the vocation table"},
                                                 {"Misc.lst", "the race table"}};
    // This asks only whether the file is there; whether it could be opened is checked once the
    // tables have been read.
    for (const auto& table : kTables)
        if (!CFileOpener::Disk().Locate(dataDir, table[0]))
            return Fail("the data folder " + Quoted(dataDir) + " holds no " + table[0] + " (" +
                        table[1] + ")");

    fs::path namesFile = options.namesFile;
    if (namesFile.empty()) {
        const std::vector<fs::path> places = NameListPlaces(dataDir);
        // The first place holding a regular file wins, so the order of NameListPlaces is the order
        // of preference. The error code keeps an unreadable place from throwing and ending the
        // search.
        const auto found = std::find_if(places.begin(), places.end(), [](const fs::path& place) {
            std::error_code unreadable;
            return fs::is_regular_file(place, unreadable);
        });
        if (found == places.end())
            return Fail("no name list found (names.txt; give one with --names)");
        namesFile = *found;
    }
    std::string unreadable;
    const std::optional<CNameList> names = ReadNameList(namesFile, &unreadable);
    // No value means the list could not be read; a list that was read but has no names is refused
    // separately below. Warnings alone do not stop the run.
    if (!names)
        return Fail("cannot read the name list " + Quoted(namesFile) +
                    (unreadable.empty() ? std::string() : " (" + unreadable + ")"));
    for (const std::string& warning : names->warnings)
        m_err << "vantarrows-gen: " << namesFile.string() << ": " << warning << "\n";
    if (names->names.empty())
        return Fail("the name list " + Quoted(namesFile) + " holds no name");

    // Tests whether a seed was given, not its value, so 0 is a seed like any other. It is printed
    // below, so a run seeded by the clock can be repeated.
    const std::uint32_t seed = options.seed ? *options.seed : CGeneratorDice::ClockSeed();
    CGeneratorDice dice(seed);
    CAutoChooser chooser(dice);
    // The message sink holds a reference to this variable and the loop counts in it, so each
    // message carries the current character. It is 0 while the tables load, which gives those
    // messages the program's name as prefix.
    long character = 0;
    chooser.SetMessageSink([this, &character](const CAutoChooser::CMessage& message) {
        m_err << MessageLine(character, message) << "\n";
    });

    // The tables are only read: a generation changes no table record, and
    // so the data folder is left exactly as it was.
    CReadOnlyTables folderTables(chooser.Prompter(), dataDir, CReadOnlyTables::EOrder::Generation);
    // These are references into folderTables, bound by position: the object must outlive the
    // context below, and the order of the names must follow its order.
    auto& [skills, vocations, spells, races] = folderTables;
    // Shown before the quit check, so that the tables' own messages come ahead of the line that
    // ends the run.
    chooser.FlushMessages();
    if (chooser.QuitRequested())
        return Fail("the tables of " + Quoted(dataDir) + " cannot be used");
    // A table that is there but cannot be opened would give characters
    // without its part (a sheet with no K/S areas), so nothing is generated.
    const std::pair<bool, const char*> opened[] = {{skills.IsFileOpen(), "skill.lst"},
                                                   {vocations.IsFileOpen(), "voc.lst"},
                                                   {spells.IsFileOpen(), "Spell.lst"},
                                                   {races.IsFileOpen(), "Misc.lst"}};
    // A table that is absent passes here. That matters for Spell.lst, which was not required
    // above: missing is accepted, present but not openable is refused.
    for (const auto& [isOpen, file] : opened)
        if (!isOpen && CFileOpener::Disk().Locate(dataDir, file))
            return Fail("the data folder " + Quoted(dataDir) + " holds a " + file + " that cannot be opened");
    // A vocation is offered only under a SEC of its range, and the SEC is 1 to 9.
    const auto openToSomeSec = [](const CVocEntry& v) {
        // Tests whether the range overlaps 1 to 9: 3 to 12 gives 3 <= 9 and passes, 0 to 0 gives 1
        // <= 0 and fails, 10 to 12 gives 10 <= 9 and fails.
        return std::max<int>(v.m_secMin, 1) <= std::min<int>(v.m_secMax, 9);
    };
    if (std::none_of(vocations.m_index.begin(), vocations.m_index.end(), openToSomeSec))
        return Fail("the vocation table of " + Quoted(dataDir) +
                    " holds no vocation open to a SEC from 1 to 9");

    if (!options.vocation.empty()) {
        // The table's names are Latin-1. A name that cannot be converted skips both searches and
        // ends as an unknown vocation.
        const std::optional<std::string> wanted = data::Latin1FromUtf8(options.vocation);
        auto found = wanted ? vocations.FindEntry(*wanted) : vocations.None();
        if (wanted && found == vocations.None()) {
            // Letter case aside, when that leaves one vocation.
            int matches = 0;
            for (auto it = vocations.First(); it != vocations.None(); it = vocations.Next(it)) {
                // A repeated entry with the same spelling is not counted again. With "Mage" twice
                // in the table, "mage" finds one match; with "Mage" and "MAGE" it finds two and is
                // refused below as ambiguous.
                if (SameNoCase(it->m_name, *wanted) &&
                    (matches == 0 || it->m_name != found->m_name)) {
                    found = it;
                    ++matches;
                }
            }
            if (matches != 1)
                found = vocations.None();
        }
        if (found == vocations.None())
            return Fail("unknown vocation \"" + options.vocation + "\"");
        if (!openToSomeSec(*found))
            return Fail("the vocation \"" + options.vocation +
                        "\" is open to no SEC (its range is " + std::to_string(found->m_secMin) +
                        " to " + std::to_string(found->m_secMax) + ")");
        // Hands on the table's spelling, not the one typed, which may differ in letter case.
        chooser.FixVocation(found->m_name);
    }
    chooser.FixSex(options.sex);
    chooser.SetNames(names->names);

    // Made only now, so that a start that fails leaves nothing behind.
    const fs::path outDir =
        options.outDir.empty() ? fs::current_path() : fs::absolute(options.outDir);
    // The outcome is judged by is_directory, which has an error code of its own so that the reason
    // kept in error survives for the message.
    fs::create_directories(outDir, error);
    std::error_code notFolder;
    if (!fs::is_directory(outDir, notFolder))
        return Fail("cannot make the folder for the sheets " + Quoted(outDir) +
                    (error ? ": " + error.message() : std::string()));
    // One person serves the whole run: the context refers to it, and the sheet callback reads its
    // name when the files are written.
    CPerson person(dice);
    // Every character is recorded as it is made when a file of it keeps the
    // record, so that the file can be verified; recording draws nothing, so
    // the characters are the same either way.
    const bool record = std::any_of(targets.begin(), targets.end(), [this](const CSummaryModel::CFileTarget& target) {
        return m_writers[target.format].KeepsRecord();
    });
    CGenerationJournal journal;
    // Wraps the chooser's prompter, so the screens' prompts pass through the journal's prompter on
    // their way to the chooser.
    CJournalPrompter prompter(chooser.Prompter(), journal);
    CGenerationContext context{person, skills, vocations, spells, races, prompter, &m_writers, &journal};
    // Computed once for the run, and only when some format keeps the record, since journal.Begin
    // is its only user.
    const std::string tables = record ? TablesFingerprint(dataDir) : std::string();

    m_out << "Seed: " << seed << "\n";
    long written = 0;
    CSheetFolder folder(outDir, options.syncEach);
    for (character = 1; character <= options.count; ++character) {
        // How many of the character's files were written.
        std::size_t wrote = 0;
        // Set anew for every character because it captures wrote, which belongs to this pass. If
        // the chooser's run ends without calling it, wrote stays 0 and the character is reported
        // as having no sheet.
        chooser.SetSheetWriter([&](CSummaryModel& summary) {
            // One entry per target, in the same order. It is declared outside the inner callback
            // because the paths are printed from it after OnWriteWith has returned.
            std::vector<CSummaryModel::CStored> stored(targets.size());
            std::vector<bool> done = summary.OnWriteWith([&](CWriteJob& job) {
                // The files every writer could make go in under one name;
                // a writer that could not is reported under that name too.
                const std::string base = SheetBaseName(person.m_name);
                std::vector<CSheetFolder::CFile> files;
                // made[k] is the target that files[k] came from. If the second of three writers
                // fails, made is {0, 2} while files has two elements.
                std::vector<std::size_t> made;
                for (std::size_t i = 0; i < targets.size(); ++i) {
                    const CCharacterWriter& writer = m_writers[targets[i].format];
                    CSheetFolder::CFile file{writer.Extension(), {}};
                    // A provisional path, so that a failed writer has a name to be reported under;
                    // placing the files may change it.
                    stored[i].path = outDir / (base + "." + file.extension);
                    stored[i].failure = writer.Bytes(job, file.bytes);
                    if (stored[i].failure.empty()) {
                        files.push_back(std::move(file));
                        made.push_back(i);
                    }
                }
                if (files.empty())
                    return stored;
                const CSheetFolder::CWritten placed = folder.Write(base, files);
                // No paths at all means that no file could even be begun; paths together with an
                // error mean that the files were begun but could not be kept.
                if (placed.paths.empty()) {
                    m_err << "character " << character << ": no file for the sheet of "
                          << OneLine(person.m_name) << " in " << Quoted(outDir) << ": " << placed.error
                          << "\n";
                    // The message above already covers these files, so their entries go back to
                    // empty; the failures of the other writers stay.
                    for (const std::size_t i : made)
                        stored[i] = {};
                    return stored;
                }
                // The files are placed as a set under one number, so one error applies to all of
                // them.
                for (std::size_t k = 0; k < made.size(); ++k)
                    stored[made[k]] = {placed.paths[k], placed.error};
                // The folder may have added a number. If the others were placed as "Ann (2).vz", a
                // failed target's path takes the stem "Ann (2)" too. When placing failed, the
                // provisional path stays.
                for (std::size_t i = 0; i < targets.size(); ++i)
                    if (!stored[i].failure.empty() && placed.error.empty())
                        stored[i].path = std::filesystem::path(placed.paths[0]).replace_extension(
                            m_writers[targets[i].format].Extension());
                return stored;
            });
            // Guards the loop below against a shorter answer: a target without a flag counts as
            // not written.
            done.resize(targets.size(), false);
            for (std::size_t i = 0; i < targets.size(); ++i)
                if (done[i]) {
                    ++wrote;
                    m_out << stored[i].path.string() << "\n";
                }
            // Flushed after each character, so that whoever reads the paths gets them as the files
            // appear.
            m_out << std::flush;
        });
        // The journal is shared, so what the last character left is dropped first. Begin has to
        // come before the attributes model is made, since it is given the dice this character
        // starts from; nothing in the loop reseeds them, so each character depends on the draws
        // before it.
        journal.Clear();
        if (record)
            journal.Begin(dice, tables);
        CAttributesModel attributes(context, chooser);
        chooser.Run(attributes);
        journal.Stop();
        chooser.FlushMessages();
        // With two formats, 2 files count the character as written, 0 and 1 each give a message,
        // and either of those makes the final status kSomeNotWritten.
        if (wrote == targets.size())
            ++written;
        else if (wrote == 0)
            m_err << "character " << character << ": no sheet was written\n";
        else
            m_err << "character " << character << ": only " << wrote << " of its " << targets.size()
                  << " files were written\n";
    }
    // Must come after the last character: it stops the folder's threads and, unless each file was
    // synced on its own, syncs what is left. Its failure overrides the count, since files already
    // listed may not last.
    if (const std::string why = folder.Finish(); !why.empty()) {
        m_out << std::flush;
        m_err << "vantarrows-gen: the files in " << Quoted(outDir) << " may not have reached the disk: " << why
              << "\n";
        return kSomeNotWritten;
    }
    m_out << std::flush;
    // Checked after the flush, because a failed write of buffered text may show only then.
    if (!m_out) {
        // The paths of the sheets are the program's answer; a caller that
        // cannot get them must not be told that all went well.
        m_err << "vantarrows-gen: cannot write to standard output\n";
        return kSomeNotWritten;
    }
    return written == options.count ? kAllWritten : kSomeNotWritten;
}

namespace {

// Tells the tables' messages on standard error; nothing is asked while checking.
class CCheckPrompter : public CPrompter {
public:
    explicit CCheckPrompter(std::ostream& err) : m_err(err) {}
    // The caption is dropped; only the text is shown.
    void Show(const std::string& text, const std::string&) override {
        m_err << "vantarrows-gen: " << OneLine(text) << "\n";
    }
    // Answers No without showing the question.
    bool Ask(const std::string&, const std::string&) override { return false; }
    // Only remembered: Verify looks at the flag once the tables have been read.
    void RequestQuit() override { m_quit = true; }
    bool m_quit = false;

private:
    std::ostream& m_err;
};

} // namespace

// Reads the tables and their fingerprint once, then loads and checks each file against them. A
// file that fails is reported and counted, and the rest are still checked.
int CGenerator::Verify(const CGenOptions& options) {
    std::error_code error;
    const fs::path dataDir = options.dataDir;
    if (!fs::is_directory(dataDir, error))
        return Fail("no data folder " + Quoted(dataDir));
    CCheckPrompter prompter(m_err);
    // Opened in the same order setting as in Run, so that the check works from tables read the way
    // generation reads them.
    CReadOnlyTables folderTables(prompter, dataDir, CReadOnlyTables::EOrder::Generation);
    auto& [skills, vocations, spells, races] = folderTables;
    if (prompter.m_quit)
        return Fail("the tables of " + Quoted(dataDir) + " cannot be used");
    // Made by the same function whose result Run gives to the journal, so the two can be compared.
    const std::string tables = TablesFingerprint(dataDir);

    int failed = 0;
    for (const fs::path& file : options.verifyFiles) {
        CGeneratorDice unused(0);
        // Made anew for each file, so that nothing loaded from one carries over to the next.
        CPerson stored(unused);
        CCharacterFile::CExtras extras;
        const std::string why = CCharacterFile::Load(file, stored, extras);
        if (!why.empty()) {
            m_out << file.string() << ": not verified: " << OneLine(why) << "\n";
            ++failed;
            continue;
        }
        const CVerification verification =
            VerifyCharacter(stored, extras, tables, skills, vocations, spells, races);
        if (!verification.verified) {
            m_out << file.string() << ": not verified: " << OneLine(verification.failure) << "\n";
            ++failed;
            continue;
        }
        m_out << file.string() << ": verified\n";
        // Values typed by hand do not make a file fail; they are listed beneath the verdict with
        // what the screen had shown.
        for (const CReplayRunner::CTyped& typed : verification.typed)
            m_out << "  typed by hand: " << typed.screen << " " << typed.field << " \""
                  << OneLine(typed.value) << "\" (the screen showed \"" << OneLine(typed.shown) << "\")\n";
    }
    m_out << std::flush;
    return failed == 0 ? kAllWritten : kSomeNotWritten;
}

} // namespace vantarrows::gen
