#pragma once
// The sheet as printed pages: the text the sheet writer produces, split into
// pages at its form feeds and into lines at its line ends, with every tab
// expanded to the column it stands for. Preview, print and PDF all draw these
// pages, so every output shows the same characters in the same columns.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

// Tabs on the sheet stop at every eighth column, as on a text printer.
inline constexpr std::size_t kSheetTabWidth = 8;

struct CSheetPage {
    // UTF-8, without line ends or tabs; a line is never cut, however long.
    std::vector<std::string> lines;

    bool operator==(const CSheetPage&) const = default;
};

// The pages of a sheet as written (UTF-8, carriage return plus line feed).
// A form feed ends a page, so the one that closes every sheet adds no blank
// page after it, while one at the start or two in a row make an empty page
// as a printer would. A sheet with no text at all is one empty page.
// Control characters other than the tab and the line ends take no column
// and are left out.
std::vector<CSheetPage> SplitSheetPages(std::string_view sheet);

// How many columns a line of a page takes: its characters, not its bytes.
std::size_t LineColumns(std::string_view utf8Line);

} // namespace vantarrows
