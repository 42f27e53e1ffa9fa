#include "sheet/CSheetStream.h"

#include <gtest/gtest.h>

#include <sstream>

using vantarrows::CSheetStream;

TEST(CSheetStream, WritesLineEndsAndLatin1AsATextFileStoresThem) {
    std::ostringstream out;
    CSheetStream sheet(out);
    sheet.Write("a\tb\n");
    sheet.Write("\xE9t\xE9\xFF\f\n\n");
    // A text that already ends its lines with a carriage return keeps one.
    sheet.Write("one\r\ntwo\r");
    sheet.Write("\nthree\r");
    EXPECT_EQ(out.str(), "a\tb\r\n"
                         "\xC3\xA9t\xC3\xA9\xC3\xBF\f\r\n\r\n"
                         "one\r\ntwo\r\nthree\r");
}
