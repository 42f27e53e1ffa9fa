#pragma once
// How screens and tables report to the player and ask yes/no questions.
// An empty caption means the application title.

#include "core/CReporter.h"

#include <string>

namespace vantarrows {

// A caption that shows an empty title bar instead of the application title.
inline const std::string kBlankCaption(1, '\0');

class CPrompter : public CReporter {
public:
    // A question with Yes and No; true for Yes.
    virtual bool Ask(const std::string& text, const std::string& caption = {}) = 0;
};

} // namespace vantarrows
