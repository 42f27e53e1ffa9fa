// vantarrows-screenshots DATA_DIR OUT_DIR: renders every screen, filled from
// the tables in DATA_DIR, to OUT_DIR/<dialog class>.png. It works on a copy
// of the tables, so the data folder is never changed.

#include "app/CGeneratorApp.h"
#include "core/CGeneratorDice.h"
#include "screens/CScriptedPrompter.h"
#include "ui/CMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace {

// The class name of a dialog without its namespace ("CKSAreaDlg").
QString ClassName(const QWidget& widget) {
    return QString::fromLatin1(widget.metaObject()->className()).section(QStringLiteral("::"), -1);
}

bool Save(QWidget& widget, const QString& outDir, const QString& name) {
    widget.adjustSize();
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path)) {
        std::cerr << "cannot write " << path.toStdString() << "\n";
        return false;
    }
    std::cout << path.toStdString() << "\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace vantarrows;
    if (argc != 3) {
        std::cerr << "usage: vantarrows-screenshots DATA_DIR OUT_DIR\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dataDir = fs::absolute(argv[1]);
    const QString outDir = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    std::error_code ec;
    fs::create_directories(outDir.toStdString(), ec);
    const fs::path work = fs::temp_directory_path() / ("vantarrows-shots-" + std::to_string(getpid()));
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), work / entry.path().filename(), ec);
    fs::current_path(work, ec);
    if (ec) {
        std::cerr << "cannot use " << work << ": " << ec.message() << "\n";
        return 2;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    CScriptedPrompter prompter; // answers every question with Yes; no box is shown
    CMessageBox::SetScript(&prompter);
    int failures = 0;
    {
        CGeneratorApp app(7);
        app.InitInstance();
        CMainMenuDlg* menu = app.MainMenu();
        failures += Save(*menu, outDir, ClassName(*menu)) ? 0 : 1;

        // Each screen is grabbed from inside its own event loop, then closed.
        auto grabActive = [&] {
            QTimer::singleShot(0, [&] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    failures += Save(*dialog, outDir, ClassName(*dialog)) ? 0 : 1;
                    dialog->reject();
                }
            });
        };
        for (const int id : {CMainMenuDlg::kKSAreas, CMainMenuDlg::kSpells, CMainMenuDlg::kVocations,
                             CMainMenuDlg::kRaces}) {
            grabActive();
            menu->RunScreen(id);
        }
    }
    CMessageBox::SetScript(nullptr);
    fs::current_path(dataDir.parent_path(), ec);
    fs::remove_all(work, ec);
    return failures == 0 ? 0 : 1;
}
