#pragma once
// What a generation screen test works on, for models and dialogs alike:
// scripted prompts, small tables in a temporary folder, scripted dice (or
// free ones from a fixed seed), a fresh character and the context over them.

#include "CScriptedDice.h"
#include "WizardTables.h"
#include "core/CGeneratorDice.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows::test {

// Where the tables and screens report: the scripted prompter itself, or a
// funnel made over it (the message boxes of the dialogs).
class CFixturePrompts {
public:
    using FunnelMaker = std::function<std::shared_ptr<CPrompter>(CScriptedPrompter&)>;
    explicit CFixturePrompts(const FunnelMaker& funnel)
        : m_funnel(funnel ? funnel(m_prompter) : nullptr) {}

    CPrompter& Funnel() { return m_funnel ? *m_funnel : m_prompter; }

    CScriptedPrompter m_prompter;

private:
    std::shared_ptr<CPrompter> m_funnel;
};

class CGenerationFixture : public CFixturePrompts, public CWizardTables {
public:
    // With scripted dice unless told otherwise; free dice roll from a fixed seed.
    explicit CGenerationFixture(int addedSteepOption = 0, bool scripted = true,
                                const FunnelMaker& funnel = {});

    // All eighteen attributes the same, derived values computed.
    void SetAttributes(int value);
    void Set(std::string_view name, int value);
    // Makes a vocation of the table the current one, as the attribute screen's Continue does.
    bool ChooseVocation(const std::string& name);
    // A K/S area whose record lists these sub-areas in its first slots.
    [[nodiscard]] bool AddArea(const std::string& name, char trait,
                               const std::vector<std::string>& subAreas);
    // Gives the character a K/S area of a trait (0 Mental, 1 Physical, 2 Spiritual).
    CKSEntry* Give(int trait, const std::string& name, int steep);
    // The texts of the messages shown so far.
    std::vector<std::string> Messages() const;

    CScriptedDice m_dice;
    CGeneratorDice m_freeDice{7};
    CPerson m_person;
    CGenerationContext m_context;
};

using Message = CScriptedPrompter::Message;

} // namespace vantarrows::test
