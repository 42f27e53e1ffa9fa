// vantarrows-screenshots DATA_DIR OUT_DIR: renders every screen, filled from
// the tables in DATA_DIR, to OUT_DIR/<dialog class>.png, and the print
// preview of a generated character's sheet to OUT_DIR/CSheetPreview.png.
// It works on a copy of the tables, so the data folder is never changed.

#include "app/CGeneratorApp.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CAttributesModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"
#include "screens/CSummaryModel.h"
#include "ui/CMessageBox.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CSheetPreview.h"
#include "ui/Latin1.h"
#include "wizard/CAttributesDlg.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>
#include <unistd.h>

namespace {

// The class name of a dialog without its namespace ("CKSAreaDlg").
QString ClassName(const QWidget& widget) {
    return QString::fromLatin1(widget.metaObject()->className()).section(QStringLiteral("::"), -1);
}

bool Save(QWidget& widget, const QString& outDir, const QString& name, bool fitSize = true) {
    if (fitSize)
        widget.adjustSize();
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path)) {
        std::cerr << "cannot write " << path.toStdString() << "\n";
        return false;
    }
    std::cout << path.toStdString() << "\n";
    return true;
}

// Shows each screen of a generation as the automatic chooser reaches it,
// grabs it once per dialog class, then lets the chooser play it.
class CShotRunner final : public vantarrows::CScreenRunner {
public:
    CShotRunner(const vantarrows::CQtScreenRunner& dialogs, vantarrows::CAutoChooser& chooser,
                QString outDir)
        : m_dialogs(dialogs), m_chooser(chooser), m_outDir(std::move(outDir)) {}

    bool Run(vantarrows::CScreenModel& model) override {
        const QString name = QString::fromLatin1(model.DialogName());
        if (!m_done.contains(name)) {
            if (std::unique_ptr<QDialog> dialog = m_dialogs.MakeDialog(model, *this, nullptr)) {
                dialog->show();
                m_failures += Save(*dialog, m_outDir, name) ? 0 : 1;
                dialog->hide();
                m_done.insert(name);
            }
        }
        return m_chooser.Run(model);
    }

    // The print preview of the summary's sheet, once: Qt's own preview
    // dialog, as Preview on the summary shows it.
    void TakePreview(vantarrows::CSummaryModel& summary) {
        if (m_previewTaken)
            return;
        m_previewTaken = true;
        const auto pages = summary.OnPreview();
        if (!pages) {
            std::cerr << "the sheet of the preview could not be composed\n";
            ++m_failures;
            return;
        }
        vantarrows::CSheetPreview preview(
            vantarrows::CSheetPainter(*pages, vantarrows::FromLatin1(summary.CharacterName())), m_chooser.Prompter());
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(&printer);
        preview.Prepare(dialog);
        dialog.resize(900, 1000);
        dialog.show();
        QApplication::processEvents();
        m_failures += Save(dialog, m_outDir, QStringLiteral("CSheetPreview"), false) ? 0 : 1;
        dialog.hide();
    }

    int Failures() const { return m_failures; }
    std::size_t Taken() const { return m_done.size(); }

private:
    const vantarrows::CQtScreenRunner& m_dialogs;
    vantarrows::CAutoChooser& m_chooser;
    QString m_outDir;
    // A std::set: GCC 12 with link-time optimisation warns falsely about the
    // growth code of Qt 6.4's QSet.
    std::set<QString> m_done;
    int m_failures = 0;
    bool m_previewTaken = false;
};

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

        // The generation screens, filled as in a real generation: the
        // automatic chooser plays each one once its picture is taken.
        CGeneratorDice dice(7);
        CAutoChooser chooser(dice);
        CSkill skills(chooser.Prompter(), work);
        CVoc vocations(chooser.Prompter(), work);
        CSpell spells(chooser.Prompter(), work);
        CMisc races(chooser.Prompter(), work);
        CPerson person(dice);
        CGenerationContext context{person, skills, vocations, spells, races, chooser.Prompter()};
        app.Runner().Register<CAttributesModel, CAttributesDlg>();
        CShotRunner shots(app.Runner(), chooser, outDir);
        chooser.SetNames({"Ilsabet Varn", "Corwen Ashdale"});
        chooser.SetSheetWriter([&shots](CSummaryModel& summary) { shots.TakePreview(summary); });
        // Some screens come only with some vocations (the pick-one list) or
        // with the added Steep option, which is switched on in memory only.
        races.Open();
        races.m_addedSteepOption = 1;
        vocations.Open();
        std::vector<std::string> names;
        for (const auto& entry : vocations.m_index)
            names.push_back(entry.m_name);
        constexpr std::size_t kWizardScreens = 13;
        for (std::size_t i = 0; i < names.size() && shots.Taken() < kWizardScreens; ++i) {
            chooser.FixVocation(names[i]);
            CAttributesModel attributes(context, shots);
            shots.Run(attributes);
        }
        if (shots.Taken() < kWizardScreens) {
            std::cerr << "only " << shots.Taken() << " of the " << kWizardScreens
                      << " generation screens were reached\n";
            ++failures;
        }
        failures += shots.Failures();
    }
    CMessageBox::SetScript(nullptr);
    fs::current_path(dataDir.parent_path(), ec);
    fs::remove_all(work, ec);
    return failures == 0 ? 0 : 1;
}
