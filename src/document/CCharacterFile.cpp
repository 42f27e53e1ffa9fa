/*
 * Writes a character, its sheet rolls and its generation record as JSON text, and reads such a
 * text back, refusing what strays from the format. One list of the character's fields,
 * VisitRecord, serves writing, reading, key checks and moving, each done by a visitor with the
 * same method names. Reading goes from cheap to costly: size, nesting, a syntax pass, building the
 * value, then field by field into new objects, which replace the caller's once everything has
 * passed. A refusal inside is a thrown CRefused, which Read returns as its message; an empty
 * string means success.
 */
#include "document/CCharacterFile.h"

#include "core/JsonDiscard.h"
#include "rules/CPerson.h"

#include "Version.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <optional>

namespace vantarrows {

namespace {

using Json = nlohmann::ordered_json;

// Deeper nesting than the format has is refused before parsing.
constexpr int kMostDepth = 16;
// The dice of one segment are brought to their place by drawing; more draws
// than any run makes would only hold the reader of the file up.
constexpr std::uint64_t kMostDraws = std::uint64_t{1} << 32;
constexpr int kMostDieSize = 32767;

// In the order of the three lists in m_ks, which are reached by the same index. CRecordReader::KS
// spells these names out again in its check for unknown members, so a changed name must be changed
// there too.
const char* const kTraitKeys[3] = {"mental", "physical", "spiritual"};

// Each Latin-1 byte is also its Unicode number, so those from 0x80 up become two bytes: the top
// two bits go into the first, the low six into the second. 0xE9 gives 0xC3 0xA9.
std::string Utf8FromLatin1(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// None when the text holds a character beyond Latin-1 (or a zero, which no
// text field can hold). The parser has checked that the text is UTF-8.
std::optional<std::string> Latin1FromUtf8(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte == 0)
            return std::nullopt;
        if (byte < 0x80) {
            latin1 += static_cast<char>(byte);
            continue;
        }
        // Only these two lead bytes start the characters U+0080 to U+00FF. A higher one, such as
        // 0xC4, stands for a character above 0xFF and falls through to the refusal below.
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            // The lead byte gives the top two bits and the next byte the other six: 0xC3 0xA9
            // becomes 0xC0 | 0x29, which is 0xE9.
            latin1 += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
            ++i;
            continue;
        }
        return std::nullopt;
    }
    return latin1;
}

// What each byte is to the nesting count: most are nothing, and a text is
// passed over in one step per byte.
enum EByteKind : unsigned char { kOther, kQuote, kEscape, kOpen, kClose };

// Bytes not named here stay zero, which is kOther. That includes those from 0x80 up, so the bytes
// of a longer UTF-8 character are never taken for a quote or a bracket.
constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    kinds['"'] = kQuote;
    kinds['\\'] = kEscape;
    kinds['['] = kinds['{'] = kOpen;
    kinds[']'] = kinds['}'] = kClose;
    return kinds;
}();

// The deepest nesting of arrays and objects in the text, counted outside strings.
int Depth(std::string_view text) {
    // Runs before the parser, so the text may be anything. Surplus closing brackets take the count
    // below zero, which does no harm: the parser stops at the first of them. The text [{"a":"]"}]
    // gives 2, as the bracket between quotes is passed over.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char kind = kByteKinds[static_cast<unsigned char>(text[i])];
        if (kind == kOther)
            continue;
        if (inString) {
            // The byte after a backslash is skipped, so that an escaped quote does not end the
            // string and an escaped backslash does not escape what follows it.
            if (kind == kEscape)
                ++i;
            else if (kind == kQuote)
                inString = false;
        } else if (kind == kQuote) {
            inString = true;
        } else if (kind == kOpen) {
            deepest = std::max(deepest, ++depth);
        } else if (kind == kClose) {
            --depth;
        }
    }
    return deepest;
}

// Where a text fails to be JSON, or why JSON cannot be held, as the parser
// reports it; nothing is thrown.
class CJsonErrors {
public:
    template <typename Exception> bool parse_error(std::size_t byte, const std::string&, const Exception& e) {
        // A number beyond any double is JSON the parser cannot hold, not a
        // text that fails to be JSON.
        if constexpr (!std::is_same_v<Exception, nlohmann::detail::parse_error>)
            m_unheld = e.what();
        // Returning false makes sax_parse stop and return false as well. The byte is kept in both
        // cases, but NotJson uses it only when m_unheld is empty.
        m_errorByte = byte;
        return false;
    }

    std::size_t ErrorByte() const { return m_errorByte; }
    // Why the text, which is JSON, cannot be held; empty when it can.
    const std::string& Unheld() const { return m_unheld; }

private:
    std::size_t m_errorByte = 0;
    std::string m_unheld;
};

// The first pass over a text: whether it is JSON at all.
class CJsonCheck : public CJsonErrors, public CJsonDiscard<Json> {};

// Builds the value of a JSON text as the parser's own builder does (a key
// given twice keeps its first place and its last value), but a text that
// is not JSON only notes where it fails: nothing is thrown. An object is
// built from the members gathered while it is open, so that it is made at
// its full size once rather than grown member by member; the texts the
// parser read are moved into the value, not copied.
class CValueBuilder : public CJsonErrors {
public:
    // The value is referred to, not owned, and must outlive the builder. It is assigned when the
    // outermost value is complete; until then everything gathered lives in m_open.
    explicit CValueBuilder(Json& value) : m_root(value) {}

