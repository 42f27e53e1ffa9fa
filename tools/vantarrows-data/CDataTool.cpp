/*
 * Turns the game's table files into JSON and back: Run picks the command from the first argument,
 * and exceptions thrown below it end as a message on m_err and status 1. JSON input goes through a
 * pass that builds nothing, then one that builds the value and looks for repeated keys, and the
 * files are merged into one object. An import first plans the place of each record with scratch
 * tables, then writes new files in a transaction's staging folder and commits them together. The
 * plans point into the merged JSON, which must outlive them. An export loads read-only tables and
 * prints only when nothing was reported. The raw skill file is encoded in memory and renamed into
 * place.
 */
#include "CDataTool.h"

#include "CDataError.h"
#include "TableJson.h"

#include "core/CImportJournal.h"
#include "core/JsonDiscard.h"
#include "core/CRawSkillFile.h"
#include "core/CReadOnlyTables.h"
#include "core/Vocabulary.h"
#include "datacheck/CCheckCommand.h"

#include <Version.h>

#include <algorithm>
#include <string_view>
#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace vantarrows::data {

namespace {

constexpr const char* kProgram = "vantarrows-data";

// Goes to m_out when help is asked for and to m_err after a usage problem. The exit statuses it
// lists must stay in step with what Run and Usage return.
const char* const kHelp =
    "Usage: vantarrows-data COMMAND ARGUMENTS\n"
    "Reads and writes the four game-data table files (skill.lst, Spell.lst,\n"
    "voc.lst, Misc.lst) as JSON.\n"
    "\n"
    "Commands:\n"
    "  export DIR               print the tables of DIR as JSON\n"
    "  import FILE... DIR       write the table files of DIR from JSON\n"
    "  raw-skills FILE... OUT   write a raw K/S import file from the K/S areas of JSON\n"
    "  check DIR                report the inconsistencies between the tables of DIR\n"
    "\n"
    "Run \"vantarrows-data COMMAND --help\" for the details of a command.\n"
    "\n"
    "Options:\n"
    "  --help                   this text\n"
    "  --version                the program's version\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, holds\n"
    "bad data or check finds a problem, 2 for a bad command line.\n";

const char* const kExportHelp =
    "Usage: vantarrows-data export DIR\n"
    "Prints the four tables of the folder DIR as one JSON object on standard\n"
    "output: \"options\" (the two options of Misc.lst), then \"skills\", \"spells\",\n"
    "\"vocations\" and \"races\", each listing every live record in name order with\n"
    "every field and the position of the record in its file. A list of names\n"
    "(sub-areas, the spells of a level, a vocation's K/S areas) holds every slot\n"
    "up to the last used one, by position: an empty slot before it is \"\".\n"
    "A missing table file gives an empty list. The folder must exist; it is only\n"
    "read: no table file is created and the spell lists are not reconciled with\n"
    "the K/S areas.\n";

// The promise that invalid input writes nothing rests on Import making all its plans and reading
// the options before it touches the folder.
const char* const kImportHelp =
    "Usage: vantarrows-data import FILE... DIR\n"
    "Writes skill.lst, Spell.lst, voc.lst and Misc.lst into the folder DIR from\n"
    "the JSON of the FILEs, whose top-level keys (\"options\", \"skills\", \"spells\",\n"
    "\"vocations\", \"races\") are merged; a key given in two files is an error,\n"
    "and a key left out gives an empty table. When every record of a table\n"
    "gives its \"position\", the records are placed there (gaps in the K/S,\n"
    "vocation and race tables become blank slots); otherwise they are written\n"
    "in the order given. Lists of names are written slot by slot as given.\n"
    "DIR is made when it does not exist (export and check need an existing one).\n"
    "The four files are replaced only when the whole input is valid: otherwise\n"
    "a message names the record and the field, and nothing is written. They\n"
    "are replaced all together or not at all: an import that is interrupted is\n"
    "finished or undone the next time a program opens DIR. While another\n"
    "program has DIR open, the import waits a few seconds for it and then gives\n"
    "up, naming that program.\n";

// The three counts add up to the total, 65 + 48 + 42 = 155. RawSkills repeats them in its message
// about the trait, so both texts have to change together.
const char* const kRawHelp =
    "Usage: vantarrows-data raw-skills FILE... OUT\n"
    "Writes OUT as a raw K/S import file (skills.lst) from the \"skills\" of the\n"
    "JSON FILEs, in the order given: exactly 155 K/S areas, the 65 Mental ones\n"
    "first, then the 48 Physical and the 42 Spiritual ones. Attribute names\n"
    "must be value names (or empty); a cross-study must name one of the areas\n"
    "other than the first. Positions are not used.\n";

// How long an import waits for the programs that have the folder open.
constexpr std::chrono::seconds kFolderWait{3};

// ReadInputs refuses a top-level key outside this set. Otherwise a misspelt "skill" would pass
// unnoticed and leave the K/S table empty.
const std::set<std::string> kTableKeys = {"options", "skills", "spells", "vocations", "races"};

// Collects what the tables report, for the tool to print.
class CCollectingReporter final : public CReporter {
public:
    // Reporting only stores the text and returns, so the code that made the tables work has to
    // call ThrowReported afterwards to act on it. The second argument is dropped.
    void Show(const std::string& text, const std::string&) override { m_messages.push_back(text); }
    std::vector<std::string> m_messages;
};

// Looks at every argument, not just the first, so "import a.json --help" prints the help and
// imports nothing. A file that is really called "-h" can be given as "./-h".
bool WantsHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// The tables nest four levels deep (a table, a record, a list in it, a
// bracket); anything much deeper is not table data, and refusing it while
// parsing keeps a hostile file from ever becoming a deep value.
constexpr int kMostNesting = 32;

// What refuses a text as it is parsed: a nesting deeper than the tables
// have, as soon as it opens, and a text that is not JSON. Nothing is
// thrown; a text refused leaves why.
class CTableJsonLimits {
public:
    // Only a reference to the file name is kept, so the string must outlive this object.
    explicit CTableJsonLimits(const std::string& file) : m_file(file) {}

