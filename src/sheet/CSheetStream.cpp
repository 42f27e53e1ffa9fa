#include "sheet/CSheetStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>

namespace vantarrows {

namespace {
bool IsPlain(char c) {
    return c != '\n' && static_cast<unsigned char>(c) < 0x80;
}
} // namespace

void CSheetStream::Encode(std::string_view latin1, std::string& bytes) {
    std::size_t at = 0;
    while (at < latin1.size()) {
        // A run of bytes that stand for themselves goes in whole.
        const auto run = std::find_if_not(latin1.begin() + static_cast<std::ptrdiff_t>(at), latin1.end(), IsPlain);
        const auto end = static_cast<std::size_t>(run - latin1.begin());
        if (end != at) {
            bytes.append(latin1.substr(at, end - at));
            m_last = latin1[end - 1];
            at = end;
            if (at == latin1.size())
                break;
        }
        const char c = latin1[at++];
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n') {
            if (m_last != '\r')
                bytes += '\r';
            bytes += '\n';
        } else {
            bytes += static_cast<char>(0xC0 | (b >> 6));
            bytes += static_cast<char>(0x80 | (b & 0x3F));
        }
        m_last = c;
    }
}

void CSheetStream::Write(std::string_view latin1) {
    if (m_into) {
        Encode(latin1, *m_into);
        return;
    }
    m_piece.clear();
    Encode(latin1, m_piece);
    m_out->write(m_piece.data(), static_cast<std::streamsize>(m_piece.size()));
}

void CSheetStream::WriteBlanks(std::size_t count) {
    static constexpr std::string_view kBlanks = "                                                  ";
    while (count != 0) {
        const std::size_t some = std::min(count, kBlanks.size());
        Write(kBlanks.substr(0, some));
        count -= some;
    }
}

void CSheetStream::WritePadded(std::string_view latin1, std::size_t n) {
    const std::string_view text = latin1.substr(0, n);
    Write(text);
    WriteBlanks(n - text.size());
}

void CSheetStream::WriteDecimal(long long value, std::size_t width) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string_view text(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
    if (text.size() < width)
        WriteBlanks(width - text.size());
    Write(text);
}

} // namespace vantarrows
