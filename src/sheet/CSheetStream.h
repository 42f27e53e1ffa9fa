#pragma once
// The output side of the character sheet: takes Latin-1 text pieces and
// writes them as a text file is stored, UTF-8 with carriage return plus line
// feed at every line end; tabs and form feeds pass as they are.

#include <iosfwd>
#include <string_view>

namespace vantarrows {

class CSheetStream {
public:
    explicit CSheetStream(std::ostream& out) : m_out(out) {}

    void Write(std::string_view latin1);

private:
    std::ostream& m_out;
    // The last byte of the text so far, so that a text that already holds a
    // carriage return before its line feed does not get a second one.
    char m_last = '\0';
};

} // namespace vantarrows
