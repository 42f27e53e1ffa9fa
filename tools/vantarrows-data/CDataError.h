#pragma once
// An input the data tool refuses, with a message naming what is wrong and where.

#include "core/MessageText.h"

#include <stdexcept>
#include <string>

namespace vantarrows::data {

class CDataError : public std::runtime_error {
public:
    // The message is kept with its control characters escaped, so that a
    // name holding a NUL is printed whole.
    explicit CDataError(const std::string& message) : std::runtime_error(EscapeControls(message, true)) {}
};

} // namespace vantarrows::data