    bool null() { return Value(Json()); }
    bool boolean(bool b) { return Value(Json(b)); }
    bool number_integer(Json::number_integer_t n) { return Value(Json(n)); }
    bool number_unsigned(Json::number_unsigned_t n) { return Value(Json(n)); }
    bool number_float(Json::number_float_t n, const Json::string_t&) { return Value(Json(n)); }
    bool string(Json::string_t& text) { return Value(Json(std::move(text))); }
    bool binary(Json::binary_t& bytes) { return Value(Json::binary(std::move(bytes))); }

    bool start_object(std::size_t) { return Open(true); }
    // Comes before the value it names, and leaves in slot where that value goes. With
    // {"a":1,"b":2,"a":3} the second "a" finds slot 0 again, so 3 replaces 1 and the order stays
    // a, b.
    bool key(Json::string_t& name) {
        COpen& object = m_open[m_depth - 1];
        const auto same = std::find_if(object.members.begin(), object.members.end(),
                                       [&](const auto& member) { return member.first == name; });
        // For a new name this is the number of members so far, which is the index the new member
        // gets. An index is kept rather than a pointer, as the vector may move its members when it
        // grows.
        object.slot = static_cast<std::size_t>(same - object.members.begin());
        if (same == object.members.end())
            object.members.emplace_back(std::move(name), Json());
        return true;
    }
    bool end_object() {
        // The depth goes down first, so that Value() at the end puts the finished object into the
        // one around it, or into the root. The entry itself stays in m_open, so the reference to
        // it holds.
        COpen& object = m_open[--m_depth];
        Json value(Json::value_t::object);
        auto& members = value.get_ref<Json::object_t&>();
        // The members are appended straight to the object's underlying list, without the search
        // for an equal name that an insertion by key makes. This is right only because key() has
        // let each name in once.
        members.reserve(object.members.size());
        for (auto& [name, member] : object.members)
            members.emplace_back(std::move(name), std::move(member));
        // The moved-from members must go: the next object at this depth uses the same entry and
        // would otherwise start with them.
        object.members.clear();
        return Value(std::move(value));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        // Works as end_object does: step out, move the elements into a value made at full size,
        // empty the entry for its next use, and hand the value to whatever is open around it.
        COpen& array = m_open[--m_depth];
        Json value(Json::value_t::array);
        auto& elements = value.get_ref<Json::array_t&>();
        elements.reserve(array.elements.size());
        std::move(array.elements.begin(), array.elements.end(), std::back_inserter(elements));
        array.elements.clear();
        return Value(std::move(value));
    }

private:
    // An array or object not yet closed, with what it holds so far. The
    // members of one are kept (with their room) for the next object opened
    // at the same depth.
    struct COpen {
        bool object = false;
        std::vector<std::pair<std::string, Json>> members;
        // Set by key() for each member; without meaning while an array is open.
        std::size_t slot = 0; // the member the next value is of
        Json::array_t elements;
    };

    // Entries are added only when the nesting gets deeper than before, and are never removed.
    // [[1],[2]] needs two: both inner arrays use the second, which end_array has emptied in
    // between. Read has bounded the depth beforehand, so the list stays short.
    bool Open(bool object) {
        if (m_depth == m_open.size())
            m_open.emplace_back();
        m_open[m_depth++].object = object;
        return true;
    }

    // Every finished value passes through here, simple or compound. At depth 0 it is the whole
    // text; otherwise it goes to the innermost open entry, either to the member key() has just
    // pointed out or to the end of the array.
    bool Value(Json value) {
        if (m_depth == 0) {
            m_root = std::move(value);
            return true;
        }
        COpen& open = m_open[m_depth - 1];
        if (open.object)
            open.members[open.slot].second = std::move(value);
        else
            open.elements.push_back(std::move(value));
        return true;
    }

    Json& m_root;
    std::vector<COpen> m_open;
    std::size_t m_depth = 0;
};

// The refusal of a text the parser reported on.
std::string NotJson(const CJsonErrors& errors) {
    // A syntax error is told by its byte. A number such as 1e999 is correct JSON but too large for
    // a double, and is told in the parser's own words.
    return errors.Unheld().empty() ? "the file is not a character file: it is not JSON (at byte " +
                                         std::to_string(errors.ErrorByte()) + ")"
                                   : "the file cannot be read: " + errors.Unheld();
}

// A refusal, with the field it names.
struct CRefused {
    std::string message;
};

// Where a value sits in the file: a top-level name ("" for the file itself),
// or a member or an element of another. It is spelled out only when a
// refusal names it, so reading a good file builds no names.
class CPath {
public:
    // Left implicit, so that a plain name such as "version" can be given wherever a path is
    // expected. The empty name stands for the file itself.
    CPath(const char* name) : m_name(name) {} // NOLINT(google-explicit-constructor)
    CPath(const CPath& parent, const char* key) : m_parent(&parent), m_name(key) {}
    CPath(const CPath& parent, std::size_t index) : m_parent(&parent), m_index(index) {}