    // The parser calls this on a syntax error, and returning false makes sax_parse return false.
    // The position argument is not needed, since e.what() already tells the place.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        m_refusal = m_file + ": not valid JSON: " + e.what();
        return false;
    }

    const std::string& Refusal() const { return m_refusal; }

protected:
    bool Open() {
        // m_depth counts the brackets already open: at 31 one more is accepted and makes 32, at 32
        // the next is refused. The false returned ends the parse without a call to parse_error, so
        // this message stays.
        if (m_depth >= kMostNesting) {
            m_refusal = m_file + ": the JSON nests deeper than " + std::to_string(kMostNesting) +
                        " levels, which no table needs";
            return false;
        }
        ++m_depth;
        return true;
    }
    // Runs only for a bracket whose Open succeeded, because a refusal ends the parse; the count
    // therefore cannot fall below zero.
    void Close() { --m_depth; }
    int Depth() const { return m_depth; }

private:
    const std::string& m_file;
    int m_depth = 0;
    std::string m_refusal;
};

// The first pass over a text: whether it is refused, as most texts that
// are not table data are, before any value is built.
class CTableJsonCheck : public CTableJsonLimits, public CJsonDiscard<Json> {
public:
    using CTableJsonLimits::CTableJsonLimits;

    // Objects and arrays share one count, so the text [{[ is three levels deep.
    bool start_object(std::size_t) { return Open(); }
    bool end_object() {
        Close();
        return true;
    }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() {
        Close();
        return true;
    }
};

// Builds the value of the text as the parser's own builder does, and looks
// it over on the way: the limits above hold, and the first key given twice
// in one object is noted.
class CTableJsonBuilder : public nlohmann::detail::json_sax_dom_parser<Json>, public CTableJsonLimits {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    // The false turns off the base builder's own exceptions. Both bases have a parse_error, and
    // the using line below picks the one that records the reason. The parser is a template over
    // this type, so hiding a base method is enough to replace it; nothing here is virtual.
    CTableJsonBuilder(Json& value, const std::string& file) : Base(value, false), CTableJsonLimits(file) {}

    using CTableJsonLimits::parse_error;

