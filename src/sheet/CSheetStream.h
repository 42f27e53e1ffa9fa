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
        Append(latin1.data(), latin1.size());
        Written();
    }
    // The text cut to its first n characters, or followed by spaces up to n.
    void WritePadded(std::string_view latin1, std::size_t n) {
        const std::size_t size = latin1.size() < n ? latin1.size() : n;
        char* to = Room(n);
        std::memcpy(to, latin1.data(), size);
        std::memset(to + size, ' ', n - size);
        m_size += n;
        Written();
    }
    // A decimal number right-aligned in at least width places, as "%*d" prints it.
    void WriteDecimal(long long value, std::size_t width = 0);
    // Puts what was written so far onto the end of the string (or the stream).
    void Flush();

private:
    // Room for n more bytes of text at its end.
    char* Room(std::size_t n) {
        if (m_text.size() - m_size < n)
            Grow(n);
        return m_text.data() + m_size;
    }
    void Grow(std::size_t n);
    void Append(const char* from, std::size_t n) {
        std::memcpy(Room(n), from, n);
        m_size += n;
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
