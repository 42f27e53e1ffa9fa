#pragma once
// The age and trait-bonus screen: the age within the race's range, the age
// rule applied afresh to the attributes as they were when the screen opened
// (so that ages never pile up), and three +1 bonuses to different
// attributes of the vocation's trait.

#include "screens/AttributeBlock.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"
#include "screens/FieldChecks.h"

#include <array>
#include <cstdint>
#include <string>

namespace vantarrows {

class CPrompter;

class CAgeModel final : public CScreenModel {
public:
    static constexpr int kBonusCount = 6;

    // Finds the race of the vocation and applies the age rule for the
    // middle of its fourth bracket; ends at once (not OK) when the race is missing.
    explicit CAgeModel(CGenerationContext& context);
    const char* DialogName() const override { return "CAgeDlg"; }

    // The range of the age field: the first and the last age of the race.
    std::int16_t AgeMin() const;
    std::int16_t AgeMax() const;

    void OnAgeLostFocus(const FieldReader& read = {});
    // Bonus button k (0 to 5): +1 to attribute trait offset + k.
    void OnBonus(int k);
    // Applies the age rule for the age in the field, stores it and ends with OK.
    void OnContinue(const FieldReader& read = {});
    // Escape or the window's Close.
    void OnClose() {
        Record("Close");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    // The age field, for the generation record.
    CJournalFields JournalFields() const { return {{m_age}, {}}; }
    void SetJournalFields(const CJournalFields& fields);

    // Where the screen's messages go (the data exchange of its dialog too).
    CPrompter& Prompter() const { return m_context.prompter; }

    bool RaceFound() const { return m_raceFound; }
    bool Ready() const { return m_ready; }

    std::int16_t m_age = 0;
    int m_traitOffset = 0;
    int m_pickCount = 0;
    // The attribute block when the screen opened, plus the bonuses taken.
    CAttributeBlock m_snapshot{};
    // The attribute block as last computed; what the screen shows.
    CAttributeBlock m_shown{};
    std::array<bool, kBonusCount> m_bonusEnabled{};
    std::array<std::string, kBonusCount> m_bonusCaption;

private:
    void Record(const char* event, std::initializer_list<std::int64_t> args = {});
    bool Read(const FieldReader& read);
    // Reads the age field and applies that age to the block; false when it was refused.
    bool ApplyAgeField(const FieldReader& read);
    void CompleteBonuses();

    CGenerationContext& m_context;
    bool m_raceFound = false;
    bool m_ready = false;
    std::size_t m_event = CGenerationJournal::kNone;
};

} // namespace vantarrows
