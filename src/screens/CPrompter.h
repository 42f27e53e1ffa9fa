#pragma once
// How screens and tables report to the player and ask yes/no questions.
// An empty caption means the application title.

#include <string>

namespace vantarrows {

class CPrompter {
public:
    virtual ~CPrompter() = default;
    // An information message with only an OK button.
    virtual void Show(const std::string& text, const std::string& caption = {}) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Ask(const std::string& text, const std::string& caption = {}) = 0;
};

} // namespace vantarrows
