#include "document/CharacterFileText.h"

#include "document/CCharacterFile.h"
#include "document/TablesFingerprint.h"
#include "screens/CGenerationJournal.h"

namespace vantarrows {

std::string CharacterFileText(const CPerson& person, const CReplayDice::Rolls& sheetRolls,
                              CGenerationJournal* journal, const std::filesystem::path& tablesFolder) {
    std::vector<CJournalSegment> generation;
    if (journal != nullptr && !journal->m_segments.empty()) {
        // The tables as they are now: the first opening of a table during the
        // session may have made its file.
        journal->m_segments.back().tables = TablesFingerprint(tablesFolder);
        generation = journal->m_segments;
    }
    return CCharacterFile::Compose(person, sheetRolls, generation);
}

} // namespace vantarrows
