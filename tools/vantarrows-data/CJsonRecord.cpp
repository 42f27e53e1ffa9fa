/*
 * Reads one JSON object as a table record, checking each field when it is asked for. The
 * constructor turns away non-objects and unknown keys; after that the readers look a field up
 * through Find, pass it to the matching check and give a default when it is missing. A value that
 * does not fit ends in Fail, which throws a CDataError that starts with m_where. The record keeps
 * a reference to the JSON value, so that value must outlive it.
 */
#include "CJsonRecord.h"

#include "Latin1Text.h"

#include <algorithm>
#include <limits>

namespace vantarrows::data {

namespace {

// Static, because Array hands out a reference that must stay valid after the call.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

} // namespace

std::string NameForMessage(const Json& record) {
    if (record.is_object()) {
        const auto it = record.find("name");
        if (it != record.end() && it->is_string())
            return " (\"" + it->get<std::string>() + "\")";
    }
    return {};
}

CJsonRecord::CJsonRecord(const Json& value, std::string where, std::initializer_list<std::string_view> fields)
    : m_value(value), m_where(std::move(where)) {
    if (!m_value.is_object())
        throw CDataError(m_where + ": a record must be a JSON object");
    for (const auto& [key, item] : m_value.items())
        if (std::find(fields.begin(), fields.end(), key) == fields.end())
            Fail(key, "there is no such field");
}

void CJsonRecord::Fail(std::string_view field, std::string_view problem) const {
    throw CDataError(m_where + ", field \"" + std::string(field) + "\": " + std::string(problem));
}

// An explicit null counts as present: it gives a pointer and is then refused by the type checks
// instead of taking the default.
const Json* CJsonRecord::Find(std::string_view field) const {
    const auto it = m_value.find(std::string(field));
    return it == m_value.end() ? nullptr : &*it;
}

std::string CJsonRecord::TextAt(const Json& value, const std::string& field, std::size_t size) const {
    if (!value.is_string())
        Fail(field, "must be a text");
    // Converting first makes the limit below count stored bytes: é is two bytes in UTF-8 but one
    // here.
    const auto latin1 = Latin1FromUtf8(value.get_ref<const std::string&>());
    if (!latin1)
        Fail(field, "holds a character that the table files cannot store (only Latin-1 characters fit)");
    if (latin1->find('\0') != std::string::npos)
        Fail(field, "holds a zero character, which ends a text in the table files");
    // One byte of size is kept for the end of the text, so size must be at least 1; 0 would wrap
    // round to a huge limit.
    if (latin1->size() > size - 1)
        Fail(field, "has more than " + std::to_string(size - 1) + " characters");
    return *latin1;
}

std::string CJsonRecord::Text(std::string_view field, std::size_t size) const {
    const Json* value = Find(field);
    return value ? TextAt(*value, std::string(field), size) : std::string();
}

char CJsonRecord::Letter(std::string_view field) const {
    const Json* value = Find(field);
    if (!value)
        return '\0';
    // Any length of text gets the one message.
    const std::string text = TextAt(*value, std::string(field), std::numeric_limits<std::size_t>::max());
    // The length is taken after conversion, so é counts as one letter.
    if (text.size() > 1)
        Fail(field, "must be a single letter (or empty for none)");
    return text.empty() ? '\0' : text.front();
}

std::int16_t CJsonRecord::Int16At(const Json& value, const std::string& field) const {
    if (!value.is_number_integer())
        Fail(field, "must be a whole number");
    // A JSON integer may be held unsigned, and reading it as int64 straight away would turn
    // 18446744073709551615 into -1, which would pass the range check.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > 32767u
                                   : value.get<std::int64_t>() < -32768 || value.get<std::int64_t>() > 32767)
        Fail(field, "must be between -32768 and 32767");
    return static_cast<std::int16_t>(value.get<std::int64_t>());
}

std::int16_t CJsonRecord::Int16(std::string_view field) const {
    const Json* value = Find(field);
    return value ? Int16At(*value, std::string(field)) : std::int16_t{0};
}

const Json& CJsonRecord::ArrayAt(const Json& value, const std::string& field, std::size_t limit) const {
    if (!value.is_array())
        Fail(field, "must be an array");
    if (value.size() > limit)
        Fail(field, "has more than " + std::to_string(limit) + " elements");
    return value;
}

const Json& CJsonRecord::Array(std::string_view field, std::size_t limit) const {
    const Json* value = Find(field);
    return value ? ArrayAt(*value, std::string(field), limit) : EmptyArray();
}

std::optional<std::int32_t> CJsonRecord::Position() const {
    const Json* value = Find("position");
    // No value rather than 0, since 0 is a valid position.
    if (!value)
        return std::nullopt;
    if (!value->is_number_integer())
        Fail("position", "must be a whole number");
    if (value->is_number_unsigned() ? value->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                    : value->get<std::int64_t>() < 0 ||
                                          value->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        Fail("position", "must be between 0 and 2147483647");
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

} // namespace vantarrows::data
