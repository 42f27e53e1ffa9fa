#pragma once
// The spell picking screen. It walks the character's Mental, Physical and
// Spiritual K/S areas; for each whose K/S record has a spell list it shows
// that list level by level, lets the player take half of the spells due by
// hand and the rest at random, and records them in the spell book: one
// record per list shown, first (area, Steep), then (" spell", level).
//
// A full practitioner's own variant of Dweomercraeft (the one that counts
// for its heka) or of Priestcraeft is shown twice: first under the general
// area's name, then under its own, both with three more levels. While the
// general list is shown the character's entry carries the general name; it
// gets its own name back before the walk moves on or the screen closes.

#include "core/CSpell.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/CSortedRows.h"
#include "screens/CTableCache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CKSEntry;
class CKSList;

class CSpellPickModel final : public CScreenModel {
public:
    static constexpr int kMaxLevels = static_cast<int>(CSpell::kLevels);

    // Opens the spell table and shows the first spell list; with none the
    // screen ends at once (with Cancel, as the end of the walk always does).
    explicit CSpellPickModel(CGenerationContext& context);

    const char* DialogName() const override { return "CSpellPickDlg"; }

    // Another row of the level drop-down (0 = "Level 1").
    void OnLevelSelected(int index);
    // A double-click on an available spell: received by hand.
    void OnPickByHand(std::size_t row);
    // Receives every spell still due, at random.
    void OnPickRandom();
    // The next spell list; asks first while spells are due. After the last
    // list the screen closes.
    void OnContinue();
    // Keeps what was received from the list shown and closes.
    void OnCancel();

    const std::string& Title() const { return m_title; }
    // The drop-down: "Level 1" up to the last level offered for choice.
    const std::vector<std::string>& LevelRows() const { return m_levelRows; }
    int SelectedLevel() const { return m_selectedLevel; }
    // The spells still available at the selected level; each row carries its slot.
    // The rows are made as first asked for after the level or the list changes.
    const CTableCache::SlotRows& Available() const;
    bool AvailableEnabled() const { return m_availableEnabled; }
    // The spells received from the list shown, "[level] spell"; each row carries its level number.
    // The rows are made as first asked for, in the order the spells came.
    const CSortedRows<int>& Received() const;
    std::int16_t Total() const { return m_total; }
    std::int16_t ByHand() const { return m_byHand; }
    // The level limit of the list shown: random picks range over levels 1 to this.
    std::int16_t Levels() const { return m_levels; }
    // Spells still available at a level index (0 = "Level 1", 9 = "Special").
    int Remaining(int levelIndex) const;
    // True while the entry shown carries the general area's name for the moment.
    bool SubstitutionPending() const { return m_pending; }
    bool LevelBonus() const { return m_levelBonus; }
    CPrompter& Prompter() const { return m_context.prompter; }

    // The level limit of a list for a Steep, with or without the bonus of full practice.
    static std::int16_t LevelLimit(int steep, bool bonus);
    static std::string ReceivedRow(int level, std::string_view spell);
    static void AppendRow(std::string& row, int level, std::string_view spell);

private:
    // The next list, as OnContinue moves on.
    void NextList();
    // Appends the received rows to the current record and clears them.
    void StoreReceived();
    // Moves to the next entry with a spell list; false when the walk is over.
    bool FindNextList();
    void SetUpList();
    void FillAvailable() const;
    void Close();
    void Receive(int levelIndex, std::size_t position);
    struct CGot;
    const std::string& SpellAt(const CGot& got) const;

    CGenerationContext& m_context;
    int m_phase = 0;
    std::size_t m_walk = 0;
    CKSEntry* m_current = nullptr;
    CKSList* m_record = nullptr;
    std::string m_title;
    std::int16_t m_levels = 0;
    std::int16_t m_total = 0;
    std::int16_t m_byHand = 0;
    bool m_pending = false;
    std::string m_savedName;
    bool m_levelBonus = false;
    std::vector<std::string> m_levelRows;
    int m_selectedLevel = 0;
    // The spell names of the list shown (kept by the context's table cache,
    // or none), and per level the slots still available, in slot order.
    const std::array<CSpell::Level, CSpell::kLevels>* m_spells = nullptr;
    // The list itself; null when there is none.
    const CSpellRecord* m_list = nullptr;
    // Room of its own for at most N items, so that a list set up and picked
    // from takes nothing from the heap; the room past the count is left as
    // it is, unread.
    template <typename T, std::size_t N>
    class CFixedRoom {
    public:
        T* begin() { return m_item.data(); }
        T* end() { return m_item.data() + m_count; }
        const T* begin() const { return m_item.data(); }
        const T* end() const { return m_item.data() + m_count; }
        std::size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        const T& operator[](std::size_t i) const { return m_item[i]; }
        void clear() { m_count = 0; }
        void push_back(const T& item) { m_item[m_count++] = item; }
        void erase(const T* at) {
            std::copy(at + 1, static_cast<const T*>(end()), m_item.begin() + (at - begin()));
            --m_count;
        }

    private:
        std::array<T, N> m_item;
        std::size_t m_count = 0;
    };
    // A level's slots, as many as a level holds.
    using CLevelSlots = CFixedRoom<int, CSpell::kSlots>;
    std::array<CLevelSlots, CSpell::kLevels> m_slots;
    // The available rows view the texts of *m_spells; stale until asked for
    // after the selected level, the list or the spells left at random change.
    mutable CTableCache::SlotRows m_available;
    mutable bool m_availableStale = true;
    // All the spells of the selected level, when the table does not keep the list.
    mutable CTableCache::SlotRows m_levelSpells;
    bool m_availableEnabled = false;
    // What was received from the list shown, in the order it came: a level
    // index and the slot of the spell there.
    // Each spell of the list comes at most once.
    static constexpr std::size_t kMostGot = CSpell::kLevels * CSpell::kSlots;
    struct CGot {
        int levelIndex;
        int slot;
    };
    CFixedRoom<CGot, kMostGot> m_got;
    // The rows of the first m_shown spells of m_got, for a screen that shows them.
    mutable CSortedRows<int> m_received;
    mutable std::size_t m_shown = 0;
    // The order of m_got as the spell book takes it: by the level's place,
    // then by the spell's NoCaseKey and whole text, then as they came.
    struct CBookOrder {
        int levelRank;
        std::uint64_t key;
        std::size_t got;
    };
    CFixedRoom<CBookOrder, kMostGot> m_order;
};

} // namespace vantarrows
