#pragma once
// One K/S area held by the character (or one sub-area specialization, or one
// spell-book line): a name and a signed number, a Steep or a spell level.

#include <cstdint>
#include <string>

namespace vantarrows {

class CKSEntry {
public:
    CKSEntry() = default;
    CKSEntry(std::string name, std::int16_t steep) : m_name(std::move(name)), m_steep(steep) {}

    std::string m_name;
    std::int16_t m_steep = 0;
};

} // namespace vantarrows
