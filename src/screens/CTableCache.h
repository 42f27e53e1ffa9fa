#pragma once
// What the generation screens read from the K/S and spell tables, kept from
// one character to the next for as long as the table stays as it was
// (Serial and Changes say so):
//   - the K/S lists of each trait that the K/S pick and points screens start
//     from, every record of the K/S table read once;
//   - of a table read whole into memory (HoldsSnapshot), the records as
//     the table keeps them decoded (Peek), found by name or by entry
//     without being copied into the table's fields.
// A table read from its file record by record is read as the screens ask,
// each time, through its own fields; its messages come as they always did.

#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "screens/CSortedRows.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantarrows {

class CTableCache {
public:
    // Each row's text is a view of a name the lists themselves keep.
    using AreaRows = CSortedRows<CSkill::Cursor, CRowVector, std::string_view>;
    using TraitRows = std::array<AreaRows, 3>;
    // The areas of each trait (by TraitSlot) with the names their rows show:
    // those the K/S pick screen offers, every one but the first of the
    // Mental trait that begins with "Dweom" and the first of the Spiritual
    // that begins with "Priest" (the craeft areas themselves come only with
    // a vocation); and those that generate no heka.
    struct CKSLists {
        TraitRows pickable;
        TraitRows withoutHeka;
        std::vector<std::string> names;
    };

    // The K/S lists of skills, shared: rows copied from them stay good for as
    // long as the lists are held, whatever the table or the cache do since.
    // Of a table read record by record, skills is left as walking its index
    // and loading every record leaves it: the cursor at the last entry, the
    // record fields holding its record.
    std::shared_ptr<const CKSLists> KSLists(CSkill& skills);

    // Room for the rows of trait lists that a screen fills from KSLists,
    // left by a screen before it: lent as the screen starts and taken back
    // as it ends, so that a character's screens grow no lists of their own.
    void LendRoom(TraitRows& rows);
    void TakeBackRoom(TraitRows& rows);

    // The record SelectByName(name) loads; null when it gives false. Of a
    // table read record by record this is skills itself, the name selected.
    const CSkillRecord* SelectArea(CSkill& skills, std::string_view name);
    // The record of an entry, as making it current and loading it gives it; null when that fails.
    const CSkillRecord* LoadArea(CSkill& skills, CSkill::Cursor entry);
    // The vocations whose SEC range holds sec, in the order the vocation
    // list shows them; made the first time that SEC asks for them, and kept
    // for as long as the table stays as it is.
    using VocationRows = CSortedRows<CVoc::Cursor>;
    const VocationRows& VocationsFor(const CVoc& vocations, int sec);

    // Rows of texts kept elsewhere, each carrying its slot.
    using SlotRows = CSortedRows<int, CRowVector, std::string_view>;
    // Rows of the run of named texts from the first, in one sort, viewing them.
    static void MakeSlotRows(std::span<const std::string> texts, SlotRows& rows);
    // Of a table held in memory, record being one it keeps decoded: the
    // sub-areas it lists as MakeSlotRows gives them, made once per record and
    // good while the table stays as it is. Null for any other record.
    const SlotRows* KeptSubAreaRows(const CSkill& skills, const CSkillRecord& record);
    // The same for the spells of a level of a spell list, made once per
    // level asked for.
    const SlotRows* KeptSpellRows(const CSpell& spells, const CSpellRecord& list, std::size_t level);

    // The record spells.SelectByName(name) loads; null when it gives false.
    // Of a table read record by record it is a copy, good until the next call.
    const CSpellRecord* SelectSpellList(CSpell& spells, std::string_view name);

private:

    struct CStamp {
        std::uint64_t serial = 0;
        std::uint64_t changes = 0;
        template <typename Table> bool Of(const Table& table) const {
            return serial == table.Serial() && changes == table.Changes();
        }
        template <typename Table> static CStamp Take(const Table& table) { return {table.Serial(), table.Changes()}; }
    };

    // The K/S lists, whole when every record could be read.
    CStamp m_skillsStamp;
    bool m_kept = false;
    std::shared_ptr<const CKSLists> m_lists;
    std::vector<std::vector<AreaRows::Row>> m_room;
    // Of a table read record by record, the spell list last selected.
    CSpellRecord m_lastSpellList;
    // Of a table held in memory, the spell lists found by name, kept while
    // the table stays as it is: a character looks up the same few lists again.
    struct CNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    CStamp m_spellListsStamp;
    std::unordered_map<std::string, const CSpellRecord*, CNameHash, std::equal_to<>> m_spellLists;

    // The rows kept of record, made the first time; all of kept is dropped
    // first when the table has changed since stamp.
    template <typename Table, typename Record, typename Rows, typename Make>
    static Rows& KeptFor(const Table& table, CStamp& stamp, std::unordered_map<const Record*, Rows>& kept,
                         const Record& record, Make make);

    // The vocation rows by SEC; a few SECs at most, as the screens roll
    // them, and all of them dropped when the table has changed.
    CStamp m_vocationsStamp;
    std::unordered_map<int, VocationRows> m_vocations;

    // Rows made from the records of a table held in memory, by record.
    CStamp m_subAreasStamp;
    std::unordered_map<const CSkillRecord*, SlotRows> m_subAreas;
    CStamp m_spellRowsStamp;
    // The rows of a spell list's levels, each made when first asked for.
    struct CSpellLevelRows {
        std::array<SlotRows, CSpellRecord::kLevels> rows;
        std::array<bool, CSpellRecord::kLevels> made{};
    };
    std::unordered_map<const CSpellRecord*, CSpellLevelRows> m_spellRows;
};

} // namespace vantarrows
