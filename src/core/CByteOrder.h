#pragma once
// Name order of the K/S, vocation and race tables: the bytes compared as
// unsigned values, so "Zither" comes before "abacus".

#include <string_view>

namespace vantarrows {

struct CByteOrder {
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};

} // namespace vantarrows
