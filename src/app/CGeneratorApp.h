#pragma once
// The application: owns the long-lived objects, constructed in the order
// message funnel, theSkills, theVocations, theSpells, theRaces, the dice and
// thePerson, destroyed in reverse; and the main menu. The tables stay
// unloaded until a screen opens them, so quitting at once touches no file.

#include "app/CMainMenuDlg.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "ui/CMessageBox.h"
#include "ui/CQtScreenRunner.h"

#include <cstdint>
#include <memory>

namespace vantarrows {

class CGeneratorApp {
public:
    explicit CGeneratorApp(std::uint32_t seed);
    ~CGeneratorApp();

    // Creates and shows the main menu; it becomes the main window.
    void InitInstance();
    CMainMenuDlg* MainMenu() const { return m_mainMenu.get(); }

    CPerson& Person() { return m_person; }
    CGenerationContext& Context() { return m_context; }
    CQtScreenRunner& Runner() { return m_runner; }

private:
    void RegisterScreens();
    std::map<int, CMainMenuDlg::ScreenFactory> ScreenFactories();

    CMessageBox m_prompter;
    CSkill m_skills;
    CVoc m_vocations;
    CSpell m_spells;
    CMisc m_races;
    // The dice are seeded here, once, right before the character that rolls them.
    CGeneratorDice m_dice;
    CPerson m_person;
    CGenerationContext m_context;
    CQtScreenRunner m_runner;
    std::unique_ptr<CMainMenuDlg> m_mainMenu;
};

} // namespace vantarrows
