/*
 * Builds a person's spell book by going through their three K/S lists and letting part of each
 * matching spell list be picked, by hand or at random. Construction already looks for the first
 * list, and each Continue stores the spells received before it looks for the next. Picks move slot
 * numbers out of the per-level lists into the received ones, and the rows for display are derived
 * from both only when asked for. While a general list is shown, the person's own K/S entry carries
 * its name for a time, so the way out through closing must put the old name back.
 */
#include "screens/CSpellPickModel.h"

#include "core/CSkill.h"
#include "rules/CPerson.h"
#include "screens/KSRows.h"
#include "screens/CPrompter.h"

#include <algorithm>
#include <memory>

namespace vantarrows {

namespace {

// These names are put into the person's K/S entry and then used to look up both the area and the
// spell list, so they must match the tables' spelling.
constexpr const char* kGeneralMageList = "Dweomercraeft";
constexpr const char* kGeneralPriestList = "Priestcraeft";

// m_spells points here when a spell list is not found. Its names are all empty, so counting finds
// zero spells and needs no null check. It must outlive the model's use of that pointer.
const auto kNoSpells = std::array<CSpell::Level, CSpell::kLevels>();

bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Clamps instead of wrapping: 40000 becomes 32767, not a negative count.
std::int16_t ToInt16(long long value) {
    return static_cast<std::int16_t>(std::clamp<long long>(value, INT16_MIN, INT16_MAX));
}

} // namespace

// One level for each ten steep begun, three more with the bonus: steep 45 gives 44 / 10 + 1 = 5,
// or 8 with the bonus. The clamp gives steep 0 or less one level and caps high steep.
std::int16_t CSpellPickModel::LevelLimit(int steep, bool bonus) {
    int levels = (steep - 1) / 10 + 1;
    if (bonus)
        levels += 3;
    return static_cast<std::int16_t>(std::clamp(levels, 1, kMaxLevels));
}

std::string CSpellPickModel::ReceivedRow(int level, std::string_view spell) {
    std::string row;
    row.reserve(14 + spell.size());
    AppendRow(row, level, spell);
    return row;
}

// Makes rows such as "[3] Name". StoreReceived ranks the levels by calling this with an empty
// spell, so the book's order follows from this format.
void CSpellPickModel::AppendRow(std::string& row, int level, std::string_view spell) {
    row += '[';
    AppendNumber(row, level);
    row += "] ";
    row += spell;
}

// The spell table must be open before NextList looks anything up. If no entry has a spell list,
// the model has already ended when construction returns.
CSpellPickModel::CSpellPickModel(CGenerationContext& context) : m_context(context) {
    // Room for a whole level at once: the rows are cut down from one.
    m_available.Reserve(CSpell::kSlots);
    m_context.spells.Open();
    NextList();
}

// Takes a zero-based level index; one out of range counts as an empty level.
int CSpellPickModel::Remaining(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= kMaxLevels)
        return 0;
    return static_cast<int>(m_slots[static_cast<std::size_t>(levelIndex)].size());
}

void CSpellPickModel::OnLevelSelected(int index) {
    // The event is recorded before the checks, so events that change nothing are recorded too.
    RecordEvent(*this, m_context, "LevelSelected", {index});
    if (Ended() || index < 0 || index >= static_cast<int>(m_levelRows.size()))
        return;
    m_selectedLevel = index;
    m_availableStale = true;
}

void CSpellPickModel::OnPickByHand(std::size_t row) {
    RecordEvent(*this, m_context, "PickByHand", {static_cast<std::int64_t>(row)});
    // Available() comes last but must be called here: it refills stale rows, and m_available is
    // read directly below.
    if (Ended() || !m_availableEnabled || m_byHand <= 0 || m_total <= 0 || row >= Available().Size())
        return;
    const int slot = m_available[row].ref;
    auto& slots = m_slots[static_cast<std::size_t>(m_selectedLevel)];
    const auto at = std::find(slots.begin(), slots.end(), slot);
    if (at == slots.end())
        return;
    Receive(m_selectedLevel, static_cast<std::size_t>(at - slots.begin()));
    // Taking out the one row keeps the rows in step with m_slots, so no refill is needed.
    m_available.RemoveAt(row);
    --m_byHand;
    if (m_byHand <= 0)
        m_availableEnabled = false;
}

