/*
 * Turns the data check into a command with an exit code. Help and usage are settled before the
 * disk is touched; then the folder is read in full, and only after that is anything printed.
 * Messages from reading and findings of the check go to separate streams, but either kind alone is
 * enough to make the result 1.
 */
#include "datacheck/CCheckCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "datacheck/CDataCheck.h"
#include "datacheck/CDataFolder.h"
#include "core/MessageText.h"

namespace vantarrows::datacheck {
namespace {

constexpr const char* kProgram = "vantarrows-data";

const char* const kCheckHelp =
    "Usage: vantarrows-data check DIR\n"
    "Reads the four table files of the folder DIR (without changing them) and\n"
    "prints one line for each inconsistency between them, naming the table,\n"
    "the record and the field:\n"
    "  - a vocation's K/S area or race that its table does not hold;\n"
    "  - a race name longer than the 19 characters a vocation's race holds;\n"
    "  - age brackets that the race editor would refuse;\n"
    "  - a cross-study K/S area that does not exist;\n"
    "  - a spell list whose K/S area is missing or lacks the spell-list flag,\n"
    "    and a flagged K/S area without a spell list or with an empty one;\n"
    "  - two records of one name, and records with an empty name;\n"
    "  - a name stored after an empty slot of a list (sub-areas, the spells of\n"
    "    a level, a vocation's K/S areas), which no screen reads;\n"
    "  - trait letters, attribute names and SEC ranges that are out of bounds.\n"
    "A missing table file is reported too; the folder itself must exist. Exit\n"
    "code 0 when nothing was found, 1 when something was found or the folder\n"
    "could not be read.\n";

// Collects what the tables report while they are read.
class CCollectingReporter final : public CReporter {
public:
    // Keeps the text for later, because the messages are both printed and counted for the exit
    // code; the second argument is ignored.
    void Show(const std::string& text, const std::string&) override { m_messages.push_back(text); }
    std::vector<std::string> m_messages;
};

} // namespace

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help wins wherever it stands, so "DIR --help" prints the help and returns 0 although the
    // number of arguments is wrong.
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        out << kCheckHelp;
        return 0;
    }
    if (args.size() != 1) {
        err << kProgram << ": check takes one folder\n\n" << kCheckHelp;
        return 2;
    }
    const std::filesystem::path folder = args[0];
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << kProgram << ": " << folder.string() << ": no such folder\n";
        return 1;
    }

    CCollectingReporter reporter;
    const CDataFolder read = ReadDataFolder(folder, reporter);
    for (const std::string& message : reporter.m_messages)
        err << kProgram << ": " << EscapeControls(message) << "\n";

    std::vector<CFinding> findings;
    // Record and field stay empty, which makes Line() use its short form. The check below still
    // runs on whatever was read.
    for (const std::string& file : read.m_missingFiles)
        findings.push_back(CFinding{file, {}, {}, "the table file is not in the folder"});
    for (CFinding& finding : CheckDataSet(read.m_data))
        findings.push_back(std::move(finding));
    // The newline is added after escaping, so it remains a real line end.
    for (const CFinding& finding : findings)
        out << EscapeControls(finding.Line()) << "\n";
    out.flush();
    return findings.empty() && reporter.m_messages.empty() ? 0 : 1;
}

} // namespace vantarrows::datacheck
