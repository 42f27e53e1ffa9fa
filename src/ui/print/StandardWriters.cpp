/*
 * Makes new writers on each call and moves them into a list that owns them, in the order they are
 * offered.
 */
#include "ui/print/StandardWriters.h"

#include "document/CCharacterFileWriter.h"
#include "screens/SheetFile.h"
#include "ui/print/CPdfSheetWriter.h"

#include <memory>

namespace vantarrows {

CWriterList StandardWriters() {
    CWriterList writers;
    writers.Add(std::make_unique<CPlainSheetWriter>());
    writers.Add(std::make_unique<CPdfSheetWriter>());
    writers.Add(std::make_unique<CCharacterFileWriter>());
    return writers;
}

} // namespace vantarrows