    // "character.ks.mental.areas[2].name"
    std::string Text() const {
        if (m_parent == nullptr)
            return m_name;
        // Built from the outermost name inwards, by recursion through the parents.
        std::string text = m_parent->Text();
        if (m_name == nullptr)
            return text + "[" + std::to_string(m_index) + "]";
        // A member of the file itself gets no dot in front: "format", not ".format".
        return text.empty() ? std::string(m_name) : text + "." + m_name;
    }

private:
    // The parent and the name are pointed at, not copied, so both must live as long as the path.
    // That is why the readers keep a path in a local variable when they make several further paths
    // from it.
    const CPath* m_parent = nullptr;
    // Null marks an element of an array, for which m_index counts instead.
    const char* m_name = nullptr;
    std::size_t m_index = 0;
};

// Does not return, so callers may use the value after the check without another branch. The path
// is turned into text before the throw, while the names it points at still exist.
[[noreturn]] void Refuse(const CPath& field, const std::string& why) {
    throw CRefused{"field \"" + field.Text() + "\" " + why};
}

CPath At(const CPath& field, std::size_t index) {
    return {field, index};
}

CPath Key(const CPath& field, const char* key) {
    return {field, key};
}

// ---- Reading values ----

const Json& Member(const Json& object, const CPath& field, const char* key) {
    // The object must have been checked to be one already. The result refers into it and is valid
    // only while it lives.
    const auto found = object.find(key);
    if (found == object.end())
        Refuse(Key(field, key), "is missing");
    return *found;
}

// Every member of object must be one of keys.
void OnlyKeys(const Json& object, const CPath& field, std::initializer_list<const char*> keys) {
    // Finds members too many, while Member finds those missing; together they hold an object to
    // exactly its required keys. A name given twice does not show here, as the builder has already
    // merged the two.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : keys)
            known = known || it.key() == key;
        if (!known)
            Refuse(Key(field, it.key().c_str()), "is not part of the format");
    }
}

// Gives back the value it was given, so that a check and the use of its result fit in one
// expression.
const Json& ObjectAt(const Json& value, const CPath& field) {
    if (!value.is_object())
        Refuse(field, "must be an object");
    return value;
}

const Json& ArrayAt(const Json& value, const CPath& field) {
    if (!value.is_array())
        Refuse(field, "must be an array");
    return value;
}

// Works on the two ways the library holds a whole number. The upper bound must not be negative, as
// it is also compared as an unsigned number.
std::int64_t IntegerAt(const Json& value, const CPath& field, std::int64_t min, std::int64_t max) {
    const auto outOfRange = [&] {
        Refuse(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    };
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared before the cast: 9223372036854775808 would turn negative as a signed number and
        // slip under the bound.
        if (u > static_cast<std::uint64_t>(max))
            outOfRange();
        return static_cast<std::int64_t>(u);
    }
    // The parser holds 1.0 and 1e3 as floating-point numbers, so they are refused even though
    // their values are whole.
    if (!value.is_number_integer())
        outOfRange();
    // Reached by negative numbers of a parsed text, and by the 16-bit fields of a value made by
    // RecordJson, which the library holds as signed whatever their sign.
    const auto i = value.get<std::int64_t>();
    if (i < min || i > max)
        outOfRange();
    return i;
}

std::uint64_t UnsignedAt(const Json& value, const CPath& field, std::uint64_t max) {
    const auto outOfRange = [&] { Refuse(field, "must be a whole number from 0 to " + std::to_string(max)); };
    // A signed number is taken when it is not negative. The sign has to be tested before the
    // conversion below, which would turn -1 into the largest unsigned value.
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0))
        outOfRange();
    const auto u = value.get<std::uint64_t>();
    if (u > max)
        outOfRange();
    return u;
}

std::string TextAt(const Json& value, const CPath& field) {
    if (!value.is_string())
        Refuse(field, "must be a text");
    // Looks at the library's own string without copying it; the converted text is then moved out
    // to the caller. The record's texts, the program name and the texts of the generation record
    // all come in this way.
    std::optional<std::string> latin1 = Latin1FromUtf8(value.get_ref<const std::string&>());
    if (!latin1)
        Refuse(field, "holds a character the character record cannot hold (only Latin-1, no zero)");
    return std::move(*latin1);
}

bool BoolAt(const Json& value, const CPath& field) {
    if (!value.is_boolean())
        Refuse(field, "must be true or false");
    return value.get<bool>();
}

// ---- The character record, field by field ----

class CRecordWriter {
public:
    explicit CRecordWriter(Json& out) : m_out(out) {}

    // Assigning to a new key appends it, since the ordered JSON type keeps members as they were
    // added. The order of the visit is therefore the order in the file.
    void Text(const char* key, const std::string& text) { m_out[key] = Utf8FromLatin1(text); }
    void Int16(const char* key, std::int16_t value) { m_out[key] = value; }
    void UInt32(const char* key, std::uint32_t value) { m_out[key] = value; }
    // Every float is exactly a double, so nothing is lost here, and the reader's cast gives the
    // same float back: 0.1f is written as 0.10000000149011612.
    void Float(const char* key, float value) { m_out[key] = static_cast<double>(value); }
    template <std::size_t N> void Int16s(const char* key, const std::array<std::int16_t, N>& values) {
        // Made as an array from the start. A default Json is null and would stay so with nothing
        // added, and the reader refuses anything but an array.
        Json array = Json::array();
        for (const std::int16_t v : values)
            array.push_back(v);
        m_out[key] = std::move(array);
    }
    // Each trait becomes an object with two arrays, one for the list itself and one for its
    // m_special. Both are written even when empty, because the reader requires both.
    void KS(const char* key, const std::array<CTraitKSList, 3>& lists) {
        Json ks = Json::object();
        for (std::size_t t = 0; t < 3; ++t) {
            Json trait = Json::object();
            trait["areas"] = Entries(lists[t]);
            trait["specializations"] = Entries(lists[t].m_special);
            ks[kTraitKeys[t]] = std::move(trait);
        }
        m_out[key] = std::move(ks);
    }
    void SpellBook(const char* key, const std::vector<std::unique_ptr<CKSList>>& book) {
        Json lists = Json::array();
        for (const auto& list : book)
            lists.push_back(Entries(*list));
        m_out[key] = std::move(lists);
    }

private:
    static Json Entries(const CKSList& list) {
        Json entries = Json::array();
        // The library takes a braced list of pairs that each begin with a string for an object, so
        // this is one object with two members, not an array of arrays.
        for (const auto& entry : list)
            entries.push_back(Json{{"name", Utf8FromLatin1(entry->m_name)}, {"steep", entry->m_steep}});
        return entries;
    }

