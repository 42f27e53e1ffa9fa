/*
 * Goes from the command line to the event loop, settling the arguments and the choice of data
 * folder before any window exists. Bad input ends with status 2 and a message on standard error,
 * --help and --version with 0, and none of these paths needs a display, because the QApplication
 * is made later.
 */
#include "app/CCommandLine.h"
#include "app/CGeneratorApp.h"
#include "app/RuntimeDir.h"
#include "core/CDataLocation.h"

#include <QApplication>

#include <Version.h>

#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
    using namespace vantarrows;
    const std::string program = "vantarrows";
    // Parsed before the QApplication is built, which takes its own options out of argv.
    const CCommandLine line = CCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.m_error.empty()) {
        std::cerr << program << ": " << line.m_error << "\n" << CCommandLine::Usage(program) << "\n";
        return 2;
    }
    if (line.m_help) {
        std::cout << CCommandLine::Help();
        return 0;
    }
    if (line.m_version) {
        std::cout << CCommandLine::Version();
        return 0;
    }

    CDataLocation::CChoice data = CDataLocation::Choose(line.m_dataDir, CDataLocation::ProcessEnvironment());
    if (data.source == CDataLocation::ESource::None) {
        std::cerr << program << ": no data folder: give --data-dir DIR, or set HOME\n";
        return 2;
    }
    std::error_code error;
    // Only a given folder must exist already; a per-user one is made when first needed. When the
    // path exists but is no folder, error stays clear, hence the second wording.
    if (data.source == CDataLocation::ESource::Given && !std::filesystem::is_directory(data.folder, error)) {
        std::cerr << program << ": cannot use data folder '" << data.folder.string()
                  << "': " << (error ? error.message() : std::string("not a folder")) << "\n";
        return 2;
    }
    // From here on the path no longer depends on the working folder.
    data.folder = std::filesystem::absolute(data.folder, error);

    UsePrivateRuntimeDir();
    QApplication qt(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("vantarrows"));
    QApplication::setApplicationName(QStringLiteral("vantarrows"));
    QApplication::setApplicationVersion(QStringLiteral(VANTARROWS_VERSION));
    // The menu is hidden while a screen runs, so closing that screen could otherwise count as
    // closing the last window and end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    CGeneratorApp::SetUpApplication();
    // Declared after qt and so destroyed before it, as widgets must be.
    CGeneratorApp app(line.m_seed.value_or(CGeneratorDice::ClockSeed()), data);
    app.InitInstance();
    return QApplication::exec();
}
