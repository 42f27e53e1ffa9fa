/*
 * Composes the job's sheet, then turns its character, journal and tables folder into file text,
 * with an empty roll list when the record has no sheet dice.
 */
#include "document/CCharacterFileWriter.h"

#include "document/CharacterFileText.h"

namespace vantarrows {

std::string CCharacterFileWriter::Bytes(CWriteJob& job, std::string& bytes) const {
    if (!job.Sheet())
        return "the sheet could not be composed";
    const CWriteRecord& record = job.Record();
    bytes = CharacterFileText(job.Person(), record.sheetDice ? record.sheetDice->Recorded() : CReplayDice::Rolls{},
                              record.journal, record.tablesFolder);
    return {};
}

} // namespace vantarrows
