/*
 * Checks how the text of a sheet is split into pages of lines, and how many columns a line takes.
 * The table cases compare the lines of each page, while the last test puts a stored sheet through
 * the same split and compares its characters in order. Text is UTF-8 here, so a two-byte letter
 * takes one column.
 */
#include "sheet/SheetPages.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vantarrows;

namespace {

using Lines = std::vector<std::string>;
using Pages = std::vector<Lines>;

// The name becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits or underscores.
struct PagesCase {
    const char* name;
    std::string sheet;
    Pages pages;
};

Pages LinesOf(const std::vector<CSheetPage>& pages) {
    Pages lines;
    for (const CSheetPage& page : pages)
        lines.push_back(page.lines);
    return lines;
}

class SheetPagesCases : public testing::TestWithParam<PagesCase> {};

TEST_P(SheetPagesCases, SplitsAtFormFeedsAndExpandsTabs) {
    EXPECT_EQ(LinesOf(SplitSheetPages(GetParam().sheet)), GetParam().pages);
}

const std::string kWide(400, 'w');

// A form feed ends a page, so "a\r\n\f" is one page and "a\f\fb\f" is three, the middle one empty;
// empty text still gives one page without lines. Tab stops lie eight columns apart: after
// "abcdefg" a tab gives one space, after "abcdefgh" eight.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPagesCases,
    testing::Values(
        PagesCase{"Empty", "", {{}}},
        PagesCase{"OneLineNoEnd", "DMI: 7", {{"DMI: 7"}}},
        PagesCase{"TwoPages", "a\r\nb\fc\r\n\f", {{"a", "b"}, {"c"}}},
        PagesCase{"FeedAtStart", "\fa\r\n", {{}, {"a"}}},
        PagesCase{"FeedAtEndOnly", "a\r\n\f", {{"a"}}},
        PagesCase{"TwoFeedsInARow", "a\f\fb\f", {{"a"}, {}, {"b"}}},
        PagesCase{"OnlyAFeed", "\f", {{}}},
        PagesCase{"EmptyLinesKept", "\r\n\r\na\r\n\r\n", {{"", "", "a", ""}}},
        PagesCase{"BareLineFeed", "a\nb", {{"a", "b"}}},
        PagesCase{"TabsAtEveryColumn",
                  "\tx\r\na\tx\r\nabcdefg\tx\r\nabcdefgh\tx\r\n\t\tx",
                  {{"        x", "a       x", "abcdefg x", "abcdefgh        x", "                x"}}},
        PagesCase{"TabsCountCharactersNotBytes", "\xC3\xA9\tx", {{"\xC3\xA9       x"}}},
        PagesCase{"ControlCharactersTakeNoColumn", "a\rb\x01\tx", {{"ab      x"}}},
        PagesCase{"WideLineNeverCut", kWide + "\r\n", {{kWide}}}),
    [](const testing::TestParamInfo<PagesCase>& param) { return std::string(param.param.name); });

TEST(SheetPages, LineColumnsCountCharacters) {
    EXPECT_EQ(LineColumns(""), 0u);
    EXPECT_EQ(LineColumns("abc"), 3u);
    EXPECT_EQ(LineColumns("\xC3\xA9t\xC3\xA9"), 3u);
}

// A real sheet: one page per form-feed-ended section, and no line of it
// loses or gains a character other than its tabs becoming spaces.
TEST(SheetPages, GoldenSheetKeepsEveryCharacterOfEveryPage) {
    std::ifstream in(vantarrows::test::TestDataDir() / "golden" / "mage" / "expected.vz", std::ios::binary);
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(sheet.empty());

    const std::vector<CSheetPage> pages = SplitSheetPages(sheet);
    std::size_t feeds = 0;
    std::string rejoined;
    for (const char c : sheet)
        feeds += c == '\f' ? 1u : 0u;
    // Pages and feeds agree in number only if the sheet ends with a feed; text after the last one
    // would form a further page.
    ASSERT_EQ(sheet.back(), '\f');
    EXPECT_EQ(pages.size(), feeds);
    for (const CSheetPage& page : pages) {
        for (const std::string& line : page.lines) {
            EXPECT_EQ(line.find('\t'), std::string::npos);
            rejoined += line;
        }
    }
    std::string printable;
    for (const char c : sheet)
        if (c != '\t' && c != ' ' && c != '\r' && c != '\n' && c != '\f')
            printable += c;
    // Expanded tabs can't be told from spaces any more, so both sides are compared without spaces.
    std::erase(rejoined, ' ');
    EXPECT_EQ(rejoined, printable);
}

} // namespace
