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

// Text is encoded in bulk, several bytes at a time; a line feed or a letter
// above ASCII at any place of a long run, and a carriage return just before
// its line feed, come out as a byte at a time would write them.
TEST(CSheetStream, EncodesEveryPlaceOfALongRunAsAByteAtATime) {
    const auto reference = [](const std::string& latin1) {
        std::string bytes;
        char last = '\0';
        for (const char c : latin1) {
            const auto b = static_cast<unsigned char>(c);
            if (c == '\n') {
                if (last != '\r')
                    bytes += '\r';
                bytes += '\n';
            } else if (b < 0x80) {
                bytes += c;
            } else {
                bytes += static_cast<char>(0xC0 | (b >> 6));
                bytes += static_cast<char>(0x80 | (b & 0x3F));
            }
            last = c;
        }
        return bytes;
    };
    for (const std::string special : {"\n", "\xE9", "\r\n", "\x80", "\xFF\n", "\t\f"}) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text(44, 'x');
            text.insert(at, special);
            std::string out;
            {
                CSheetStream sheet(out);
                sheet.Write(text.substr(0, 5));
                sheet.Write(text.substr(5));
                sheet.Flush();
            }
            EXPECT_EQ(out, reference(text)) << "at " << at;
        }
    }
}