    Json& m_out;
};

// The counterpart of CRecordWriter, with the same method names so that VisitRecord can drive
// either. Fields are set one at a time as they are read, so a refusal part of the way leaves the
// record half filled. It is therefore given a new CPerson, not the caller's.
class CRecordReader {
public:
    CRecordReader(const Json& in, const CPath& field) : m_in(in), m_field(field) {}

    void Text(const char* key, std::string& text) { text = TextAt(Member(m_in, m_field, key), Key(m_field, key)); }
    void Int16(const char* key, std::int16_t& value) { value = Int16At(Member(m_in, m_field, key), Key(m_field, key)); }
    // The whole unsigned range is taken: 4294967295 is held as it is, 4294967296 is refused rather
    // than cut to 0.
    void UInt32(const char* key, std::uint32_t& value) {
        value = static_cast<std::uint32_t>(
            UnsignedAt(Member(m_in, m_field, key), Key(m_field, key), std::numeric_limits<std::uint32_t>::max()));
    }
    void Float(const char* key, float& value) {
        const Json& number = Member(m_in, m_field, key);
        // The value is fetched only from a number, as the library throws for other kinds. Whole
        // numbers are taken too.
        const double d = number.is_number() ? number.get<double>() : std::nan("");
        // A finite double may still be beyond a float: 1e39 is refused here, since the cast below
        // is defined only for values within the float's range.
        if (!number.is_number() || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            Refuse(Key(m_field, key), "must be a number a single-precision value can hold");
        value = static_cast<float>(d);
    }
    template <std::size_t N> void Int16s(const char* key, std::array<std::int16_t, N>& values) {
        const CPath field = Key(m_field, key);
        const Json& array = ArrayAt(Member(m_in, m_field, key), field);
        // N comes from the record's own array, so a shorter or longer list is refused rather than
        // filled up or cut.
        if (array.size() != N)
            Refuse(field, "must hold " + std::to_string(N) + " numbers");
        for (std::size_t i = 0; i < N; ++i)
            values[i] = Int16At(array[i], At(field, i));
    }
    // Entries are added to the lists, not put in place of what they hold, so the lists must be
    // empty when this is called.
    void KS(const char* key, std::array<CTraitKSList, 3>& lists) {
        const CPath field = Key(m_field, key);
        const Json& ks = ObjectAt(Member(m_in, m_field, key), field);
        OnlyKeys(ks, field, {"mental", "physical", "spiritual"});
        for (std::size_t t = 0; t < 3; ++t) {
            const CPath traitField = Key(field, kTraitKeys[t]);
            const Json& trait = ObjectAt(Member(ks, field, kTraitKeys[t]), traitField);
            OnlyKeys(trait, traitField, {"areas", "specializations"});
            Entries(Member(trait, traitField, "areas"), Key(traitField, "areas"), lists[t]);
            Entries(Member(trait, traitField, "specializations"), Key(traitField, "specializations"),
                    lists[t].m_special);
        }
    }
    void SpellBook(const char* key, std::vector<std::unique_ptr<CKSList>>& book) {
        const CPath field = Key(m_field, key);
        const Json& lists = ArrayAt(Member(m_in, m_field, key), field);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // The list is filled before it joins the book, so a refusal inside it frees it and the
            // book holds only complete lists.
            auto list = std::make_unique<CKSList>();
            Entries(lists[i], At(field, i), *list);
            book.push_back(std::move(list));
        }
    }

private:
    // The bounds are those of the type, so the cast cannot change the value.
    static std::int16_t Int16At(const Json& value, const CPath& field) {
        return static_cast<std::int16_t>(IntegerAt(value, field, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
    }
    static void Entries(const Json& value, const CPath& field, CKSList& list) {
        const Json& entries = ArrayAt(value, field);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const CPath entryField = At(field, i);
            const Json& entry = ObjectAt(entries[i], entryField);
            OnlyKeys(entry, entryField, {"name", "steep"});
            std::string name = TextAt(Member(entry, entryField, "name"), Key(entryField, "name"));
            const std::int16_t steep = Int16At(Member(entry, entryField, "steep"), Key(entryField, "steep"));
            // In the order the file has them: the lists were in their order when written.
            list.Append(std::make_unique<CKSEntry>(std::move(name), steep));
        }
    }

    // Both refer to what the caller of ReadRecord holds, so the reader must not outlive that call.
    const Json& m_in;
    const CPath& m_field;
};

// Every field of the record, in the record's order, under its name in the file.
template <typename Visitor, typename Person> void VisitRecord(Visitor& v, Person& p) {
    // The one list of the record's fields. A line added here is at once written, read, required in
    // files, moved and compared; a changed key makes files with the old key refused. The order is
    // that of the file, and CRecordMover relies on it being the same at each visit. The record's
    // type is a parameter, so that writing can visit a const person and reading one it may change.
    v.Text("name", p.m_name);
    v.Text("vocation", p.m_vocation);
    v.Text("vocTrait", p.m_vocTrait);
    v.Text("race", p.m_race);
    v.Int16("startSec", p.m_startSec);
    v.Int16("sec", p.m_sec);
    v.KS("ks", p.m_ks);
    v.Int16("joss", p.m_joss);
    v.Int16s("values", p.m_value);
    v.Int16("mentalEL", p.m_mentalEL);
    v.Int16("wl", p.m_wl);
    v.Int16("cl", p.m_cl);
    v.Int16("rl", p.m_rl);
    v.Int16("spiritualEL", p.m_spiritualEL);
    v.Text("sex", p.m_sex);
    v.Int16("age", p.m_age);
    v.Int16("practice", p.m_practice);
    v.Text("attract", p.m_attract);
    v.Text("background", p.m_background);
    v.Text("conformity", p.m_conformity);
    v.Text("handedness", p.m_handedness);
    v.Text("interests", p.m_interests);
    v.Text("personality", p.m_personality);
    v.Text("political", p.m_political);
    v.Text("raceGroup", p.m_raceGroup);
    v.Text("raceSubgroup", p.m_raceSubgroup);
    v.Text("birthRank", p.m_birthRank);
    v.Text("religion", p.m_religion);
    v.Text("birthDate", p.m_birthDate);
    v.Text("birthPlace", p.m_birthPlace);
    v.Text("complexion", p.m_complexion);
    v.Text("citizenship", p.m_citizenship);
    v.Text("height", p.m_height);
    v.Text("weight", p.m_weight);
    v.Text("build", p.m_build);
    v.Text("eyes", p.m_eyes);
    v.Text("hair", p.m_hair);
    v.Text("quirk", p.m_quirk);
    v.Text("quote", p.m_quote);
    v.Text("connections", p.m_connections);
    v.UInt32("cash", p.m_cash);
    v.UInt32("dmi", p.m_dmi);
    v.UInt32("bank", p.m_bank);
    v.UInt32("netWorth", p.m_netWorth);
    v.SpellBook("spellBook", p.m_spellBook);
    v.Int16("agePercent", p.m_agePercent);
    v.Int16("ageCategory", p.m_ageCategory);
    v.Float("moneyFactor", p.m_moneyFactor);
    v.Int16("dweomerSteep", p.m_dweomerSteep);
    v.Int16("magicSteep", p.m_magicSteep);
    v.Int16("priestSteep", p.m_priestSteep);
    v.Int16("spiritMagicSteep", p.m_spiritMagicSteep);
    v.Int16("occultSteep", p.m_occultSteep);
    v.Int16("demonoSteep", p.m_demonoSteep);
    v.Int16s("traitHeka", p.m_traitHeka);
    v.Int16s("netherKnown", p.m_netherKnown);
    v.Int16s("netherTruenames", p.m_netherTruenames);
    v.Int16s("preterKnown", p.m_preterKnown);
    v.Int16s("preterTruenames", p.m_preterTruenames);
}

// The names of the record's fields, in order, for the check of unknown ones.
class CKeyLister {
public:
    // The field is taken only so that the call matches; its value is not looked at.
    void Text(const char* key, const std::string&) { keys.push_back(key); }
    void Int16(const char* key, std::int16_t) { keys.push_back(key); }
    void UInt32(const char* key, std::uint32_t) { keys.push_back(key); }
    void Float(const char* key, float) { keys.push_back(key); }
    template <std::size_t N> void Int16s(const char* key, const std::array<std::int16_t, N>&) { keys.push_back(key); }
    void KS(const char* key, const std::array<CTraitKSList, 3>&) { keys.push_back(key); }
    void SpellBook(const char* key, const std::vector<std::unique_ptr<CKSList>>&) { keys.push_back(key); }