    bool start_object(std::size_t size) {
        // Open comes first, so that Depth() below is already the level of this object: 1 for the
        // outermost, whose keys are in m_keys[0].
        if (!Open())
            return false;
        // The keys of each open object; a level's list is kept for the next
        // object at that depth, so that keys are rarely allocated.
        const auto depth = static_cast<std::size_t>(Depth());
        // Arrays raise the depth without adding a list, so the size may have to grow by more than
        // one. In {"skills": [{ the outer object is level 1, the array 2 and the record 3: m_keys
        // goes from one list to three, and the middle one stays unused.
        if (m_keys.size() < depth)
            m_keys.resize(depth);
        // The next record of an array has the same depth as the one before it. Without the
        // clearing, its "name" would count as given twice.
        m_keys[depth - 1].clear();
        return Base::start_object(size);
    }
    bool key(Json::string_t& key) {
        // An object holds a few keys: a look through them costs less than a
        // set's allocations, and the object itself is searched on each key
        // as it is built.
        std::vector<std::string>& keys = m_keys[static_cast<std::size_t>(Depth()) - 1];
        // A repeated key does not stop the parse. The first one is remembered and ParseTableJson
        // refuses the text after it has been read to the end.
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            if (m_duplicate.empty())
                m_duplicate = key;
        } else {
            keys.push_back(key);
        }
        return Base::key(key);
    }
    bool end_object() {
        // Lowering the depth makes the list of the enclosing object current again, so its later
        // keys are compared with its own earlier ones.
        Close();
        return Base::end_object();
    }
    // When Open refuses, the base builder is not called and no array is added to the value.
    bool start_array(std::size_t size) { return Open() && Base::start_array(size); }
    bool end_array() {
        Close();
        return Base::end_array();
    }

    const std::string& Duplicate() const { return m_duplicate; }

private:
    // Indexed by depth minus one. Lists deeper than the current depth hold leftovers, which
    // start_object clears before they are used again.
    std::vector<std::vector<std::string>> m_keys;
    std::string m_duplicate;
};

} // namespace

// Gives false and fills refusal when the text is refused, leaving doc untouched; on success doc is
// replaced and refusal is left as it was.
bool ParseTableJson(const std::string& text, const std::string& file, Json& doc, std::string& refusal) {
    if (CTableJsonCheck check(file); !Json::sax_parse(text, &check)) {
        refusal = check.Refusal();
        return false;
    }
    Json value;
    CTableJsonBuilder builder(value, file);
    if (!Json::sax_parse(text, &builder)) {
        refusal = builder.Refusal();
        return false;
    }
    if (!builder.Duplicate().empty()) {
        refusal = file + ": the key \"" + builder.Duplicate() + "\" is given twice in one object";
        return false;
    }
    // A text such as [] or 7 is valid JSON and gets through both passes, but the callers look up
    // keys in the result.
    if (!value.is_object()) {
        refusal = file + ": the JSON must be one object";
        return false;
    }
    doc = std::move(value);
    return true;
}

Json ParseTableJson(const std::string& text, const std::string& file) {
    Json doc;
    std::string refusal;
    if (!ParseTableJson(text, file, doc, refusal))
        throw CDataError(refusal);
    return doc;
}

namespace {

// The file is opened as binary so that the parser sees its bytes unchanged. An empty file gives an
// empty text, which is then refused as not valid JSON.
Json ReadJson(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CDataError(file + ": cannot be read (" + std::strerror(errno) + ")");
    std::stringstream text;
    text << in.rdbuf();
    return ParseTableJson(text.str(), file);
}

// The top-level keys of all the files, merged.
Json ReadInputs(const std::vector<std::string>& files) {
    Json merged = Json::object();
    // For each key taken so far, the file it came from, so that the message about a clash can name
    // both files.
    std::map<std::string, std::string> from;
    for (const auto& file : files) {
        Json doc = ReadJson(file);
        // Values are moved, never copied: a copy of a JSON value recurses.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string key = it.key();
            Json& value = *it;
            if (!kTableKeys.count(key))
                throw CDataError(file + ": unknown key \"" + key +
                                 "\" (the keys are options, skills, spells, vocations and races)");
            // Finds a key shared by two files; a key repeated inside one file has already been
            // refused by ParseTableJson.
            if (from.count(key))
                throw CDataError(file + ": the key \"" + key + "\" is given in " + from[key] + " already");
            from[key] = file;
            // The options are not a list of records, so their shape is not looked at here. For the
            // other keys this check lets Records be walked by index.
            if (key != "options" && !value.is_array())
                throw CDataError(file + ": \"" + key + "\" must be an array of records");
            merged[key] = std::move(value);
        }
    }
    return merged;
}