void CSpellPickModel::OnPickRandom() {
    RecordEvent(*this, m_context, "PickRandom");
    if (Ended() || m_total <= 0)
        return;
    const int levels = m_levels;
    const int weights = levels * (levels + 1) / 2;
    while (m_total > 0) {
        // Level k weighs levels - k + 1: the lower the level, the likelier.
        const int r = m_context.person.Die(weights);
        // With 3 levels the weights add up to 6: a roll of 1 to 3 gives level 1, 4 or 5 gives
        // level 2, and 6 gives level 3.
        int level = 1;
        for (int sum = levels; sum < r && level < levels; sum += levels - level, ++level) {
        }
        const int index = level - 1;
        const int remaining = Remaining(index);
        if (remaining == 0) {
            // An empty level is rolled again while another level within reach has spells. When
            // none has, m_total must become 0, or the loop would never end.
            bool anyLeft = false;
            for (int k = 0; k < levels && !anyLeft; ++k)
                anyLeft = Remaining(k) > 0;
            if (!anyLeft) {
                m_context.prompter.Show("No more spells to pick from.");
                m_total = 0;
            }
            continue;
        }
        const int position = std::clamp(m_context.person.Die(remaining) - 1, 0, remaining - 1);
        Receive(index, static_cast<std::size_t>(position));
    }
    // The random picks use up the whole total, the share for picking by hand included.
    m_byHand = 0;
    m_availableStale = true;
    m_availableEnabled = false;
}

// Erasing the slot is what keeps a spell from being received twice. The position must be valid,
// which both callers see to, and each spell received uses up one pick of the total.
void CSpellPickModel::Receive(int levelIndex, std::size_t position) {
    auto& slots = m_slots[static_cast<std::size_t>(levelIndex)];
    const int slot = slots[position];
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(position));
    m_got.push_back({levelIndex, slot});
    --m_total;
}

// Adds only the spells received since the last call; m_shown counts those already turned into
// rows.
const CSortedRows<int>& CSpellPickModel::Received() const {
    for (; m_shown < m_got.size(); ++m_shown) {
        const CGot& got = m_got[m_shown];
        m_received.Add(ReceivedRow(got.levelIndex + 1, SpellAt(got)), got.levelIndex + 1);
    }
    return m_received;
}

// The name is read from the current list's table, so spells received must be stored before
// SetUpList points m_spells elsewhere.
const std::string& CSpellPickModel::SpellAt(const CGot& got) const {
    return (*m_spells)[static_cast<std::size_t>(got.levelIndex)][static_cast<std::size_t>(got.slot)];
}

void CSpellPickModel::OnContinue() {
    RecordEvent(*this, m_context, "Continue");
    NextList();
}

void CSpellPickModel::NextList() {
    if (Ended())
        return;
    // A refusal leaves the list, its picks and the spells received as they are.
    if (m_total > 0 && !m_context.prompter.Ask("Spells still left to pick.  Continue anyway", kBlankCaption))
        return;
    StoreReceived();
    if (!FindNextList()) {
        m_availableEnabled = false;
        Close();
        return;
    }
    SetUpList();
}

void CSpellPickModel::OnCancel() {
    RecordEvent(*this, m_context, "Cancel");
    if (Ended())
        return;
    Close();
}

// Spells received so far are kept even on Cancel. If a general list is showing, the entry gets its
// own name back; otherwise the person would keep the general one.
void CSpellPickModel::Close() {
    StoreReceived();
    if (m_pending) {
        m_current->m_name = m_savedName;
        m_pending = false;
    }
    EndCancel();
}

