/*
 * Holds the objects that live for the whole run and connects the main menu to the screens. The
 * constructor builds the tables, dice, character and context and registers the screens that other
 * screens run; InitInstance then makes the menu from the factories of ScreenFactories. Each
 * factory is wrapped so that the journal is stopped and the data folder made ready before its
 * screen is built. Only generating and reopening a character start the journal again.
 * SetUpApplication stands apart and needs no CGeneratorApp object.
 */
#include "app/CGeneratorApp.h"
#include "editors/CKSAreaDlg.h"
#include "editors/CSpellListDlg.h"
#include "editors/CRaceDlg.h"
#include "editors/CVocationDlg.h"
#include "screens/CAgeModel.h"
#include "screens/CAttributesModel.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CKSPickModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "wizard/CAgeDlg.h"
#include "wizard/CAttributesDlg.h"
#include "wizard/CEnhancedSteepDlg.h"
#include "wizard/CKSPickDlg.h"
#include "wizard/CPickOneDlg.h"
#include "wizard/CPointsDlg.h"
#include "screens/CDetailsModel.h"
#include "screens/CFinancesModel.h"
#include "screens/CNameModel.h"
#include "screens/CSubAreaModel.h"
#include "wizard/CDetailsDlg.h"
#include "wizard/CFinancesDlg.h"
#include "wizard/CNameDlg.h"
#include "wizard/CSubAreaDlg.h"
#include "screens/CKSSummaryModel.h"
#include "screens/CSpellPickModel.h"
#include "screens/CSummaryModel.h"
#include "wizard/CKSSummaryDlg.h"
#include "wizard/CSpellPickDlg.h"
#include "wizard/CSummaryDlg.h"
#include "ui/CScreenFitter.h"
#include "ui/print/StandardWriters.h"
#include "document/CCharacterFile.h"
#include "screens/CGenerationChain.h"
#include "screens/SheetFile.h"
#include "ui/CFileDialogs.h"
#include "ui/CSheetFolder.h"

#include <QFile>
#include <QSettings>

#include <QApplication>
#include <QIcon>

