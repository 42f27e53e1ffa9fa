#pragma once
// Leaving the generation chain before a sheet is written throws the
// character away, so the person is asked first.

#include "screens/CPrompter.h"

namespace vantarrows {

// True when the person answers Yes.
inline bool AskDiscardCharacter(CPrompter& prompter) { return prompter.Ask("Discard this character?"); }

} // namespace vantarrows
