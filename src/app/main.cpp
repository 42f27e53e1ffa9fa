#include "app/CCommandLine.h"
#include "app/CGeneratorApp.h"

#include <QApplication>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    using namespace vantarrows;
    const std::string program = "vantarrows";
    const CCommandLine line = CCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.m_error.empty()) {
        std::cerr << program << ": " << line.m_error << "\n" << CCommandLine::Usage(program) << "\n";
        return 2;
    }
    if (line.m_help) {
        std::cout << CCommandLine::Usage(program) << "\n"
                  << "  --seed N        roll the dice from seed N instead of the clock\n"
                  << "  --data-dir DIR  keep the table files in DIR (default: the working folder)\n";
        return 0;
    }
    if (line.m_dataDir && chdir(line.m_dataDir->c_str()) != 0) {
        std::cerr << program << ": cannot use data folder '" << *line.m_dataDir
                  << "': " << std::strerror(errno) << "\n";
        return 2;
    }

    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantarrows"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantarrows"));
    QApplication::setQuitOnLastWindowClosed(false);
    CGeneratorApp app(line.m_seed.value_or(CGeneratorDice::ClockSeed()));
    app.InitInstance();
    return QApplication::exec();
}