void CSpellPickModel::StoreReceived() {
    if (m_record && !m_got.empty()) {
        // The book takes the rows "[level] spell" in their order without
        // regard to case, equal rows in the order they came. Rows of two
        // levels differ within "[level] " already (a digit against the
        // closing bracket at the latest), so the levels' own order decides
        // them; rows of one level compare as their spells do.
        static const std::array<int, kMaxLevels> levelRank = [] {
            std::array<std::string, kMaxLevels> heads;
            for (std::size_t i = 0; i < heads.size(); ++i)
                AppendRow(heads[i], static_cast<int>(i) + 1, {});
            std::array<int, kMaxLevels> rank{};
            // A level's rank is the number of heads that sort before its own. As '0' sorts before
            // ']', "[10] " comes ahead of "[1] ".
            for (std::size_t i = 0; i < heads.size(); ++i)
                for (const std::string& other : heads)
                    rank[i] += CompareNoCase(other, heads[i]) < 0 ? 1 : 0;
            return rank;
        }();
        // Most spells are told apart by their first eight letters, folded.
        m_order.clear();
        for (std::size_t i = 0; i < m_got.size(); ++i) {
            const CGot& got = m_got[i];
            m_order.push_back({levelRank[static_cast<std::size_t>(got.levelIndex)], NoCaseKey(SpellAt(got)), i});
        }
        std::sort(m_order.begin(), m_order.end(), [&](const CBookOrder& a, const CBookOrder& b) {
            if (a.levelRank != b.levelRank)
                return a.levelRank < b.levelRank;
            if (a.key != b.key)
                return a.key < b.key;
            const int c = CompareNoCase(SpellAt(m_got[a.got]), SpellAt(m_got[b.got]));
            // std::sort does not keep equal elements in order, so the order of receipt decides
            // between equal names.
            return c != 0 ? c < 0 : a.got < b.got;
        });
        for (const CBookOrder& order : m_order) {
            // The spell text is kept from the blank after the level on, blank and all.
            const CGot& got = m_got[order.got];
            CKSEntry& entry = m_record->AddEntry();
            entry.m_name += ' ';
            entry.m_name += SpellAt(got);
            entry.m_steep = static_cast<std::int16_t>(got.levelIndex + 1);
        }
    }
    // Emptying m_got makes a second call add nothing, as happens when NextList stores and then
    // closes. m_shown and the rows must be reset along with it.
    m_got.clear();
    m_shown = 0;
    m_received.Clear();
}

// Resumes where the last call stopped: m_phase is the K/S list and m_walk the next entry in it.
// Returns false when the third list is used up.
bool CSpellPickModel::FindNextList() {
    CPerson& person = m_context.person;
    for (;;) {
        if (m_pending) {
            // The general list was shown; now the entry's own list, with the same bonus.
            m_current->m_name = m_savedName;
            m_pending = false;
        } else {
            const CKSList& list = person.m_ks[static_cast<std::size_t>(m_phase)];
            if (m_walk >= list.Count()) {
                if (m_phase == 2)
                    return false;
                ++m_phase;
                m_walk = 0;
                continue;
            }
            // The entry's name may be swapped below and put back in a later call, so the entry
            // must stay in place until then.
            m_current = list.Items()[m_walk].get();
            ++m_walk;
            m_levelBonus = false;
            const char* general = nullptr;
            if (m_phase == 0 && m_current->m_steep == person.m_dweomerSteep && Contains(m_current->m_name, "Dweom")) {
                general = kGeneralMageList;
                m_levelBonus = person.m_practice == 1 || person.m_practice == 3;
            } else if (m_phase == 2 && Contains(m_current->m_name, "Prie")) {
                general = kGeneralPriestList;
                m_levelBonus = person.m_practice == 2 || person.m_practice == 3;
            }
            // The general area itself has no variant list to follow it, so it
            // is shown once, under its own name, with the bonus all the same.
            if (general && m_current->m_name != general) {
                m_savedName = m_current->m_name;
                m_current->m_name = general;
                m_pending = true;
            }
        }
        const CSkillRecord* area = AreaOf(m_context, *m_current);
        // If a general name fails here or has no spell list, m_pending is still set, so the next
        // pass goes on to the entry's own name.
        if (area == nullptr) {
            m_context.prompter.Show("Cannot find skill.", m_current->m_name);
            continue;
        }
        if (area->m_spellList == 0)
            continue;
        m_title = PlainRow(m_current->m_name, m_current->m_steep);
        return true;
    }
}

