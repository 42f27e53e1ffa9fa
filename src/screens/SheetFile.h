#pragma once
// Writing a character sheet to the file the player chose. The text goes to a
// temporary file beside the target, is committed to the disk, and only then
// takes the target's place, so the target is always either the old file or
// the whole new sheet: a write that fails never destroys a sheet already there.

#include "core/CFileOpener.h"
#include "screens/CCharacterWriter.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vantarrows {

class CPerson;
class CReporter;
class CSkill;

// Puts bytes into target as described above. Empty on success; otherwise
// why it failed, for the player (target and the temporary file are then as
// they were before: the target untouched, no temporary file left behind).
std::string WriteFileSafely(const std::filesystem::path& target, std::string_view bytes,
                            CFileOpener& opener = CFileOpener::Disk());

// The sheet of the character (WriteSheet) written safely into target.
std::string WriteSheetFile(CPerson& person, CSkill& skills, CReporter& reporter,
                           const std::filesystem::path& target, CFileOpener& opener = CFileOpener::Disk());

// The plain sheet, byte for byte as the sheet writer produces it.
class CPlainSheetWriter : public CCharacterWriter {
public:
    std::string Extension() const override { return "vz"; }
    std::string Description() const override { return "Character sheet"; }
    std::string Bytes(CWriteJob& job, std::string& bytes) const override;
};

// The list with the plain sheet alone, for a summary given no other.
const CWriterList& PlainSheetOnly();

// A path as Latin-1 text for a message; characters beyond Latin-1 become '?'.
std::string PathForMessage(const std::filesystem::path& path);

} // namespace vantarrows
