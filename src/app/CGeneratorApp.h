#pragma once
// The application: owns the long-lived objects, constructed in the order
// message funnel, theSkills, theVocations, theSpells, theRaces, the dice and
// thePerson, destroyed in reverse; and the main menu. The tables stay
// unloaded until a screen opens them, so quitting at once touches no file;
// a per-user data folder is made and filled from the starter data only then.

#include "app/CMainMenuDlg.h"
#include "core/CDataLocation.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CCharacterWriter.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CJournalPrompter.h"
#include "ui/CMessageBox.h"
#include "ui/CQtScreenRunner.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace vantarrows {

class CGeneratorApp {
public:
    // The tables live in data.folder; a per-user folder is filled from the
    // starter data the first time a screen opens them.
    explicit CGeneratorApp(std::uint32_t seed,
                           CDataLocation::CChoice data = {".", CDataLocation::ESource::Given});
    ~CGeneratorApp();

    // What every window of the program shares: the desktop entry it belongs
    // to, the window icon, and being kept within the screen.
    static void SetUpApplication();

    // Where the starter data is found; this program's installation unless set.
    using StarterFinder = std::function<std::optional<std::filesystem::path>()>;
    void SetStarterFinder(StarterFinder find) { m_findStarter = std::move(find); }
    // Makes the per-user data folder ready before a screen first opens a table.
    void PrepareDataFolder();

    // Creates and shows the main menu; it becomes the main window.
    void InitInstance();
    CMainMenuDlg* MainMenu() const { return m_mainMenu.get(); }

    CPerson& Person() { return m_person; }
    CGenerationJournal& Journal() { return m_journal; }
    CGenerationContext& Context() { return m_context; }
    CQtScreenRunner& Runner() { return m_runner; }

private:
    void RegisterScreens();
    // Open Character: asks for a character file and shows that character's
    // summaries; a file that cannot be read is reported and nothing opens.
    void OpenCharacter(QWidget* owner);
    std::map<int, CMainMenuDlg::ScreenFactory> ScreenFactories();

    CMessageBox m_prompter;
    CDataLocation::CChoice m_data;
    StarterFinder m_findStarter;
    bool m_dataPrepared = false;
    CSkill m_skills;
    CVoc m_vocations;
    CSpell m_spells;
    CMisc m_races;
    // The dice are seeded here, once, right before the character that rolls them.
    CGeneratorDice m_dice;
    CPerson m_person;
    CWriterList m_writers;
    // The record of the character on the screens, kept with it in a character file.
    CGenerationJournal m_journal;
    CJournalPrompter m_journalPrompter{m_prompter, m_journal};
    CGenerationContext m_context;
    CQtScreenRunner m_runner;
    std::unique_ptr<CMainMenuDlg> m_mainMenu;
};

} // namespace vantarrows
