#include "sheet/CSheetStream.h"

#include <ostream>
#include <string>

namespace vantarrows {

void CSheetStream::Write(std::string_view latin1) {
    std::string bytes;
    bytes.reserve(latin1.size() + latin1.size() / 8);
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n' && m_last != '\r') {
            bytes += "\r\n";
        } else if (b >= 0x80) {
            bytes += static_cast<char>(0xC0 | (b >> 6));
            bytes += static_cast<char>(0x80 | (b & 0x3F));
        } else {
            bytes += c;
        }
        m_last = c;
    }
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vantarrows
