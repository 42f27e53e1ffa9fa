#pragma once
// The output side of the character sheet: takes Latin-1 text pieces and
// writes them as a text file is stored, UTF-8 with carriage return plus line
// feed at every line end; tabs and form feeds pass as they are. The pieces
// go either to a stream, a piece at a time, or onto the end of a string,
// gathered as they come and encoded together at each Flush.

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CSheetStream {
public:
    explicit CSheetStream(std::ostream& out);
    explicit CSheetStream(std::string& into);
    ~CSheetStream();
    CSheetStream(const CSheetStream&) = delete;
    CSheetStream& operator=(const CSheetStream&) = delete;

    void Write(std::string_view latin1) {
        char* to = Room(latin1.size());
        CopyShort(to, latin1.data(), latin1.size());
        m_size += latin1.size();
        Written();
    }
    // The text cut to its first n characters, or followed by spaces up to n.
    void WritePadded(std::string_view latin1, std::size_t n) {
        const std::size_t size = latin1.size() < n ? latin1.size() : n;
        char* to = Room(n);
        Blanks(to, n);
        CopyShort(to, latin1.data(), size);
        m_size += n;
        Written();
    }
    // A decimal number right-aligned in at least width places, as "%*d" prints it.
    void WriteDecimal(long long value, std::size_t width = 0);
    // Puts what was written so far onto the end of the string (or the stream).
    void Flush();

private:
    // The room kept past every piece: a piece's blanks are stored sixteen at
    // a time, and may run on into it.
    static constexpr std::size_t kSlack = 64;

    // Room for n more bytes of text at its end, and the slack after them.
    char* Room(std::size_t n) {
        if (m_text.size() - m_size < n + kSlack)
            Grow(n + kSlack);
        return m_text.data() + m_size;
    }
    void Grow(std::size_t n);
    // At least n blanks at to, sixteen at a time (n at most the slack past n).
    static void Blanks(char* to, std::size_t n) {
        char blanks[16];
        std::memset(blanks, ' ', sizeof blanks);
        for (std::size_t i = 0; i < n; i += sizeof blanks)
            std::memcpy(to + i, blanks, sizeof blanks);
    }
    // Copies n bytes; the pieces of a sheet are short, and a copy of up to
    // thirty-two bytes goes as two overlapping moves of a fixed size.
    static void CopyShort(char* to, const char* from, std::size_t n) {
        if (n >= 16) {
            if (n > 32) {
                std::memcpy(to, from, n);
                return;
            }
            Move<16>(to, from, n);
        } else if (n >= 8) {
            Move<8>(to, from, n);
        } else if (n >= 4) {
            Move<4>(to, from, n);
        } else if (n != 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    // The first and the last size bytes of n, for size <= n <= 2 * size.
    template <std::size_t size>
    static void Move(char* to, const char* from, std::size_t n) {
        char head[size];
        char tail[size];
        std::memcpy(head, from, size);
        std::memcpy(tail, from + n - size, size);
        std::memcpy(to, head, size);
        std::memcpy(to + n - size, tail, size);
    }
    // A piece for the stream goes out as it comes.
    void Written() {
        if (m_out)
            Flush();
    }

    std::ostream* m_out = nullptr;
    std::string* m_into = nullptr;
    // The Latin-1 text not yet encoded, its first m_size bytes; its room is
    // kept from sheet to sheet.
    std::vector<char> m_text;
    std::size_t m_size = 0;
    // The last byte of the text encoded so far, so that a text that already
    // holds a carriage return before its line feed does not get a second one.
    char m_last = '\0';
};

} // namespace vantarrows
