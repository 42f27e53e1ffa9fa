#pragma once
// An index entry of the spell table: the name of the spell list (the name of
// its K/S area), its dictionary key and the record's offset in Spell.lst.
// The name itself is kept once, in the names of the table (CSpellNames), and
// the entry points at it, so that an entry is two words.

#include "core/CDictionaryOrder.h"
#include "core/CIndexName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

// A name kept in CSpellNames: a length byte followed by the bytes.
class CSpellName {
public:
    CSpellName() = default;
    explicit CSpellName(const char* stored) : m_stored(stored) {}

    std::string_view View() const { return {m_stored + 1, static_cast<unsigned char>(*m_stored)}; }
    operator std::string_view() const { return View(); } // NOLINT(google-explicit-constructor): names read as texts
    std::string Str() const { return std::string(View()); }
    operator std::string() const { return Str(); } // NOLINT(google-explicit-constructor)

    bool empty() const { return *m_stored == 0; }
    std::size_t size() const { return static_cast<unsigned char>(*m_stored); }

    friend bool operator==(const CSpellName& a, std::string_view b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CSpellName& name) { return out << name.View(); }

private:
    static constexpr char kEmpty[1] = {0};
    const char* m_stored = kEmpty;
};

// The names of a table's entries, each kept where it was put for as long as
// the table lives (the entries point at them), in chunks that grow with the
// table. A name whose entry leaves the index stays until then: spell lists
// are never deleted, and a save under a new name adds one name. The first
// chunk is part of the names themselves, so that a table of a few lists
// allocates nothing for them; the names are therefore neither copied nor
// moved.
class CSpellNames {
public:
    CSpellNames() = default;
    CSpellNames(const CSpellNames&) = delete;
    CSpellNames& operator=(const CSpellNames&) = delete;

    // A longer text is cut where its field in the file would cut it.
    CSpellName Add(std::string_view text) {
        const std::size_t size = std::min(text.size(), CIndexName::kCapacity);
        if (size == 0)
            return CSpellName();
        if (m_left < size + 1) {
            const std::size_t bytes = std::min<std::size_t>(m_lastBytes * 2, 1 << 16);
            m_chunks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
            m_next = m_chunks.back().get();
            m_left = bytes;
            m_lastBytes = bytes;
        }
        char* stored = m_next;
        stored[0] = static_cast<char>(size);
        std::copy(text.data(), text.data() + size, stored + 1);
        m_next += size + 1;
        m_left -= size + 1;
        return CSpellName(stored);
    }

private:
    // Room for a dozen names of the longest kind.
    static constexpr std::size_t kFirstBytes = 512;
    char m_first[kFirstBytes];
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_next = m_first;
    std::size_t m_left = kFirstBytes;
    std::size_t m_lastBytes = kFirstBytes;
};

struct CSpellEntry {
    CSpellEntry() = default;
    CSpellEntry(CSpellName name, std::int32_t position)
        : m_name(name), m_key(DictionaryKey(name.View())), m_position(position) {}

    CSpellName m_name;
    CDictionaryKey m_key;
    std::int32_t m_position = 0;
};

} // namespace vantarrows