    std::vector<std::string> keys;
};

Json RecordJson(const CPerson& person) {
    Json out = Json::object();
    CRecordWriter writer(out);
    VisitRecord(writer, person);
    return out;
}

// Reads the record into person, which must be a cleared character.
void ReadRecord(const Json& in, const CPath& field, CPerson& person) {
    // The result is not needed: this only refuses a value that is not an object before its members
    // are walked.
    ObjectAt(in, field);
    // Made once, at the first call. The names do not depend on which person is visited, so the
    // list serves all later calls.
    static const std::vector<std::string> keys = [&person] {
        CKeyLister lister;
        VisitRecord(lister, person);
        return std::move(lister.keys);
    }();
    // Unknown names are looked for before the fields are read. A file with "Sec" in place of "sec"
    // is thus told of the name it has, not of the one it lacks.
    for (auto it = in.begin(); it != in.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            Refuse(Key(field, it.key().c_str()), "is not part of the format");
    CRecordReader reader(in, field);
    VisitRecord(reader, person);
}

// Moves every field of one record into another, in the record's order: a
// first visit, over the record given, notes where each of its fields is; a
// second, over the record taking them, moves each field in.
class CRecordMover {
public:
    // The visitor methods are templates so that each field keeps its own type until it is noted.
    // The keys are not used.
    template <typename T> void Text(const char*, T& field) { Move(field); }
    template <typename T> void Int16(const char*, T& field) { Move(field); }
    template <typename T> void UInt32(const char*, T& field) { Move(field); }
    template <typename T> void Float(const char*, T& field) { Move(field); }
    template <typename T> void Int16s(const char*, T& field) { Move(field); }
    template <typename T> void SpellBook(const char*, T& field) { Move(field); }
    // The K/S lists take copies of the entries and find nothing yet.
    void KS(const char*, std::array<CTraitKSList, 3>& lists) {
        // The first visit only notes the place of the array; the second finds it again by its
        // turn.
        if (!m_taking) {
            m_fields.push_back(&lists);
            return;
        }
        const auto& from = *static_cast<const std::array<CTraitKSList, 3>*>(m_fields[m_next++]);
        // The lists are emptied before entries are added, and m_found is set to null so that it
        // keeps nothing from before. Copies are added, so the lists of the record given still hold
        // their own entries.
        for (std::size_t t = 0; t < 3; ++t) {
            lists[t].Clear();
            lists[t].m_special.Clear();
            lists[t].m_found = nullptr;
            lists[t].m_special.m_found = nullptr;
            for (const auto& entry : from[t])
                lists[t].Append(std::make_unique<CKSEntry>(*entry));
            for (const auto& entry : from[t].m_special)
                lists[t].m_special.Append(std::make_unique<CKSEntry>(*entry));
        }
    }

    // After the visit over the record given: the next visit takes its fields.
    void StartTaking() { m_taking = true; }

private:
    // The noted pointers have lost their types. The cast back is right only because both visits
    // run through VisitRecord, which makes the nth call with the same field, and so the same type,
    // each time.
    template <typename T> void Move(T& field) {
        if (m_taking)
            field = std::move(*static_cast<T*>(m_fields[m_next++]));
        else
            m_fields.push_back(&field);
    }

    std::vector<void*> m_fields;
    // The next noted field to take. It is not set back, so one mover serves one move.
    std::size_t m_next = 0;
    bool m_taking = false;
};

// Moves every field of from, which is left cleared or emptied, into to.
void MoveRecord(CPerson& from, CPerson& to) {
    // Field by field: CPerson keeps its dice and cannot be assigned.
    CRecordMover mover;
    // The two records must be different ones: the K/S lists of the taking record are cleared
    // before they are filled from the other. The first visit must be complete before StartTaking,
    // or there would be fewer places noted than fields to take.
    VisitRecord(mover, from);
    mover.StartTaking();
    VisitRecord(mover, to);
}

// Makes to the same character as from, through the record as the file holds
// it, so that to holds only what a file of from would.
void TakeRecord(const CPerson& from, CPerson& to) {
    // Everything wanted from the source is in this value before the target is touched, so both may
    // be the same person. The new person is made with the target's dice and is moved over only
    // once it has been read in full.
    const Json record = RecordJson(from);
    CPerson fresh(to.Dice());
    ReadRecord(record, "character", fresh);
    MoveRecord(fresh, to);
}

// ---- The generation record ----

Json FieldsJson(const CJournalFields& fields) {
    // Both members are written even when empty, as FieldsAt requires both.
    Json out = Json::object();
    out["numbers"] = fields.numbers;
    Json texts = Json::array();
    for (const std::string& text : fields.texts)
        texts.push_back(Utf8FromLatin1(text));
    out["texts"] = std::move(texts);
    return out;
}

Json GenerationJson(const std::vector<CJournalSegment>& generation) {
    Json segments = Json::array();
    for (const CJournalSegment& segment : generation) {
        Json events = Json::array();
        for (const CJournalEvent& event : segment.events) {
            Json e = Json::object();
            e["screen"] = event.screen;
            e["event"] = event.name;
            e["draw"] = event.draw;
            // Empty parts of an event are left out to keep the file short. The reader then leaves
            // them as a new event has them, which comes to the same.
            if (!event.args.empty())
                e["args"] = event.args;
            if (!event.texts.empty()) {
                Json texts = Json::array();
                for (const std::string& text : event.texts)
                    texts.push_back(Utf8FromLatin1(text));
                e["texts"] = std::move(texts);
            }
            if (!event.fields.numbers.empty() || !event.fields.texts.empty())
                e["fields"] = FieldsJson(event.fields);
            // Written whenever it is present, even with nothing in it, since having read nothing
            // differs from not having read. readOk goes with it, and the reader refuses either
            // without the other.
            if (event.read) {
                e["read"] = FieldsJson(*event.read);
                e["readOk"] = event.readOk;
            }
            events.push_back(std::move(e));
        }
        segments.push_back(Json{{"seed", segment.seed},
                                {"drawsBefore", segment.drawsBefore},
                                {"tables", segment.tables},
                                {"events", std::move(events)}});
    }
    return Json{{"segments", std::move(segments)}};
}

// The bounds are those of the type, so what is refused is a number that is not whole or does not
// fit 64 bits with a sign.
std::vector<std::int64_t> NumbersAt(const Json& value, const CPath& field) {
    const Json& array = ArrayAt(value, field);
    std::vector<std::int64_t> numbers;
    numbers.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        numbers.push_back(IntegerAt(array[i], At(field, i), std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()));
    return numbers;
}

std::vector<std::string> TextsAt(const Json& value, const CPath& field) {
    const Json& array = ArrayAt(value, field);
    std::vector<std::string> texts;
    texts.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        texts.push_back(TextAt(array[i], At(field, i)));
    return texts;
}

CJournalFields FieldsAt(const Json& value, const CPath& field) {
    const Json& object = ObjectAt(value, field);
    OnlyKeys(object, field, {"numbers", "texts"});
    return {NumbersAt(Member(object, field, "numbers"), Key(field, "numbers")),
            TextsAt(Member(object, field, "texts"), Key(field, "texts"))};
}

std::vector<CJournalSegment> GenerationAt(const Json& value, const CPath& field) {
    const Json& object = ObjectAt(value, field);
    OnlyKeys(object, field, {"segments"});
    const CPath segmentsField = Key(field, "segments");
    const Json& segments = ArrayAt(Member(object, field, "segments"), segmentsField);
    std::vector<CJournalSegment> generation;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const CPath sf = At(segmentsField, s);
        const Json& in = ObjectAt(segments[s], sf);
        OnlyKeys(in, sf, {"seed", "drawsBefore", "tables", "events"});
        CJournalSegment segment;
        segment.seed = static_cast<std::uint32_t>(
            UnsignedAt(Member(in, sf, "seed"), Key(sf, "seed"), std::numeric_limits<std::uint32_t>::max()));
        // Bounded because whoever replays the segment has to make this many draws to reach its
        // start.
        segment.drawsBefore = UnsignedAt(Member(in, sf, "drawsBefore"), Key(sf, "drawsBefore"), kMostDraws);
        segment.tables = TextAt(Member(in, sf, "tables"), Key(sf, "tables"));
        const CPath ef = Key(sf, "events");
        const Json& events = ArrayAt(Member(in, sf, "events"), ef);
        // Starts again at 0 for each segment, so draws are compared only within one. Equal ones
        // are allowed, for events with no roll between them: 0, 3, 3 passes, while 3, 2 is
        // refused.
        std::uint64_t lastDraw = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const CPath f = At(ef, i);
            const Json& e = ObjectAt(events[i], f);
            OnlyKeys(e, f, {"screen", "event", "draw", "args", "texts", "fields", "read", "readOk"});
            CJournalEvent event;
            event.screen = TextAt(Member(e, f, "screen"), Key(f, "screen"));
            event.name = TextAt(Member(e, f, "event"), Key(f, "event"));
            event.draw = UnsignedAt(Member(e, f, "draw"), Key(f, "draw"), kMostDraws);
            // The dice only ever go forward.
            if (event.draw < lastDraw)
                Refuse(Key(f, "draw"), "must not be less than the draw of the event before");
            lastDraw = event.draw;
            // These members may be absent. The question must come first, as indexing a const
            // object by a key it does not have is undefined in the library.
            if (e.contains("args"))
                event.args = NumbersAt(e["args"], Key(f, "args"));
            if (e.contains("texts"))
                event.texts = TextsAt(e["texts"], Key(f, "texts"));
            if (e.contains("fields"))
                event.fields = FieldsAt(e["fields"], Key(f, "fields"));
            if (e.contains("read"))
                event.read = FieldsAt(e["read"], Key(f, "read"));
            // Comes after "read" has been taken, because the check looks at event.read. Both
            // present or both absent passes; one alone is refused, with a message for each case.
            if (e.contains("readOk")) {
                if (!event.read)
                    Refuse(Key(f, "readOk"), "comes only with \"read\"");
                event.readOk = BoolAt(e["readOk"], Key(f, "readOk"));
            } else if (event.read) {
                Refuse(Key(f, "readOk"), "is missing");
            }
            segment.events.push_back(std::move(event));
        }
        generation.push_back(std::move(segment));
    }
    return generation;
}

