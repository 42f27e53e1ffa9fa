#pragma once
// The character file (.vzc): one character kept for later, as JSON. It holds
// the format's name and version, the version of the program that wrote it,
// the whole character record, the rolls its sheets make (so that every sheet
// written from it is the same), and its generation record. docs/ describes
// the format, with a JSON Schema beside it.
//
// Reading is strict: a file of a newer version, a field missing or of the
// wrong type, a value the record's type cannot hold or a text with a
// character beyond Latin-1 is refused with a message naming the field, and
// nothing of it is taken.

#include "core/CReplayDice.h"
#include "screens/CGenerationJournal.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CPerson;

class CCharacterFile {
public:
    static constexpr const char* kFormatName = "vantarrows-character";
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kExtension = "vzc";
    // Larger files are refused unread.
    static constexpr std::size_t kMostBytes = 64u * 1024u * 1024u;

    // Everything a file holds beside the character record.
    struct CExtras {
        std::string program;
        CReplayDice::Rolls sheetRolls;
        std::vector<CJournalSegment> generation;
    };

    // The file's text for the character.
    static std::string Compose(const CPerson& person, const CReplayDice::Rolls& sheetRolls,
                               const std::vector<CJournalSegment>& generation);

    // Reads bytes into person and extras; empty on success, otherwise why the
    // file is refused ("field \"character.age\": ..."), and then person and
    // extras are as they were.
    static std::string Read(std::string_view bytes, CPerson& person, CExtras& extras);

    // Read for a file: refused unread when it is not a regular file or is
    // larger than any character file; otherwise as Read.
    static std::string Load(const std::filesystem::path& file, CPerson& person, CExtras& extras);

    // The first field in which two characters differ, as the file names it
    // ("character.values[3]"); empty when they agree. Fields listed in
    // skipping (their names in the file) are not compared.
    static std::string FirstDifference(const CPerson& a, const CPerson& b,
                                       const std::vector<std::string>& skipping = {});

    // Makes to the same character as from.
    static void Copy(const CPerson& from, CPerson& to);

    // The version of this program, as files record it.
    static const char* ProgramVersion();
};

} // namespace vantarrows