namespace vantarrows {

// Members are built in the order the class declares them, whatever the order of this list. The
// tables read m_data.folder, because data has been moved from by then; m_person needs m_dice; and
// m_context comes after everything it is given, m_journalPrompter included, which gets its value
// from its initializer in the class. Moving a declaration can break this.
CGeneratorApp::CGeneratorApp(std::uint32_t seed, CDataLocation::CChoice data)
    : m_data(std::move(data)),
      m_findStarter([] {
          // Kept as a function so that the search runs only when PrepareDataFolder needs it, and
          // so that SetStarterFinder can replace it before then.
          return CDataLocation::FindStarter(CDataLocation::ProcessEnvironment(), CDataLocation::ThisProgram());
      }),
      m_skills(m_prompter, m_data.folder), m_vocations(m_prompter, m_data.folder),
      m_spells(m_prompter, m_data.folder), m_races(m_prompter, m_data.folder), m_dice(seed), m_person(m_dice),
      m_writers(StandardWriters()),
      m_context{m_person, m_skills, m_vocations, m_spells, m_races, m_journalPrompter, &m_writers, &m_journal} {
    RegisterScreens();
}

// Called once the QApplication exists and before the first window is made, so that the icon and
// the fitting hold for all windows.
void CGeneratorApp::SetUpApplication() {
    QGuiApplication::setDesktopFileName(QStringLiteral("vantarrows"));
    // The installed theme icon where there is one, else the copy built into the program.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("vantarrows"), QIcon(QStringLiteral(":/icons/vantarrows.svg"))));
    CScreenFitter::Install();
}

// Runs before every screen of the menu, but gets past the first test at most once. A folder of
// source Given is neither looked into nor filled here.
void CGeneratorApp::PrepareDataFolder() {
    if (m_dataPrepared || m_data.source != CDataLocation::ESource::PerUser)
        return;
    // Set before the work, so a fill that fails is reported once and not tried again in this run.
    // The screen still opens after the message.
    m_dataPrepared = true;
    // FillIfEmpty makes the same test; making it here first spares the search for starter data
    // when the folder is already in use.
    if (CDataLocation::HoldsTables(m_data.folder))
        return;
    const CDataLocation::CFillResult fill = CDataLocation::FillIfEmpty(m_data.folder, m_findStarter());
    // The other two outcomes, Filled and Untouched, need no word to the user.
    if (fill.outcome == CDataLocation::EFill::NoStarter)
        m_prompter.Show("No starter data was found, so the data folder " + m_data.folder.string() +
                        " starts empty.");
    else if (fill.outcome == CDataLocation::EFill::Failed)
        m_prompter.Show("The data folder could not be filled with the starter data: " + fill.error);
}

// m_mainMenu is declared last and so destroyed first: its factories hold this and use the members
// above it.
CGeneratorApp::~CGeneratorApp() = default;

// The runner pairs each model with the dialog that shows it. CAttributesDlg and the table editors
// are absent because the menu's factories build them directly.
void CGeneratorApp::RegisterScreens() {
    // Screens run by other screens: one m_runner.Register<Model, Dlg>() line each.
    m_runner.Register<CAgeModel, CAgeDlg>();
    m_runner.Register<CKSPickModel, CKSPickDlg>();
    m_runner.Register<CPickOneModel, CPickOneDlg>();
    m_runner.Register<CEnhancedSteepModel, CEnhancedSteepDlg>();
    m_runner.Register<CPointsModel, CPointsDlg>();
    m_runner.Register<CSubAreaModel, CSubAreaDlg>();
    m_runner.Register<CDetailsModel, CDetailsDlg>();
    m_runner.Register<CFinancesModel, CFinancesDlg>();
    m_runner.Register<CNameModel, CNameDlg>();
    m_runner.Register<CKSSummaryModel, CKSSummaryDlg>();
    m_runner.Register<CSummaryModel, CSummaryDlg>();
    m_runner.Register<CSpellPickModel, CSpellPickDlg>();
}

// The keys also decide which buttons work, since the menu disables a button that has no entry
// here.
std::map<int, CMainMenuDlg::ScreenFactory> CGeneratorApp::ScreenFactories() {
    std::map<int, CMainMenuDlg::ScreenFactory> screens;
    // Every screen opens tables as it starts; the data folder is made ready first.
    // The screens of the main menu's buttons: one entry each.
    screens[CMainMenuDlg::kGenerate] = [this](QWidget* owner) -> std::unique_ptr<QDialog> {
        // A new character, and a new record of it, from the first roll.
        m_journal.Clear();
        // Recording starts before the model is made, so rolls made while it is being built are not
        // missed.
        m_journal.Begin(m_dice, {});
        return std::make_unique<CAttributesDlg>(std::make_unique<CAttributesModel>(m_context, m_runner), m_runner,
                                                owner);
    };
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
    // The screens run within the factory: there is no one screen to return.
    screens[CMainMenuDlg::kOpenCharacter] = [this](QWidget* owner) -> std::unique_ptr<QDialog> {
        OpenCharacter(owner);
        // Null tells CMainMenuDlg::RunScreen to run no dialog and just bring the menu back.
        return nullptr;
    };
    // Wraps every entry made above; one added after this loop would miss both steps. The
    // right-hand side is complete before the assignment, so the original factory has already moved
    // into the new lambda and the wrapper does not call itself.
    for (auto& [id, make] : screens)
        make = [this, make = std::move(make)](QWidget* owner) {
            // Only the screens of a character record what is done on them.
            m_journal.Stop();
            // Has to come before make, since building the screen already opens tables.
            PrepareDataFolder();
            return make(owner);
        };
    return screens;
}

void CGeneratorApp::OpenCharacter(QWidget* owner) {
    // Finds its store through the organization and application names, which main sets before this
    // object exists.
    QSettings settings;
    CSheetFolder folder(settings);
    const QString name = CFileDialogs::GetOpenFileName(
        owner, {CSaveFormat{QStringLiteral("Character"), QString::fromLatin1(CCharacterFile::kExtension)}},
        folder.StartFolder());
    if (name.isEmpty())
        return;
    // encodeName gives the name as the bytes the file system uses, so names with non-ASCII letters
    // still reach the right file.
    const std::filesystem::path file(QFile::encodeName(name).toStdString());
    CCharacterFile::CExtras extras;
    // An empty string means success, anything else is the reason. The return on a refusal comes
    // before the journal is cleared, so the earlier record stays as it was.
    const std::string refused = CCharacterFile::Load(file, m_person, extras);
    if (!refused.empty()) {
        m_prompter.Show("The character file " + PathForMessage(file) + " cannot be opened:\n" + refused + ".");
        return;
    }
    // The record goes on in a segment of this session's own, so that what
    // is rolled now (spells, a first sheet) can be checked too.
    m_journal.Clear();
    // Placed between Clear and Begin, so the file's own segments are there before this session's
    // is begun.
    m_journal.m_segments = std::move(extras.generation);
    m_journal.Begin(m_dice, {});
    CGenerationChain(m_context, m_runner).RunReopened(std::move(extras.sheetRolls));
    m_journal.Stop();
}

// The connection uses qApp, so the QApplication must exist by now. The exit(0) makes
// QApplication::exec return 0 in main, which ends the program.
void CGeneratorApp::InitInstance() {
    m_mainMenu = std::make_unique<CMainMenuDlg>(ScreenFactories());
    QObject::connect(m_mainMenu.get(), &CMainMenuDlg::quitRequested, qApp,
                     [] { QCoreApplication::exit(0); });
    m_mainMenu->show();
}

} // namespace vantarrows