CReplayDice::Rolls RollsAt(const Json& value, const CPath& field) {
    const Json& array = ArrayAt(value, field);
    CReplayDice::Rolls rolls;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const CPath f = At(field, i);
        const Json& roll = ArrayAt(array[i], f);
        if (roll.size() != 2)
            Refuse(f, "must hold the size of the die and the result");
        const auto n = static_cast<int>(IntegerAt(roll[0], At(f, 0), 1, kMostDieSize));
        // The size read just before is the upper bound for the result, so the pair [6, 7] is
        // refused.
        const auto result = static_cast<int>(IntegerAt(roll[1], At(f, 1), 1, n));
        rolls.emplace_back(n, result);
    }
    return rolls;
}

// The first path at which a and b differ, walking in order.
std::string FirstDifferenceOf(const Json& a, const Json& b, const std::string& field,
                              const std::vector<std::string>& skipping) {
    // Different types end the walk here, so below this both values are of the same kind and b can
    // be looked into as a is.
    if (a.type() != b.type())
        return field;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string f = field + "." + it.key();
            // The names to skip are full paths, such as "character.age", and a skipped member is
            // passed over with everything in it. They are compared for members of objects only,
            // not for elements of arrays.
            if (std::find(skipping.begin(), skipping.end(), f) != skipping.end())
                continue;
            if (!b.contains(it.key()))
                return f;
            std::string found = FirstDifferenceOf(*it, b[it.key()], f, skipping);
            if (!found.empty())
                return found;
        }
        // Each member of a that was not skipped has been found equal in b. If the sizes differ, b
        // has members that a lacks, and the object itself is named.
        return a.size() == b.size() ? std::string() : field;
    }
    if (a.is_array()) {
        // The shared part is compared first, so a changed element is reported before a difference
        // in length. For [1,2] and [1,2,3] the answer is element [2], the first that only one of
        // them has.
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            std::string found = FirstDifferenceOf(a[i], b[i], field + "[" + std::to_string(i) + "]", skipping);
            if (!found.empty())
                return found;
        }
        return a.size() == b.size() ? std::string() : field + "[" + std::to_string(common) + "]";
    }
    return a == b ? std::string() : field;
}

} // namespace

