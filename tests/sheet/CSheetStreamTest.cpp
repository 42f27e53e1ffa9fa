#include "sheet/CSheetStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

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

// Numbers and padded texts as printf's "%*lld" and "%-*.*s" give them, at
// every length a piece is copied differently at.
TEST(CSheetStream, WritesNumbersAndPaddedTextsAsPrintfDoes) {
    const long long numbers[] = {0, 7, -7, 9, 10, 99, 100, 999, 1000, -100, 12345, 2147483647LL, -2147483648LL,
                                 9223372036854775807LL, -9223372036854775807LL - 1};
    const std::size_t widths[] = {0, 1, 2, 3, 5, 17, 40};
    std::string out;
    std::string expected;
    {
        CSheetStream sheet(out);
        for (const long long n : numbers) {
            for (const std::size_t w : widths) {
                sheet.WriteDecimal(n, w);
                sheet.Write("|");
                char printed[64];
                std::snprintf(printed, sizeof printed, "%*lld|", static_cast<int>(w), n);
                expected += printed;
            }
        }
        // Every number below 1100: those of up to three digits are written otherwise.
        for (long long n = 0; n < 1100; ++n) {
            sheet.WriteDecimal(n, 2);
            sheet.Write(",");
            char printed[16];
            std::snprintf(printed, sizeof printed, "%2lld,", n);
            expected += printed;
        }
        const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (std::size_t size = 0; size <= 40; ++size) {
            for (const std::size_t n : {std::size_t{0}, std::size_t{3}, size, std::size_t{21}, std::size_t{45}}) {
                const std::string text = letters.substr(0, size);
                sheet.WritePadded(text, n);
                sheet.Write(text);
                sheet.Write("|");
                char printed[160];
                std::snprintf(printed, sizeof printed, "%-*.*s%s|", static_cast<int>(n), static_cast<int>(n),
                              text.c_str(), text.c_str());
                expected += printed;
            }
        }
        sheet.Flush();
    }
    EXPECT_EQ(out, expected);
}
