// vantarrows-screenshots [--scale F] DATA_DIR OUT_DIR: renders every screen,
// filled from the tables in DATA_DIR, to OUT_DIR/<dialog class>.png, and the
// print preview of a generated character's sheet to OUT_DIR/CSheetPreview.png.
// It works on a copy of the tables, so the data folder is never changed.
// The screens are drawn on a 1280x800 screen, or at scale factor F on a
// screen of 1600x1000 device pixels; a screen that does not fit on it is
// named on standard error and fails the run.

#include "app/CGeneratorApp.h"
#include "app/RuntimeDir.h"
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
#include "ui/CScreenFitter.h"
#include "ui/CSheetPreview.h"
#include "ui/Latin1.h"
#include "wizard/CAttributesDlg.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <system_error>
#include <unistd.h>

namespace {

// The class name of a dialog without its namespace ("CKSAreaDlg").
QString ClassName(const QWidget& widget) {
    return QString::fromLatin1(widget.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// The offscreen platform says on every window that it cannot pass size hints
// to a window manager, which it does not have; the rest is let through.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    std::cerr << qFormatLogMessage(type, context, message).toStdString() << "\n";
}

// Whether the window, frame and all, fits the free area of its screen, and
// cannot be made smaller than that area either.
bool FitsScreen(const QWidget& widget, const QString& name) {
    const QSize room = widget.screen()->availableGeometry().size();
    const QSize size = widget.frameGeometry().size().expandedTo(widget.minimumSize());
    if (size.width() <= room.width() && size.height() <= room.height())
        return true;
    std::cerr << name.toStdString() << ": " << size.width() << "x" << size.height()
              << " does not fit the screen's " << room.width() << "x" << room.height() << "\n";
    return false;
}

// fitSize: the window takes the size its layout asks for (as when it opens),
// which has to fit the screen.
bool Save(QWidget& widget, const QString& outDir, const QString& name, bool fitSize = true) {
    auto* dialog = qobject_cast<QDialog*>(&widget);
    if (fitSize && (dialog == nullptr || !vantarrows::CScreenFitter::IsFitted(*dialog)))
        widget.adjustSize();
    if (fitSize && !FitsScreen(widget, name))
        return false;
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
            vantarrows::CSheetPainter(*pages, vantarrows::FromLatin1(summary.CharacterName())),
            m_chooser.Prompter());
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
    double scale = 1;
    int first = 1;
    if (argc == 5 && std::string(argv[1]) == "--scale") {
        const std::string text = argv[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
        if (error != std::errc() || end != text.data() + text.size() || scale < 1 || scale > 4) {
            std::cerr << "vantarrows-screenshots: --scale needs a factor from 1 to 4, not '" << text << "'\n";
            return 2;
        }
        first = 3;
    }
    if (argc != first + 2) {
        std::cerr << "usage: vantarrows-screenshots [--scale F] DATA_DIR OUT_DIR\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dataDir = fs::absolute(argv[first]);
    const QString outDir = QDir(QString::fromLocal8Bit(argv[first + 1])).absolutePath();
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

    // The offscreen platform's one screen, in device pixels.
    const fs::path screenConfig = work / "screen.json";
    {
        const bool scaled = scale != 1;
        std::ofstream config(screenConfig);
        config << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )" << (scaled ? 1600 : 1280)
               << R"(, "height": )" << (scaled ? 1000 : 800)
               << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray::fromStdString(screenConfig.string()));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    UsePrivateRuntimeDir();
    qInstallMessageHandler(QuietOffscreen);
    QApplication qt(argc, argv);
    CScreenFitter::Install();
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
