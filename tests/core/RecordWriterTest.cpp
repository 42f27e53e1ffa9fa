#include "core/CRecordWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using namespace vantarrows;

// A text field of 6 bytes between two others: whatever the field held
// before, it ends as the text kept and zeros, and its neighbours keep theirs.
TEST(RecordWriter, TextFieldHoldsTheKeptTextThenZeros) {
    using namespace std::string_view_literals;
    const std::pair<std::string_view, std::string_view> cases[] = {
        {""sv, ""sv},           {"ab"sv, "ab"sv},          {"abcde"sv, "abcde"sv},
        {"abcdef"sv, "abcde"sv}, {"abcdefghij"sv, "abcde"sv}, {"a\0c"sv, "a"sv},
        {"\0bc"sv, ""sv},        {"abcde\0"sv, "abcde"sv},    {"abcdef\0"sv, "abcde"sv}};
    for (const auto start : {CRecordWriter::EStart::Any, CRecordWriter::EStart::Zeroed}) {
        for (const auto& [text, kept] : cases) {
            // Over stale bytes unless the writer is told they are zero.
            const std::uint8_t fill = start == CRecordWriter::EStart::Any ? 0xAA : 0;
            std::array<std::uint8_t, 10> bytes;
            bytes.fill(fill);
            CRecordWriter writer(bytes, start);
            writer.PutChar('<');
            writer.PutText(text, 6);
            writer.PutZeros(2);
            writer.PutChar('>');
            EXPECT_EQ(writer.Offset(), bytes.size());
            std::string expected = "<" + std::string(kept);
            expected.resize(9, '\0');
            expected += '>';
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected) << "'" << text << "'";
            EXPECT_EQ(FittedText(text, 6), kept);
        }
    }
}
