#pragma once
// One file format a finished character is written in (the plain sheet, PDF).
// Write File offers every writer of the list it is given, one save-dialog
// filter each, and vantarrows-gen takes them by name with --format; a new
// format is one more CCharacterWriter added where the list is built
// (StandardWriters), with nothing else to change.

#include "core/CFileOpener.h"
#include "core/CReplayDice.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CGenerationJournal;
class CPerson;

// What a character file keeps beside the character: the dice its sheets roll
// through, the record of its generation, and the folder of the tables it was
// made with. Any of them may be missing (a job made for a test).
struct CWriteRecord {
    const CReplayDice* sheetDice = nullptr;
    CGenerationJournal* journal = nullptr;
    std::filesystem::path tablesFolder;
};

// What a writer writes from: the character, and the text of its sheet,
// composed only when a writer asks for it (composing it may show messages).
class CWriteJob {
public:
    // None when the sheet could not be composed.
    using Compose = std::function<std::optional<std::string>()>;

    CWriteJob(CPerson& person, Compose compose, CWriteRecord record = {})
        : m_person(person), m_compose(std::move(compose)), m_record(std::move(record)) {}

    CPerson& Person() const { return m_person; }
    const std::optional<std::string>& Sheet();
    const CWriteRecord& Record() const { return m_record; }

private:
    CPerson& m_person;
    Compose m_compose;
    CWriteRecord m_record;
    bool m_composed = false;
    std::optional<std::string> m_sheet;
};

class CCharacterWriter {
public:
    virtual ~CCharacterWriter() = default;

    // The file extension without its dot, also the name --format takes.
    virtual std::string Extension() const = 0;
    // What the save dialog lists the format as.
    virtual std::string Description() const = 0;
    // What a message calls a file of the format ("The character sheet was written to ...").
    virtual std::string What() const { return "character sheet"; }
    // Whether the file keeps the record of the character's generation: only
    // then need the screens record what is done on them.
    virtual bool KeepsRecord() const { return false; }
    // The bytes of the file for the job. Empty on success; otherwise why
    // not, for the player.
    virtual std::string Bytes(CWriteJob& job, std::string& bytes) const = 0;
    // Writes the file so that target is either left as it was or replaced by
    // the whole new file. Empty on success; otherwise why, for the player.
    std::string Write(CWriteJob& job, const std::filesystem::path& target, CFileOpener& opener) const;
};

// The formats on offer, in the order the save dialog lists them; the first
// is the default.
class CWriterList {
public:
    CWriterList& Add(std::unique_ptr<CCharacterWriter> writer);

    std::size_t Size() const { return m_writers.size(); }
    const CCharacterWriter& operator[](std::size_t index) const { return *m_writers.at(index); }
    // The writer of that extension, letter case aside.
    std::optional<std::size_t> Find(std::string_view extension) const;

private:
    std::vector<std::shared_ptr<const CCharacterWriter>> m_writers;
};

} // namespace vantarrows
