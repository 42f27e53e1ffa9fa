// A name list of any bytes: every name taken is a name the character can
// carry, and nothing is taken that the list passes over.
#include "NameList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vantarrows::gen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CNameList list = ParseNameList(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view blanks = " \t\r\n\f\v";
    for (const std::string& name : list.names) {
        if (name.empty() || name.size() > kLongestName || name[0] == '#' || name.find('\n') != std::string::npos ||
            blanks.find(name.front()) != std::string_view::npos || blanks.find(name.back()) != std::string_view::npos)
            std::abort();
    }
    return 0;
}
