#pragma once
// One record object of the JSON form, read with checks: every field must be
// known, of the right kind and storable in its table field, or a CDataError
// names the record and the field.

#include "CDataError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vantarrows::data {

using Json = nlohmann::ordered_json;

class CJsonRecord {
public:
    // where names the record in messages: skills[3] ("Riding").
    CJsonRecord(const Json& value, std::string where, std::initializer_list<std::string_view> fields);

    // A text for a field of size bytes; a missing field is empty.
    std::string Text(std::string_view field, std::size_t size) const;
    // A text given as the element of an array field.
    std::string TextAt(const Json& value, const std::string& field, std::size_t size) const;
    // A single trait letter, or empty for none.
    char Letter(std::string_view field) const;
    // A signed 16-bit integer; a missing field is 0.
    std::int16_t Int16(std::string_view field) const;
    std::int16_t Int16At(const Json& value, const std::string& field) const;
    // An array field with at most limit elements; a missing field is empty.
    const Json& Array(std::string_view field, std::size_t limit) const;
    const Json& ArrayAt(const Json& value, const std::string& field, std::size_t limit) const;
    // The record's position, when it gives one.
    std::optional<std::int32_t> Position() const;

    const Json& Value() const { return m_value; }
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

private:
    const Json* Find(std::string_view field) const;

    const Json& m_value;
    std::string m_where;
};

// The record's name for messages: ' ("Riding")', or nothing.
std::string NameForMessage(const Json& record);

} // namespace vantarrows::data
