#pragma once
// The character file (.vzc) as a format of Write File and of vantarrows-gen.

#include "screens/CCharacterWriter.h"

namespace vantarrows {

class CCharacterFileWriter : public CCharacterWriter {
public:
    std::string Extension() const override { return "vzc"; }
    std::string Description() const override { return "Character"; }
    std::string What() const override { return "character file"; }
    bool KeepsRecord() const override { return true; }
    // The sheet is composed first, so that the file holds the rolls every
    // later sheet of the character makes again.
    std::string Bytes(CWriteJob& job, std::string& bytes) const override;
};

} // namespace vantarrows
