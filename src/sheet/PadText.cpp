/*
 * Cuts the text first and then fills it, so the result always holds exactly n bytes.
 */
#include "sheet/PadText.h"

namespace vantarrows {

std::string PadText(std::string_view text, std::size_t n) {
    std::string out(text.substr(0, n));
    out.resize(n, ' ');
    return out;
}

} // namespace vantarrows