// The result refers into doc, or to one shared empty array when the key is absent, so callers must
// keep doc alive while they use it.
const Json& Records(const Json& doc, const char* key) {
    static const Json none = Json::array();
    const auto it = doc.find(key);
    return it == doc.end() ? none : *it;
}

// The index counts from zero in the order of the JSON, as in "skills[3]", and has nothing to do
// with the record's position in the table file.
std::string Where(const char* key, std::size_t index, const Json& record) {
    return std::string(key) + "[" + std::to_string(index) + "]" + NameForMessage(record);
}

// One record of a table file to be: where it goes and what it holds (none: a blank slot).
struct CPlaced {
    // Offset in the table file, with the header counted: header size plus a whole number of record
    // sizes.
    std::int32_t m_position;
    // Not owned: it points into the merged JSON document.
    const Json* m_record;
    std::string m_where;
};

// Checks every record of a table through the table's own fields and decides
// where each goes.
template <typename Table, typename FromJson>
std::vector<CPlaced> Plan(const Json& doc, const char* key, Table& scratch, FromJson fromJson, std::size_t header,
                          std::size_t size, bool blankSlots) {
    const Json& records = Records(doc, key);
    struct CGiven {
        std::optional<std::int32_t> m_position;
        CPlaced m_placed;
    };
    std::vector<CGiven> given;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string where = Where(key, i, records[i]);
        // One scratch table serves all the records. Clearing it keeps the fields of one record
        // from showing through in the next.
        scratch.ClearFields();
        const CJsonRecord record = fromJson(records[i], where, scratch);
        // An empty name is what marks a slot as blank, so a record given without one would vanish
        // among the gaps.
        if (blankSlots && scratch.m_name.empty())
            record.Fail("name", "must not be empty (a record with an empty name is a blank slot)");
        given.push_back(CGiven{record.Position(), CPlaced{0, &records[i], where}});
    }
    // Positions count only when every record gives one. If one of three records lacks it, all
    // three are written in the order given and the other two positions are ignored.
    const bool placed = !given.empty() && std::all_of(given.begin(), given.end(), [](const CGiven& g) {
        return g.m_position.has_value();
    });
    std::vector<CPlaced> plan;
    // The lowest place not yet taken. With a header of 4 and records of 10, the places are 4, 14,
    // 24 and so on. It is 64 bits wide so that stepping past a position near the 32-bit limit does
    // not overflow.
    auto next = static_cast<std::int64_t>(header);
    const auto step = static_cast<std::int64_t>(size);
    if (!placed) {
        for (auto& g : given) {
            g.m_placed.m_position = static_cast<std::int32_t>(next);
            plan.push_back(g.m_placed);
            next += step;
        }
        return plan;
    }
    // Being stable, the sort keeps records with equal positions in the order given, so the message
    // about a clash names the later one.
    std::stable_sort(given.begin(), given.end(),
                     [](const CGiven& a, const CGiven& b) { return *a.m_position < *b.m_position; });
    // The limit holds for the whole table, not for each gap. Without it one mistyped position
    // could fill memory: with records of 100, position 2000000000 would ask for some 20 million
    // blank slots.
    constexpr std::int64_t kMostBlanks = 65536;
    std::int64_t blanks = 0;
    const std::string places = header ? std::to_string(header) + " + " + std::to_string(size) + " n"
                                      : std::to_string(size) + " n";
    for (auto& g : given) {
        const std::int64_t at = *g.m_position;
        auto fail = [&](const std::string& problem) {
            throw CDataError(g.m_placed.m_where + ", field \"position\": " + problem);
        };
        // With a header of 4 and records of 10, position 24 is accepted, while 20 is refused
        // because (20 - 4) % 10 is 6. Anything before the header's end, negative numbers included,
        // fails the first half of the test.
        if (at < static_cast<std::int64_t>(header) || (at - static_cast<std::int64_t>(header)) % step != 0)
            fail(std::to_string(at) + " is not the start of a record (records start at " + places + ")");
        // The positions are sorted and aligned by now, so this can only be the same position as
        // the record just placed.
        if (at < next)
            fail(std::to_string(at) + " is the position of another record");
        if (at > next && !blankSlots)
            fail(std::to_string(at) + " leaves a gap; the next record goes to " + std::to_string(next));
        // Counted before the loop below adds anything, so that too large a gap is refused first.
        // From next = 14 to at = 44 in steps of 10 there are 3 blanks: 14, 24 and 34.
        blanks += (at - next) / step;
        if (blanks > kMostBlanks)
            fail(std::to_string(at) + " leaves too many blank slots before it");
        // A blank slot borrows the description of the record after it, so that a failure to write
        // it can still name a place in the JSON. The finished plan covers each place up to the
        // last record once, in rising order.
        for (; next < at; next += step)
            plan.push_back(CPlaced{static_cast<std::int32_t>(next), nullptr, g.m_placed.m_where});
        g.m_placed.m_position = static_cast<std::int32_t>(at);
        plan.push_back(g.m_placed);
        next += step;
    }
    return plan;
}

