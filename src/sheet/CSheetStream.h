#pragma once
// The output side of the character sheet: takes Latin-1 text pieces and
// writes them as a text file is stored, UTF-8 with carriage return plus line
// feed at every line end; tabs and form feeds pass as they are. The pieces
// go either to a stream, a piece at a time, or onto the end of a string.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vantarrows {

class CSheetStream {
public:
    explicit CSheetStream(std::ostream& out) : m_out(&out) {}
    explicit CSheetStream(std::string& into) : m_into(&into) {}

    void Write(std::string_view latin1);
    // The text cut to its first n characters, or followed by spaces up to n.
    void WritePadded(std::string_view latin1, std::size_t n);
    // A decimal number right-aligned in at least width places, as "%*d" prints it.
    void WriteDecimal(long long value, std::size_t width = 0);

private:
    void WriteBlanks(std::size_t count);
    void Encode(std::string_view latin1, std::string& bytes);

    std::ostream* m_out = nullptr;
    std::string* m_into = nullptr;
    // What a piece for the stream is encoded into, kept for the next piece.
    std::string m_piece;
    // The last byte of the text so far, so that a text that already holds a
    // carriage return before its line feed does not get a second one.
    char m_last = '\0';
};

} // namespace vantarrows
