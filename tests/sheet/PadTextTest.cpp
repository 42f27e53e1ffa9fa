/*
 * Runs PadText over a table of cases: a longer text is cut, a shorter one gets trailing spaces,
 * and width 0 gives an empty string whatever the text holds.
 */
#include "sheet/PadText.h"

#include <gtest/gtest.h>

using vantarrows::PadText;

TEST(PadText, CutsOrPadsToExactlyTheWidth) {
    struct Case {
        std::string text;
        std::size_t n;
        std::string expected;
    };
    const Case cases[] = {
        {"Yoga", 8, "Yoga    "},
        {"Mathematics", 4, "Math"},
        {"Exact", 5, "Exact"},
        {"", 3, "   "},
        {"Anything", 0, ""},
        {"Ch\xE2teau", 7, "Ch\xE2teau"}, // one Latin-1 byte is one character
        {"Ch\xE2teau", 3, "Ch\xE2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadText(c.text, c.n), c.expected) << '"' << c.text << "\" to " << c.n;
}
