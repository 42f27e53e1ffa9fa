#include "core/CSpellRecord.h"

#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"

#include <algorithm>
#include <ranges>
#include <string_view>
#include <utility>

namespace vantarrows {

namespace {

// The lengths of a level's names taken together, with no branch for each.
template <std::size_t... kSlot>
bool AllEmpty(const CSpellRecord::Level& level, std::index_sequence<kSlot...>) {
    return (level[kSlot].size() | ...) == 0;
}
// Most levels of most spell lists hold no names; such a level is checked
// and written as a whole.
bool IsEmptyLevel(const CSpellRecord::Level& level) {
    return AllEmpty(level, std::make_index_sequence<CSpellRecord::kSlots>());
}

// Likewise each name of a level cleared in turn, with no count of them.
template <std::size_t... kSlot>
void ClearAll(CSpellRecord::Level& level, std::index_sequence<kSlot...>) {
    (level[kSlot].clear(), ...);
}

} // namespace

void CSpellRecord::ClearFields() {
    m_name.clear();
    for (auto& level : m_spells)
        ClearAll(level, std::make_index_sequence<kSlots>());
}

std::string CSpellRecord::UnstorableField() const {
    if (auto why = WhyTextDoesNotFit("name", m_name, kNameSize); !why.empty())
        return why;
    // A label is made only for a text that does not fit.
    for (std::size_t level = 0; level < kLevels; ++level) {
        const Level& spells = m_spells[level];
        if (IsEmptyLevel(spells))
            continue;
        const auto unfit =
            std::ranges::find_if(spells, [](const std::string& spell) { return !TextFits(spell, kSpellSize); });
        if (unfit == spells.end())
            continue;
        const auto slot = static_cast<std::size_t>(unfit - spells.begin());
        const std::string label =
            (level == kSpecialLevel ? std::string("Special") : "Level " + std::to_string(level + 1)) + " spell " +
            std::to_string(slot + 1);
        return WhyTextDoesNotFit(label, *unfit, kSpellSize);
    }
    return {};
}

bool CSpellRecord::HasNoSpells() const {
    return std::all_of(m_spells.begin(), m_spells.end(),
                       [](const Level& level) { return level[0].empty(); });
}

void CSpellRecord::EncodeRecord(CRecordWriter& out) const {
    out.PutText(m_name, kNameSize);
    out.PutInt32(m_position);
    for (const auto& level : m_spells) {
        if (IsEmptyLevel(level)) {
            out.PutZeros(kSlots * kSpellSize);
            continue;
        }
        for (const auto& spell : level)
            out.PutText(spell, kSpellSize);
    }
}

void CSpellRecord::DecodeRecord(CRecordReader& in) {
    m_name.assign(in.GetTextView(kNameSize));
    m_position = in.GetInt32();
    // Most slots are empty: such a name is cleared where it is.
    for (auto& level : m_spells)
        for (auto& spell : level)
            if (const std::string_view text = in.GetTextView(kSpellSize); text.empty())
                spell.clear();
            else
                spell.assign(text);
}

} // namespace vantarrows