// Writes the planned records through the table's own operations.
template <typename Table, typename FromJson>
void Build(Table& table, const std::vector<CPlaced>& plan, FromJson fromJson) {
    for (const auto& placed : plan) {
        // For a blank slot nothing more is filled in: it is stored just as ClearFields leaves it.
        table.ClearFields();
        if (placed.m_record)
            fromJson(*placed.m_record, placed.m_where, table);
        // The plan decides the position, even where the JSON gives one that Plan passed over.
        table.m_position = placed.m_position;
        if (!table.Store())
            throw CDataError(placed.m_where + ": the record could not be written");
        table.AddEntry();
    }
}

// Loads each entry into the table's own fields, so toJson has to take what it needs before the
// next one is loaded. An entry that does not load is left out of the list.
template <typename Table, typename ToJson>
Json ExportRecords(Table& table, ToJson toJson) {
    Json records = Json::array();
    for (auto it = table.First(); it != table.None(); it = table.Next(it)) {
        table.m_cursor = it;
        if (table.LoadCurrent())
            records.push_back(toJson(table, it->m_position));
    }
    return records;
}

// Syncing a folder makes a rename in it last through a power cut. Failures are ignored, because
// the file is already in place under its name by then.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A folder for files in the making beside their final place, removed with
// whatever is left in it. Its name carries the number of the process, so
// that one left by a run that was killed is known for it (no process of
// that number runs) and removed by the next run in that folder.
class CStaging {
public:
    explicit CStaging(const std::filesystem::path& folder) {
        RemoveAbandoned(folder);
        // For process 1234 the pattern is ".vantarrows-data-1234-XXXXXX"; mkdtemp writes its own
        // characters over the six X, which is why it needs a string it can change. The folder lies
        // beside the final file so that the later rename stays within one file system.
        std::string pattern = (folder / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw CDataError(folder.string() + ": cannot write here (" + std::strerror(errno) + ")");
        m_path = pattern;
    }
    // The error_code form is used because a destructor may run while an exception is on its way
    // and must not throw another.
    ~CStaging() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Two copies would own one folder, and the first to be destroyed would remove it under the
    // other.
    CStaging(const CStaging&) = delete;
    CStaging& operator=(const CStaging&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    static constexpr std::string_view kPrefix = ".vantarrows-data-";

    // Tidying is optional work: an error ends the walk or skips the entry, and the caller is not
    // told.
    static void RemoveAbandoned(const std::filesystem::path& folder) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(kPrefix, 0) != 0)
                continue;
            // kPrefix, the process number, '-' and the six characters of mkdtemp.
            const std::string rest = name.substr(kPrefix.size());
            const auto dash = rest.find('-');
            // For "1234-Ab3dEf" the dash is at 4 and the length is 11, which is 4 + 7. At most
            // nine digits are accepted, so the number fits a 32-bit pid_t.
            if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() != dash + 7 ||
                !std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(dash),
                             [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            const auto pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
            std::error_code ignored;
            // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH means
            // that it does not; another error, such as EPERM, can mean it runs under another user.
            // Zero or less would address process groups. The checks on the entry come after errno
            // is read, and a symbolic link is passed over because is_directory would follow it.
            if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH || it->is_symlink(ignored) ||
                !it->is_directory(ignored))
                continue;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }

    std::filesystem::path m_path;
};

