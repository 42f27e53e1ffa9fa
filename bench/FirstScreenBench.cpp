// The time from a click on the main menu's Generate to the first
// generation screen drawn, with 100,000 records in every table, beside the
// same click on the starter data. Each click goes to a main menu made anew
// for it, as the program starts with its tables unopened, on the offscreen
// platform; the time ends when the screen's window is exposed and painted.

#include "BenchGoals.h"
#include "BenchTables.h"
#include "app/CGeneratorApp.h"
#include "app/CMainMenuDlg.h"
#include "wizard/CAttributesDlg.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace vantarrows;

namespace {

constexpr std::size_t kRecords = 100000;

// Watches the program's windows during one click: stops the benchmark's
// timer when the first generation screen has been exposed and painted, and
// closes every screen shown, so that the click returns. Any other dialog
// (a message about the tables) spoils the measurement.
class CFirstScreenWatch : public QObject {
public:
    explicit CFirstScreenWatch(benchmark::State& state) : m_state(state) { qApp->installEventFilter(this); }
    ~CFirstScreenWatch() override { qApp->removeEventFilter(this); }

    bool Painted() const { return m_painted; }
    const std::string& Stray() const { return m_stray; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* screen = qobject_cast<CAttributesDlg*>(watched))
                m_screen = screen;
            else if (auto* dialog = qobject_cast<QDialog*>(watched);
                     dialog && !qobject_cast<CMainMenuDlg*>(watched)) {
                m_stray = dialog->objectName().toStdString() + " " + dialog->windowTitle().toStdString();
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::Expose && m_screen && !m_painted &&
                   watched == m_screen->windowHandle()) {
            // The window paints as it handles its exposure; the time ends after it.
            watched->event(event);
            if (!m_screen->windowHandle()->isExposed())
                return true;
            m_painted = true;
            m_state.PauseTiming();
            QMetaObject::invokeMethod(m_screen, &QDialog::reject, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

private:
    benchmark::State& m_state;
    QDialog* m_screen = nullptr;
    bool m_painted = false;
    std::string m_stray;
};

void ClickGenerate(benchmark::State& state, const std::filesystem::path& folder) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<CGeneratorApp>(7, CDataLocation::CChoice{folder, CDataLocation::ESource::Given});
        app->InitInstance();
        QApplication::processEvents();
        bool painted = false;
        std::string stray;
        {
            CFirstScreenWatch watch(state);
            state.ResumeTiming();
            app->MainMenu()->Button(CMainMenuDlg::kGenerate)->click();
            painted = watch.Painted();
            stray = watch.Stray();
        }
        if (!painted)
            state.PauseTiming();
        app.reset();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!stray.empty()) {
            state.SkipWithError(("a dialog came before the screen: " + stray).c_str());
            break;
        }
        if (!painted) {
            state.SkipWithError("the first generation screen was not painted");
            break;
        }
    }
}

void BM_FirstScreenStarterData(benchmark::State& state) {
    ClickGenerate(state, VANTARROWS_STARTER_TABLES);
}
// Processor time is the whole program's: the threads that read a large
// table count with the one that clicks.
BENCHMARK(BM_FirstScreenStarterData)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FirstScreen100kRecords(benchmark::State& state) {
    ClickGenerate(state, bench::Folders().AllTables(kRecords));
}
BENCHMARK(BM_FirstScreen100kRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();

QtMessageHandler theStandardHandler = nullptr;

// The offscreen platform's note that it keeps no size hints, once for every
// window shown, would bury the figures.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (theStandardHandler && !message.startsWith(QLatin1String("This plugin does not support")))
        theStandardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    theStandardHandler = qInstallMessageHandler(QuietOffscreenNotes);
    QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CGeneratorApp::SetUpApplication();
    using bench::CGoal;
    return bench::RunWithGoals(
        argc, argv,
        {CGoal{"first generation screen, 100,000 a table / 100 ms (wall)",
               "BM_FirstScreen100kRecords/min_time:2.000/process_time", "", 1.0, 100e-3, true},
         CGoal{"first generation screen, 100,000 a table / starter data", "BM_FirstScreen100kRecords/min_time:2.000/process_time",
               "BM_FirstScreenStarterData/process_time", 0}});
}
