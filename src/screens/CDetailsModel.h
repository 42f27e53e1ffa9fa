#pragma once
// The personal details screen: eleven traits of the character rolled on
// their tables, each shown in a drop-down the player may change (and, in the
// editable ones, type over). Continue copies the shown texts into the
// character; Cancel leaves it untouched.

#include "rules/DetailTables.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantarrows {

class CDetailsModel final : public CScreenModel {
public:
    // The drop-downs, in the order the screen shows them.
    enum EBox {
        kAttract,
        kRank,
        kHand,
        kBack,
        kRace,
        kSubgroup,
        kPolitical,
        kReligion,
        kPersonality,
        kConformity,
        kInterests,
        kBoxCount
    };
    // The re-roll buttons.
    enum class ERoll {
        Attract,
        Joss,
        Rank,
        Hand,
        Back,
        Race,
        Political,
        Religion,
        Personality,
        Conformity,
        Interests
    };

    // The entries of a drop-down. They are the same for every character (of
    // a starting SEC or race group), so each screen views the lists made
    // once per run instead of holding a copy.
    class CEntries {
    public:
        using value_type = std::string;
        using const_iterator = std::vector<std::string>::const_iterator;
        using iterator = const_iterator;

        CEntries() = default;
        explicit CEntries(const std::vector<std::string>& list) : m_list(&list) {}

        const_iterator begin() const { return m_list->begin(); }
        const_iterator end() const { return m_list->end(); }
        std::size_t size() const { return m_list->size(); }
        bool empty() const { return m_list->empty(); }
        const std::string& operator[](std::size_t i) const { return (*m_list)[i]; }
        friend bool operator==(const CEntries& a, const std::vector<std::string>& b) { return *a.m_list == b; }

    private:
        static inline const std::vector<std::string> kNone;
        const std::vector<std::string>* m_list = &kNone;
    };

    struct CBox {
        CEntries entries;
        int selected = -1;
        // The text in the box: the selected entry's, or what the player typed.
        std::string text;
        bool editable = false;
    };

    static constexpr std::int16_t kJossMin = kJossTable.rows.front().value;
    static constexpr std::int16_t kJossMax = kJossTable.rows.back().value;

    // Fills the drop-downs and the background entries of the starting SEC,
    // then rolls everything.
    explicit CDetailsModel(CGenerationContext& context);

    const char* DialogName() const override { return "CDetailsDlg"; }

    void OnRoll(ERoll roll);
    // Every roll, in the screen's fixed order.
    void OnAll();
    // The player picked an entry from a box's list; another race group
    // picked so refills and rolls the subgroup.
    void OnPick(EBox box, int index);
    // The player typed into an editable box (ignored for the others).
    void OnEditText(EBox box, std::string text);
    void SetJossText(std::string text) { m_jossText = std::move(text); }
    // joss is the number read from the Joss box; out of range keeps the screen open.
    void OnContinue(std::int16_t joss);
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    CPrompter& Prompter() const { return m_context.prompter; }
    const CBox& Box(EBox box) const { return m_boxes[static_cast<std::size_t>(box)]; }
    std::int16_t Joss() const { return m_joss; }
    const std::string& JossText() const { return m_jossText; }

    // The background entries of a starting SEC in alphabetical order; none outside 1 to 9.
    static std::vector<std::string> BackgroundEntries(int startSec);
    // The subgroups of race group position 0 to 4, in list order.
    static std::vector<std::string> SubgroupEntries(int group);

private:
    void Roll(ERoll roll);
    void RollAll();
    CBox& BoxRef(EBox box) { return m_boxes[static_cast<std::size_t>(box)]; }
    // Selects the entry at a position; a position without an entry selects nothing and clears the
    // box.
    void Select(EBox box, int position);
    void RefillSubgroup();
    // Rolls the table's die and gives the position it lands on.
    int RollOn(const CTextTable& table);

    CGenerationContext& m_context;
    std::array<CBox, kBoxCount> m_boxes;
    std::int16_t m_joss = 0;
    std::string m_jossText;
};

} // namespace vantarrows