// Joins the messages so far into one exception, one to a line, and does nothing when there are
// none. The reporter is not emptied, so a later call with the same one would throw them again.
void ThrowReported(const CCollectingReporter& reporter) {
    if (reporter.m_messages.empty())
        return;
    std::string text;
    for (const auto& message : reporter.m_messages)
        text += (text.empty() ? "" : "\n") + message;
    throw CDataError(text);
}

// The code is the place in kValueNames counted from 1, which leaves 0 to mean no name: the first
// name gives 1. The comparison is exact, including upper and lower case.
std::int16_t CodeOf(const CJsonRecord& record, const char* field, const std::string& name) {
    if (name.empty())
        return 0;
    for (std::size_t i = 0; i < kValueNames.size(); ++i)
        if (kValueNames[i] == name)
            return static_cast<std::int16_t>(i + 1);
    record.Fail(field, "\"" + name + "\" is not one of the value names (MMCap ... SPSpd, MM ... SP, M, P, S)");
}

void NoSeparator(const CJsonRecord& record, const std::string& field, const std::string& text) {
    if (text.find(';') != std::string::npos)
        record.Fail(field, "holds a ';', which ends a text in the raw file");
}

} // namespace

int CDataTool::Usage(const std::string& problem) {
    m_err << kProgram << ": " << problem << "\n\n" << kHelp;
    return 2;
}

int CDataTool::Run(const std::vector<std::string>& args) {
    if (args.empty())
        return Usage("no command given");
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            m_out << kHelp;
            return 0;
        }
        if (command == "--version") {
            m_out << kProgram << " " << VANTARROWS_VERSION << "\n";
            return 0;
        }
        if (command == "export")
            return Export(rest);
        if (command == "import")
            return Import(rest);
        if (command == "raw-skills")
            return RawSkills(rest);
        if (command == "check")
            return datacheck::RunCheckCommand(rest, m_out, m_err);
        return Usage("unknown command \"" + command + "\"");
    } catch (const CDataError& e) {
        m_err << kProgram << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Also catches what the libraries throw, such as the filesystem_error from an is_directory
        // call without an error_code.
        m_err << kProgram << ": " << e.what() << "\n";
        return 1;
    }
}

int CDataTool::Export(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        m_out << kExportHelp;
        return 0;
    }
    if (args.size() != 1)
        return Usage("export takes one folder");
    const std::filesystem::path dir = args[0];
    // A missing table file exports as an empty list, so a mistyped folder has to be caught here or
    // it would look like a set of empty tables.
    if (!std::filesystem::is_directory(dir))
        throw CDataError(dir.string() + ": no such folder");

    CCollectingReporter reporter;
    CReadOnlyTables tables(reporter, dir, CReadOnlyTables::EOrder::DataForm);

    Json doc = Json::object();
    // The options are read through the race table because both are kept in Misc.lst.
    doc["options"] = OptionsToJson(tables.m_races);
    doc["skills"] = ExportRecords(tables.m_skills, SkillToJson);
    doc["spells"] = ExportRecords(tables.m_spells, SpellToJson);
    doc["vocations"] = ExportRecords(tables.m_vocations, VocationToJson);
    doc["races"] = ExportRecords(tables.m_races, RaceToJson);
    // Comes before the printing, so that a table with a reported problem leaves no partial JSON on
    // the output.
    ThrowReported(reporter);
    m_out << PrettyJson(doc);
    // Output may still sit in a buffer. Flushing makes a full disk or the like show up now, while
    // the exit status can still tell of it.
    m_out.flush();
    if (!m_out)
        throw CDataError("cannot write the JSON to standard output");
    return 0;
}