// Goes into the file as "program". Read hands it back with the extras but does not compare it;
// what decides whether a file can be read is "version".
const char* CCharacterFile::ProgramVersion() {
    return VANTARROWS_VERSION;
}

std::string CCharacterFile::Compose(const CPerson& person, const CReplayDice::Rolls& sheetRolls,
                                    const std::vector<CJournalSegment>& generation) {
    // The members appear in the file in the order they are set here, so the format and version
    // stand at its top.
    Json file = Json::object();
    file["format"] = kFormatName;
    file["version"] = kFormatVersion;
    file["program"] = ProgramVersion();
    file["character"] = RecordJson(person);
    Json rolls = Json::array();
    for (const auto& [n, result] : sheetRolls)
        rolls.push_back(Json::array({n, result}));
    file["sheetRolls"] = std::move(rolls);
    file["generation"] = GenerationJson(generation);
    // Indented by one space a level. The library throws for a text that is not UTF-8, which is why
    // the record's texts are converted before they get here.
    return file.dump(1) + "\n";
}

std::string CCharacterFile::Read(std::string_view bytes, CPerson& person, CExtras& extras) {
    // The size comes first, as it bounds the work of every later step, each of which goes over the
    // whole text.
    if (bytes.size() > kMostBytes)
        return "the file is larger than any character file (" + std::to_string(kMostBytes) + " bytes)";
    if (Depth(bytes) > kMostDepth)
        return "the file is not a character file: its values are nested too deeply";
    // Most texts that are not character files are not JSON either: they are
    // refused without a value made.
    CJsonCheck check;
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &check))
        return NotJson(check);
    Json file;
    CValueBuilder builder(file);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder))
        return NotJson(builder);
    try {
        if (!file.is_object())
            return "the file is not a character file: it is JSON, but not an object";
        const Json& format = Member(file, "", "format");
        // The type is tested before the text is fetched, since fetching a string from another kind
        // of value throws.
        if (!format.is_string() || format.get<std::string>() != kFormatName)
            Refuse("format", std::string("must be \"") + kFormatName + "\": the file is not a character file");
        const std::int64_t version =
            IntegerAt(Member(file, "", "version"), "version", 1, std::numeric_limits<std::int32_t>::max());
        // Stands before the check for unknown members. A file of a later format may well have new
        // ones, and should be told as newer, not as having a field that is no part of the format.
        if (version > kFormatVersion)
            Refuse("version", "is " + std::to_string(version) + ": the file was written by a newer program (" +
                                  "this one reads version " + std::to_string(kFormatVersion) + ")");
        OnlyKeys(file, "", {"format", "version", "program", "character", "sheetRolls", "generation"});
        // The extras and the person are read into locals, so a refusal at any point leaves the
        // caller's own as they were.
        CExtras read;
        read.program = TextAt(Member(file, "", "program"), "program");
        CPerson fresh(person.Dice());
        ReadRecord(Member(file, "", "character"), "character", fresh);
        read.sheetRolls = RollsAt(Member(file, "", "sheetRolls"), "sheetRolls");
        read.generation = GenerationAt(Member(file, "", "generation"), "generation");
        // Nothing after this line refuses. The person given keeps its own dice and takes over the
        // fields alone.
        MoveRecord(fresh, person);
        extras = std::move(read);
        return {};
    } catch (const CRefused& refused) {
        return refused.message;
    } catch (const Json::exception& e) {
        // Catches what the library itself throws while values are taken out, so that it too
        // becomes a message.
        return std::string("the file cannot be read: ") + e.what();
    }
}

std::string CCharacterFile::Load(const std::filesystem::path& file, CPerson& person, CExtras& extras) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return "there is no such file";
    // A directory or a pipe also has a name that exists, but has no size to check, and reading a
    // pipe could wait without end.
    if (!std::filesystem::is_regular_file(status))
        return "it is not a regular file";
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return "its size cannot be read: " + error.message();
    // Checked before opening, so that a huge file is not first read into memory. Read checks
    // again, on the bytes really read, as the file may have grown in between.
    if (size > kMostBytes)
        return "the file is larger than any character file (" + std::to_string(kMostBytes) + " bytes)";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "it cannot be opened for reading";
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad())
        return "it cannot be read";
    return Read(bytes, person, extras);
}

std::string CCharacterFile::FirstDifference(const CPerson& a, const CPerson& b,
                                            const std::vector<std::string>& skipping) {
    // Both are compared in the form the file gives them, so what the file does not hold, such as
    // the dice, makes no difference. The path returned begins with "character", as must those in
    // skipping.
    return FirstDifferenceOf(RecordJson(a), RecordJson(b), "character", skipping);
}

void CCharacterFile::Copy(const CPerson& from, CPerson& to) {
    TakeRecord(from, to);
}

} // namespace vantarrows
