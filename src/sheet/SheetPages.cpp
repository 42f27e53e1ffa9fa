/*
 * Turns the finished UTF-8 sheet into pages of plain lines: the text is cut at form feeds, each
 * piece at line feeds, and each line has its tabs expanded. Columns go by characters, and tab
 * expansion and LineColumns share one test for that, so they agree on widths. Nothing is kept
 * between calls.
 */
#include "sheet/SheetPages.h"

namespace vantarrows {

namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character: of the two bytes C3 A9 only the first
// counts.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

// One line of the sheet (no line end) with its tabs expanded.
std::string ExpandLine(std::string_view raw) {
    std::string line;
    line.reserve(raw.size());
    std::size_t column = 0;
    for (const char c : raw) {
        if (c == '\t') {
            // From column 5 the next stop is 8, from column 8 it is 16, so a tab always adds at
            // least one space.
            const std::size_t next = (column / kSheetTabWidth + 1) * kSheetTabWidth;
            line.append(next - column, ' ');
            column = next;
        } else if (static_cast<unsigned char>(c) < 0x20u || c == '\x7f') {
            continue;
        } else {
            line += c;
            if (StartsCharacter(c))
                ++column;
        }
    }
    return line;
}

CSheetPage SplitLines(std::string_view text) {
    CSheetPage page;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // Only one carriage return is taken as part of the line end.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        page.lines.push_back(ExpandLine(raw));
        // Text after the last line feed still makes a line, while a text that ends in a line feed
        // gets no empty line after it.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return page;
}

} // namespace

std::vector<CSheetPage> SplitSheetPages(std::string_view sheet) {
    std::vector<CSheetPage> pages;
    while (true) {
        const std::size_t feed = sheet.find('\f');
        pages.push_back(SplitLines(sheet.substr(0, feed)));
        if (feed == std::string_view::npos)
            break;
        sheet.remove_prefix(feed + 1);
        // The form feed that ends the sheet ends its last page.
        if (sheet.empty())
            break;
    }
    return pages;
}

std::size_t LineColumns(std::string_view utf8Line) {
    std::size_t columns = 0;
    for (const char c : utf8Line)
        if (StartsCharacter(c))
            ++columns;
    return columns;
}

} // namespace vantarrows
