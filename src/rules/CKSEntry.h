#pragma once
// One K/S area held by the character (or one sub-area specialization, or one
// spell-book line): a name and a signed number, a Steep or a spell level.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Under the address sanitizer every entry takes its room from the heap and
// gives it back when it goes, so that a use after removal is still found.
#if defined(__SANITIZE_ADDRESS__)
#define VANTARROWS_KS_ENTRY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTARROWS_KS_ENTRY_HEAP 1
#endif
#endif

namespace vantarrows {

class CSkill;
struct CSkillRecord;

class CKSEntry {
public:
    CKSEntry() = default;
    CKSEntry(std::string name, std::int16_t steep) : m_name(std::move(name)), m_steep(steep) {}

    // A character holds a few hundred entries and gives them all back when
    // it is done, so their room comes from a list per thread of the room of
    // entries gone, which the next character takes again instead of the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* room, std::size_t size) noexcept;
#ifdef VANTARROWS_KS_ENTRY_HEAP
    static constexpr bool kRoomKept = false;
#else
    static constexpr bool kRoomKept = true;
#endif

    std::string m_name;
    std::int16_t m_steep = 0;

    // m_name == text, told by a few word loads: names are short, and those
    // looked for mostly match or differ in length.
    bool NameIs(std::string_view text) const { return SameText(m_name, text); }
    static bool SameText(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (n != b.size())
            return false;
        if (n >= 8) {
            for (std::size_t at = 0; at + 8 < n; at += 8)
                if (Word(a, at) != Word(b, at))
                    return false;
            return Word(a, n - 8) == Word(b, n - 8);
        }
        for (std::size_t at = 0; at < n; ++at)
            if (a[at] != b[at])
                return false;
        return true;
    }

    // The K/S record the name was last found as in a table held in memory,
    // with that table's serial and change count then: the screens look an
    // area up by name again and again, and while the table stays as it was
    // the answer does too (see AreaOf).
    struct CFoundArea {
        const CSkillRecord* record = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t changes = 0;
    };
    mutable CFoundArea m_foundArea;
    // The record of m_foundArea while it still stands for this entry: found
    // in skills as they are now, under the entry's name; nullptr otherwise.
    const CSkillRecord* KeptArea(const CSkill& skills) const;

private:
    static std::uint64_t Word(std::string_view text, std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        return word;
    }
};

} // namespace vantarrows