int CDataTool::Import(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        m_out << kImportHelp;
        return 0;
    }
    if (args.size() < 2)
        return Usage("import takes one or more JSON files and a folder");
    const std::filesystem::path dir = args.back();
    const Json doc = ReadInputs(std::vector<std::string>(args.begin(), args.end() - 1));

    // Every record is checked before anything is written.
    CCollectingReporter reporter;
    // The scratch tables only hold fields while the records are checked; they are not opened here
    // and write nothing into dir.
    CSkill scratchSkill(reporter, dir);
    CSpell scratchSpell(reporter, dir);
    CVoc scratchVocation(reporter, dir);
    CMisc scratchRace(reporter, dir);
    // Only Misc.lst has a header, so the other tables start at 0. The spell table is the one
    // planned without blank slots, so a gap in its positions is an error.
    const auto skillPlan = Plan(doc, "skills", scratchSkill, SkillFromJson, 0, CSkill::kRecordSize, true);
    const auto spellPlan = Plan(doc, "spells", scratchSpell, SpellFromJson, 0, CSpell::kRecordSize, false);
    const auto vocationPlan = Plan(doc, "vocations", scratchVocation, VocationFromJson, 0, CVoc::kRecordSize, true);
    const auto racePlan = Plan(doc, "races", scratchRace, RaceFromJson, CMisc::kHeaderSize, CMisc::kRecordSize, true);
    // The two options wait in scratchRace until the real race table exists and its header is
    // written.
    if (const auto options = doc.find("options"); options != doc.end())
        OptionsFromJson(*options, scratchRace);

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // What counts is whether the folder is there now, not what create_directories returned; error
    // only adds the reason to the message.
    if (!std::filesystem::is_directory(dir))
        throw CDataError(dir.string() + ": cannot make the folder (" + error.message() + ")");
    // The folder is taken from here to the end: no other program writes it
    // meanwhile, and nobody reads it while the files are swapped.
    std::string refused;
    const auto transaction =
        CImportTransaction::Begin(dir, {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"}, m_opener, reporter,
                                  kFolderWait, refused);
    // Reported messages are looked at before the refusal, so they are the ones shown when there
    // are both.
    ThrowReported(reporter);
    if (!transaction)
        throw CDataError(refused + "; nothing was imported");
    const auto& staging = transaction->Staging();
    {
        // These tables work in the staging folder, so the files of dir stay as they are until the
        // commit. The enclosing block ends their lives before Commit runs.
        CSkill skills(reporter, staging, m_opener);
        CSpell spells(reporter, staging, m_opener);
        CVoc vocations(reporter, staging, m_opener);
        CMisc races(reporter, staging, m_opener);
        skills.OpenAs(ETableOpen::CreateEmpty);
        spells.OpenAs(ETableOpen::CreateEmpty);
        vocations.OpenAs(ETableOpen::CreateEmpty);
        races.OpenAs(ETableOpen::CreateEmpty);
        ThrowReported(reporter);
        try {
            Build(skills, skillPlan, SkillFromJson);
            Build(spells, spellPlan, SpellFromJson);
            Build(vocations, vocationPlan, VocationFromJson);
            Build(races, racePlan, RaceFromJson);
            races.m_addedSteepOption = scratchRace.m_addedSteepOption;
            races.m_subAreaSpecialization = scratchRace.m_subAreaSpecialization;
            if (!races.WriteHeader())
                throw CDataError("options: the header of Misc.lst could not be written");
            // One commit per file, not one per record: nothing is in place
            // until the renames, so a half-written file is never seen.
            if (!skills.CommitFile() || !spells.CommitFile() || !vocations.CommitFile() || !races.CommitFile())
                throw CDataError("the new table files could not be written");
        } catch (const CDataError& e) {
            // Messages from the tables say more than the general text of e, so they are thrown in
            // its place when there are any.
            ThrowReported(reporter);
            throw;
        }
        ThrowReported(reporter);
    }
    // An empty string means that the commit succeeded.
    if (const auto failure = transaction->Commit(); !failure.empty())
        throw CDataError(failure + "; nothing was imported");
    return 0;
}

