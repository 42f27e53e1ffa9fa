#include "app/CGeneratorApp.h"
#include "editors/CKSAreaDlg.h"
#include "editors/CSpellListDlg.h"
#include "editors/CRaceDlg.h"
#include "editors/CVocationDlg.h"

#include <QApplication>

namespace vantarrows {

CGeneratorApp::CGeneratorApp(std::uint32_t seed)
    : m_skills(m_prompter), m_vocations(m_prompter), m_spells(m_prompter), m_races(m_prompter),
      m_dice(seed), m_person(m_dice),
      m_context{m_person, m_skills, m_vocations, m_spells, m_races, m_prompter} {
    RegisterScreens();
}

CGeneratorApp::~CGeneratorApp() = default;

void CGeneratorApp::RegisterScreens() {
    // Screens run by other screens: one m_runner.Register<Model, Dlg>() line each.
}

std::map<int, CMainMenuDlg::ScreenFactory> CGeneratorApp::ScreenFactories() {
    std::map<int, CMainMenuDlg::ScreenFactory> screens;
    // The screens of the main menu's buttons: one entry each.
    screens[CMainMenuDlg::kKSAreas] = [this](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<CKSAreaDlg>(m_context, owner);
    };
    screens[CMainMenuDlg::kSpells] = [this](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<CSpellListDlg>(m_context, owner);
    };
    screens[CMainMenuDlg::kVocations] = [this](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<CVocationDlg>(m_context, owner);
    };
    screens[CMainMenuDlg::kRaces] = [this](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<CRaceDlg>(m_context, owner);
    };
    return screens;
}

void CGeneratorApp::InitInstance() {
    m_mainMenu = std::make_unique<CMainMenuDlg>(ScreenFactories());
    QObject::connect(m_mainMenu.get(), &CMainMenuDlg::quitRequested, qApp,
                     [] { QCoreApplication::exit(0); });
    m_mainMenu->show();
}

} // namespace vantarrows
