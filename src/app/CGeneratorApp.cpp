#include "app/CGeneratorApp.h"

#include <QApplication>

namespace vantarrows {

CGeneratorApp::CGeneratorApp(std::uint32_t seed) : m_dice(seed), m_person(m_dice) {}

CGeneratorApp::~CGeneratorApp() = default;

std::map<int, CMainMenuDlg::ScreenFactory> CGeneratorApp::ScreenFactories() {
    return {};
}

void CGeneratorApp::InitInstance() {
    m_mainMenu = std::make_unique<CMainMenuDlg>(ScreenFactories());
    QObject::connect(m_mainMenu.get(), &CMainMenuDlg::quitRequested, qApp,
                     [] { QCoreApplication::exit(0); });
    m_mainMenu->show();
}

} // namespace vantarrows