void CSpellPickModel::SetUpList() {
    m_levelRows.clear();
    m_availableEnabled = true;
    const int steep = m_current->m_steep;
    m_levels = LevelLimit(steep, m_levelBonus);
    // The drop-down offers one level fewer than random picks reach.
    const int offered = std::max(m_levels - 1, 1);
    static const std::array<std::string, kMaxLevels> levelNames = [] {
        std::array<std::string, kMaxLevels> names;
        for (std::size_t n = 0; n < names.size(); ++n)
            names[n] = "Level " + std::to_string(n + 1);
        return names;
    }();
    m_levelRows.assign(levelNames.begin(), levelNames.begin() + std::min(offered, kMaxLevels));

    m_list = m_context.cache.SelectSpellList(m_context.spells, m_current->m_name);
    if (m_list) {
        m_spells = &m_list->m_spells;
    } else {
        m_context.prompter.Show("Cannot find spell list.", m_current->m_name);
        m_spells = &kNoSpells;
    }
    const auto& spells = *m_spells;
    long long count = 0;
    for (std::size_t level = 0; level < CSpell::kLevels; ++level) {
        m_slots[level].clear();
        // A level ends at its first empty name; names after a gap are not offered.
        for (std::size_t slot = 0; slot < CSpell::kSlots && !spells[level][slot].empty(); ++slot)
            m_slots[level].push_back(static_cast<int>(slot));
        count += static_cast<long long>(m_slots[level].size());
    }
    // Steep per cent of the list's spells, in whole spells.
    m_total = ToInt16(static_cast<long long>(steep) * count / 100);
    m_byHand = static_cast<std::int16_t>(m_total / 2);
    m_availableEnabled = m_byHand > 0;

    // The person gets this record even if nothing is picked. Its first entry names the list and
    // its steep; StoreReceived adds the spells after it.
    m_record = &m_context.person.AddSpellBookRecord();
    m_record->Reserve(1 + static_cast<std::size_t>(std::max<std::int16_t>(m_total, 0)));
    CKSEntry& head = m_record->AddEntry();
    head.m_name = m_current->m_name;
    head.m_steep = m_current->m_steep;

    m_selectedLevel = 0;
    m_availableStale = true;
}

const CTableCache::SlotRows& CSpellPickModel::Available() const {
    if (m_availableStale) {
        FillAvailable();
        m_availableStale = false;
    }
    return m_available;
}

void CSpellPickModel::FillAvailable() const {
    const auto level = static_cast<std::size_t>(m_selectedLevel);
    if (!m_list) {
        m_available.Clear();
        return;
    }
    // The cache may have no rows kept for this level; they are then built into m_levelSpells.
    const CTableCache::SlotRows* all = m_context.cache.KeptSpellRows(m_context.spells, *m_list, level);
    if (!all) {
        CTableCache::MakeSlotRows((*m_spells)[level], m_levelSpells);
        all = &m_levelSpells;
    }
    // The spells of the level in their order, less those received.
    std::array<bool, CSpell::kSlots> left{};
    for (const int slot : m_slots[level])
        left[static_cast<std::size_t>(slot)] = true;
    m_available.AssignIf(*all, [&](const auto& row) { return left[static_cast<std::size_t>(row.ref)]; });
}

} // namespace vantarrows
