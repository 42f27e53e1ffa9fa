#pragma once
// The application: owns the long-lived objects, constructed in the order
// dice, tables, character and destroyed in reverse, and the main menu.

#include "app/CMainMenuDlg.h"
#include "core/CGeneratorDice.h"
#include "rules/CPerson.h"
#include "ui/CMessageBox.h"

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

private:
    std::map<int, CMainMenuDlg::ScreenFactory> ScreenFactories();

    CMessageBox m_prompter;
    // The dice are seeded here, once, right before the character that rolls them.
    CGeneratorDice m_dice;
    CPerson m_person;
    std::unique_ptr<CMainMenuDlg> m_mainMenu;
};

} // namespace vantarrows
