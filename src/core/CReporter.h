#pragma once
// How the tables tell the player about a failure, without knowing how the
// message reaches the screen.

#include <string>

namespace vantarrows {

class CReporter {
public:
    virtual ~CReporter() = default;
    // An information message with only an OK button; an empty caption means the application title.
    virtual void Show(const std::string& text, const std::string& caption = {}) = 0;
    // Asks the program to end once control is back in its event loop.
    virtual void RequestQuit() {}
};

} // namespace vantarrows
