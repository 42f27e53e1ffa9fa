#pragma once
// The formats a character is written in, as the program and the tools offer
// them: the plain sheet first (the default), then the others. A new format
// is one more line here.

#include "screens/CCharacterWriter.h"

namespace vantarrows {

CWriterList StandardWriters();

} // namespace vantarrows