int CDataTool::RawSkills(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        m_out << kRawHelp;
        return 0;
    }
    if (args.size() < 2)
        return Usage("raw-skills takes one or more JSON files and an output file");
    const std::filesystem::path out = args.back();
    const Json doc = ReadInputs(std::vector<std::string>(args.begin(), args.end() - 1));
    const Json& records = Records(doc, "skills");
    // Checked first because the rest relies on it: TraitOfPlace is asked only about places 0 to
    // 154, and a cross-study index fits 16 bits.
    if (records.size() != CRawSkillFile::kAreaCount)
        throw CDataError("skills: the raw file holds exactly " + std::to_string(CRawSkillFile::kAreaCount) +
                         " K/S areas, and " + std::to_string(records.size()) + " are given");

    CCollectingReporter reporter;
    CSkill skill(reporter, ".");
    // All the names are gathered in a pass of their own, because a cross-study may name an area
    // that comes later in the list.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < records.size(); ++i) {
        skill.ClearFields();
        SkillFromJson(records[i], Where("skills", i, records[i]), skill);
        names.push_back(skill.m_name);
    }
    std::vector<CRawSkill> areas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        skill.ClearFields();
        const CJsonRecord record = SkillFromJson(records[i], Where("skills", i, records[i]), skill);
        const int place = static_cast<int>(i);
        // The place alone decides the trait: 0 to 64 must be M, 65 to 112 P and 113 to 154 S.
        const char trait = CRawSkillFile::TraitOfPlace(place);
        if (skill.m_trait != trait)
            record.Fail("trait", std::string("must be \"") + trait +
                                     "\": the raw file gives the first 65 areas trait M, the next 48 P, the last 42 S");
        if (skill.m_name.empty())
            record.Fail("name", "must not be empty");
        NoSeparator(record, "name", skill.m_name);
        CRawSkill raw;
        raw.m_name = skill.m_name;
        raw.m_attributeCode1 = CodeOf(record, "attribute1", skill.m_attribute1);
        raw.m_attributeCode2 = CodeOf(record, "attribute2", skill.m_attribute2);
        raw.m_spellList = skill.m_spellList;
        raw.m_hekaGenerating = skill.m_hekaGenerating;
        raw.m_hekaCode1 = CodeOf(record, "hekaAttribute1", skill.m_hekaAttribute1);
        raw.m_hekaCode2 = CodeOf(record, "hekaAttribute2", skill.m_hekaAttribute2);
        if (skill.m_crossStudies == 1) {
            const auto target = std::find(names.begin(), names.end(), skill.m_crossStudy);
            if (skill.m_crossStudy.empty() || target == names.end())
                record.Fail("crossStudy", "must name one of the K/S areas given");
            if (target == names.begin())
                record.Fail("crossStudy", "names the first K/S area, which the raw file cannot give as a cross-study "
                                          "(its index 0 means none)");
            // The index counts from zero, so a cross-study of the third area is stored as 2. If a
            // name occurs twice, the first area of that name is taken.
            raw.m_crossStudyIndex = static_cast<std::int16_t>(target - names.begin());
        } else if (skill.m_crossStudies != 0) {
            record.Fail("crossStudies", "must be 0 or 1");
        } else if (!skill.m_crossStudy.empty()) {
            record.Fail("crossStudy", "must be empty while crossStudies is 0");
        }
        // The import takes the sub-area names back from a stack, so they are written in reverse.
        for (std::size_t k = CSkill::kSubAreaCount; k-- > 0;) {
            // Empty slots are dropped and leave no gap: with slots 0 and 2 filled, two names are
            // written, that of slot 2 first.
            if (skill.m_subAreas[k].empty())
                continue;
            NoSeparator(record, "subAreas[" + std::to_string(k) + "]", skill.m_subAreas[k]);
            raw.m_subAreas.push_back(skill.m_subAreas[k]);
        }
        areas.push_back(std::move(raw));
    }
    // Everything is checked and encoded before the disk is touched, so bad input leaves an
    // existing output file alone.
    const auto bytes = CRawSkillFile::Encode(areas);

    // A bare name such as "skills.lst" has an empty parent path, which could not be opened as a
    // folder.
    const auto folder = out.has_parent_path() ? out.parent_path() : std::filesystem::path(".");
    CStaging staging(folder);
    const auto temporary = staging.Path() / "skills.lst";
    {
        auto file = CFileOpener::Disk().CreateNew(temporary);
        // Synced before the rename, so that after a crash the final name does not stand for
        // contents that never reached the disk. The block closes the file before it is moved. When
        // it could not be created there is no file to ask for an error text.
        if (!file || !file->WriteAt(0, bytes) || !file->Sync())
            throw CDataError(out.string() + ": cannot be written" + (file ? " (" + file->ErrorText() + ")" : ""));
    }
    std::error_code error;
    // Replaces an existing output file in one step: a reader finds the old file or the new one,
    // not a mixture.
    std::filesystem::rename(temporary, out, error);
    if (error)
        throw CDataError(out.string() + ": cannot be written (" + error.message() + ")");
    SyncFolder(folder);
    return 0;
}

} // namespace vantarrows::data
