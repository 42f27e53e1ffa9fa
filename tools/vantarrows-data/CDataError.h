#pragma once
// An input the data tool refuses, with a message naming what is wrong and where.

#include <stdexcept>
#include <string>

namespace vantarrows::data {

class CDataError : public std::runtime_error {
public:
    explicit CDataError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vantarrows::data
