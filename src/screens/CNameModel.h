#pragma once
// The name screen: shows the character's final statistics and takes its name.

#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"

#include <array>
#include <cstdint>
#include <string>

namespace vantarrows {

class CNameModel final : public CScreenModel {
public:
    // The 27 values in value-index order, then Mental EL, WL, CL, RL, Spiritual EL.
    static constexpr std::size_t kStatisticCount = 32;
    using Statistics = std::array<std::int16_t, kStatisticCount>;

    // Copies the statistics as the character has them now.
    explicit CNameModel(CGenerationContext& context);

    const char* DialogName() const override { return "CNameDlg"; }

    void SetName(std::string name) { m_name = std::move(name); }
    // An empty name keeps the screen open.
    void OnContinue();
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel", {}, JournalFields());
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    // The name field, for the generation record.
    CJournalFields JournalFields() const { return {{}, {m_name}}; }
    void SetJournalFields(const CJournalFields& fields) {
        if (fields.texts.size() == 1)
            m_name = fields.texts[0];
    }

    CPrompter& Prompter() const { return m_context.prompter; }
    const std::string& Name() const { return m_name; }
    const Statistics& Shown() const { return m_statistics; }

private:
    CGenerationContext& m_context;
    std::string m_name;
    Statistics m_statistics{};
};

} // namespace vantarrows
