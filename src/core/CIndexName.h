#pragma once
// The name an index entry carries, held in the entry itself: a name field
// of any table holds at most 39 bytes, so an entry needs no text of its own
// on the heap, and an index of many entries is one block of them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace vantarrows {

class CIndexName {
public:
    static constexpr std::size_t kCapacity = 39;

    CIndexName() = default;
    // A longer text is cut where its field in the file would cut it.
    CIndexName(std::string_view text) // NOLINT(google-explicit-constructor): names read as texts
        : m_size(static_cast<std::uint8_t>(std::min(text.size(), kCapacity))) {
        if (m_size != 0)
            std::memcpy(m_text, text.data(), m_size);
    }
    CIndexName(const std::string& text) : CIndexName(std::string_view(text)) {} // NOLINT
    CIndexName(const char* text) : CIndexName(std::string_view(text)) {}        // NOLINT

    std::string_view View() const { return {m_text, m_size}; }
    operator std::string_view() const { return View(); } // NOLINT(google-explicit-constructor)
    std::string Str() const { return std::string(View()); }
    operator std::string() const { return Str(); } // NOLINT(google-explicit-constructor)

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    const char* data() const { return m_text; }
    char operator[](std::size_t i) const { return m_text[i]; }

    friend bool operator==(const CIndexName& a, const CIndexName& b) { return a.View() == b.View(); }
    friend bool operator==(const CIndexName& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CIndexName& a, const std::string& b) { return a.View() == std::string_view(b); }
    friend bool operator==(const CIndexName& a, const char* b) { return a.View() == std::string_view(b); }
    friend std::string operator+(const std::string& a, const CIndexName& b) { return a + b.Str(); }
    friend std::string operator+(const CIndexName& a, const std::string& b) { return a.Str() + b; }
    friend std::string operator+(const char* a, const CIndexName& b) { return a + b.Str(); }
    friend std::string operator+(const CIndexName& a, const char* b) { return a.Str() + b; }

    friend std::ostream& operator<<(std::ostream& out, const CIndexName& name) { return out << name.View(); }

private:
    std::uint8_t m_size = 0;
    char m_text[kCapacity] = {};
};

// What every index entry holds: the name of its record and the record's
// offset in the table file. A table's entry adds what its screens need to
// know of a record without reading it.
struct CIndexEntry {
    CIndexName m_name;
    std::int32_t m_position = 0;
};

} // namespace vantarrows
