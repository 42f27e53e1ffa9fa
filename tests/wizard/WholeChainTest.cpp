// One character generated in the application itself, from the main menu's
// button through every screen of the chain to the sheet written by the
// character summary, with a fixed seed for the dice and scripted file names:
// once with the mouse, once with the keyboard alone.
// The sheet is compared with a golden file; set VANTARROWS_UPDATE_GOLDEN=1 to
// write it afresh, then read it against the data below.

#include "app/CGeneratorApp.h"
#include "TestData.h"
#include "QtWidgetTesting.h"
#include "TestFiles.h"
#include "CTempDir.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "document/CCharacterFile.h"
#include "document/CVerifier.h"
#include "document/TablesFingerprint.h"
#include "rules/CPerson.h"
#include "core/CGeneratorDice.h"
#include "screens/CScriptedPrompter.h"
#include "ui/print/StandardWriters.h"
#include "ui/CFileDialogs.h"
#include "ui/CMessageBox.h"
#include "ui/ControlIds.h"
#include "ui/CRowListView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CTempDir;
using vantarrows::test::CWorkingDir;

using namespace vantarrows::test;

namespace {

namespace fs = std::filesystem;

// The check of a character file on the tables of folder, as vantarrows-gen --verify makes it.
CVerification VerifyFile(const fs::path& file, const fs::path& folder) {
    CScriptedPrompter quiet;
    // A CPerson cannot be built without dice; its values come from the file that is loaded next.
    CGeneratorDice unused(0);
    CPerson stored(unused);
    CCharacterFile::CExtras extras;
    CVerification verification;
    // An empty text means the file was loaded. Any other text goes back to the caller, which
    // prints it when the check fails.
    verification.failure = CCharacterFile::Load(file, stored, extras);
    if (!verification.failure.empty())
        return verification;
    CSkill skills(quiet, folder);
    CVoc vocations(quiet, folder);
    CSpell spells(quiet, folder);
    CMisc races(quiet, folder);
    // Read only, because the check is about the tables as they stand, and the application under
    // test is still working in the same folder.
    skills.OpenAs(ETableOpen::ReadOnly);
    vocations.OpenAs(ETableOpen::ReadOnly);
    spells.OpenAs(ETableOpen::ReadOnly);
    races.OpenAs(ETableOpen::ReadOnly);
    return VerifyCharacter(stored, extras, TablesFingerprint(folder), skills, vocations, spells, races);
}

// The number under which the character file's writer is registered, for the scripted save dialog.
// It is 0 when no writer is found for "vzc".
int CharacterFormat() {
    return static_cast<int>(StandardWriters().Find("vzc").value_or(0));
}

// One row of the skill table in MakeTables, with the fields in the order the initializers there
// use.
struct CArea {
    const char* name;
    char trait;
    const char* attribute1;
    const char* attribute2;
    int heka;
    // Non-zero for the three areas that get spells further down. Meditation generates heka but has
    // 0 here, so it has no list to fill.
    int spellList;
    const char* hekaAttribute1;
    std::vector<std::string> subAreas;
};

// The game data of this character, made through the table operations.
bool MakeTables(const fs::path& folder) {
    // Receives whatever the table classes complain about. The last line of the function turns a
    // single message into a failure, even if every call returned true.
    CScriptedPrompter quiet;
    // The files have to exist before the tables are opened. The races file starts with two zero
    // bytes, the others are empty.
    WriteBytes(folder / "skill.lst", "");
    WriteBytes(folder / "voc.lst", "");
    WriteBytes(folder / "Misc.lst", std::string(2, '\0'));
    // These table objects belong to this function and are gone before Start makes the application,
    // which then opens the stored files for itself.
    CSkill skills(quiet, folder);
    CVoc vocations(quiet, folder);
    CMisc races(quiet, folder);
    skills.Open();
    vocations.Open();
    races.Open();
    // The tests choose by row and not by name, so a new or renamed area can shift the picks and
    // with them the golden sheet. Lore's four names are what the sub-area screen has to offer.
    const std::vector<CArea> areas = {
        {"Etiquette/Social Graces", 'M', "MMCap", "", 0, 0, "", {}},
        {"Native Tongue", 'M', "MMCap", "", 0, 0, "", {}},
        {"Trade Phonecian", 'M', "MMCap", "", 0, 0, "", {}},
        {"Nature Tongue", 'M', "MRCap", "", 0, 0, "", {}},
        {"Human Language", 'M', "MRCap", "", 0, 0, "", {}},
        {"Perception(Mental)", 'M', "MRCap", "", 0, 0, "", {}},
        {"Riding", 'P', "PNCap", "PMPow", 0, 0, "", {}},
        {"Boating", 'P', "PMCap", "", 0, 0, "", {}},
        {"Perception(Physical)", 'P', "PNCap", "", 0, 0, "", {}},
        {"Dweomercraeft", 'M', "MMCap", "", 1, 1, "MM", {}},
        {"Dweomercraeft (Wards)", 'M', "MMCap", "MRCap", 1, 1, "MM", {}},
        {"Lore", 'M', "MRCap", "", 0, 0, "", {"History", "Legends", "Myths", "Heraldry"}},
        {"Climbing", 'P', "PMCap", "PNPow", 0, 0, "", {}},
        {"Priestcraeft (Dawn)", 'S', "SMCap", "", 1, 1, "S", {}},
        {"Meditation", 'S', "SMCap", "SPCap", 1, 0, "SP", {}},
    };
    for (const CArea& a : areas) {
        if (!skills.AllocatePosition())
            return false;
        // Clearing comes after the position is allocated and before the fields are set, so nothing
        // of the previous area stays in the record. The entry is added once the record is stored.
        skills.ClearFields();
        skills.m_name = a.name;
        skills.m_trait = a.trait;
        skills.m_attribute1 = a.attribute1;
        skills.m_attribute2 = a.attribute2;
        skills.m_hekaGenerating = static_cast<std::int16_t>(a.heka);
        skills.m_spellList = static_cast<std::int16_t>(a.spellList);
        skills.m_hekaAttribute1 = a.hekaAttribute1;
        for (std::size_t k = 0; k < a.subAreas.size(); ++k)
            skills.m_subAreas[k] = a.subAreas[k];
        if (!skills.Store())
            return false;
        skills.AddEntry();
    }
    // The only vocation, since both tests require a list of exactly one row. Its race has to be
    // spelled like the one race added below.
    if (!vocations.AllocatePosition())
        return false;
    vocations.ClearFields();
    vocations.m_name = "Dweomer Adept";
    vocations.m_trait = 'M';
    vocations.m_secMin = 1;
    vocations.m_secMax = 9;
    vocations.m_secStart = 4;
    vocations.m_race = "Human";
    vocations.m_ksNames[0] = "Dweomercraeft";
    vocations.m_ksSteep[0] = -10;
    vocations.m_ksNames[1] = "Lore";
    vocations.m_ksSteep[1] = 0;
    if (!vocations.Store())
        return false;
    vocations.AddEntry();

    if (!races.AllocatePosition())
        return false;
    races.ClearFields();
    races.m_name = "Human";
    // Thirteen pairs of first and last age, each starting one year after the last ended: 12 to 14,
    // 15 to 17, and so on up to 111 to 120. Age 35, for example, lies in the fifth pair, 31 to 40.
    const std::int16_t ages[26] = {12, 14, 15, 17, 18, 20, 21, 30, 31, 40, 41, 50, 51,
                                   60, 61, 70, 71, 80, 81, 90, 91, 100, 101, 110, 111, 120};
    for (std::size_t n = 0; n < 26; ++n)
        races.m_ages[n] = ages[n];
    if (!races.Store())
        return false;
    races.AddEntry();

    // Opening the spell table makes an empty list for each spell-list area.
    CSpell spells(quiet, folder);
    // This is why the spells come last: the skill loop must have stored its areas before the lists
    // can be made and then selected by name.
    spells.Open();
    // The outer braces are levels and the inner ones slots, both counted from 0. Bastion, alone on
    // the third level of the Wards list, goes to m_spells[2][0].
    const std::pair<const char*, std::vector<std::vector<std::string>>> lists[] = {
        {"Dweomercraeft",
         {{"Candlewick Spark", "Lamp of Thought", "Unseen Fingers", "Mend the Torn"},
          {"Azure Dart", "Latch of Binding", "Snarefinder"},
          {"Aegis of Force", "Quickened Stride"},
          {"Rampart of Force", "Eye Beyond the Wall"},
          {"Short Step Between"}}},
        {"Dweomercraeft (Wards)",
         {{"Ward of Salt", "Ward of Iron", "Threshold Sign"}, {"Circle of Ash", "Seal of Silence"}, {"Bastion"}}},
        {"Priestcraeft (Dawn)", {{"First Light", "Morning Hymn"}, {"Noon Blaze"}}},
    };
    for (const auto& [name, levels] : lists) {
        // Selecting makes this list the current record, so it must be filled and stored before the
        // next one is selected.
        if (!spells.SelectByName(name))
            return false;
        for (std::size_t level = 0; level < levels.size(); ++level)
            for (std::size_t slot = 0; slot < levels[level].size(); ++slot)
                spells.m_spells[level][slot] = levels[level][slot];
        if (!spells.Store())
            return false;
    }
    return quiet.m_messages.empty();
}

template <typename T>
T* Control(const QWidget* dialog, int id) {
    // A missing control is reported with the dialog's name, because many screens pass through here
    // in one run. Click, the list helpers and TabTo accept the null that follows.
    T* control = FindControlAs<T>(dialog, id);
    if (!control)
        qWarning("%s: control %d missing", qPrintable(dialog->objectName()), id);
    return control;
}

void Click(const QWidget* dialog, int id) {
    // Clicking a disabled button does nothing, so a handler can click without asking first.
    if (auto* button = Control<QPushButton>(dialog, id))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Double-clicks the first row of a list for as long as it takes them (at most limit times).
void TakeFirstRows(QListWidget* list, int limit) {
    // The state is tested again before each double-click, since a pick can empty the list or
    // disable it. The limit ends the loop if picks stop having an effect.
    for (int n = 0; list && n < limit && list->isEnabled() && list->count() > 0; ++n)
        DoubleClickRow(list, 0);
}

void Type(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The keyboard's side: every key goes to the widget that has the focus.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // focusWidget is null when no child has the focus; the key then goes to the window itself.
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

// Presses Tab (or Shift+Tab) until target has the focus; false when it never comes round.
bool TabTo(QWidget* window, QWidget* target, bool backward = false) {
    // A target that already has the focus costs no key press. A hundred presses is the limit for
    // going round, so an unreachable control ends in a warning and not in an endless loop.
    for (int n = 0; target && n < 100 && window->focusWidget() != target; ++n)
        Key(window, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
    if (!target || window->focusWidget() != target) {
        qWarning("%s: Tab never reaches %s", qPrintable(window->objectName()),
                 target ? qPrintable(target->objectName()) : "a missing control");
        return false;
    }
    return true;
}

// Space on an enabled button presses it, as a click would; a disabled one is passed over.
void Press(QWidget* window, int id) {
    auto* button = Control<QPushButton>(window, id);
    // The enabled test comes before TabTo, because Tab skips disabled buttons: the search would
    // use up its hundred presses and then warn.
    if (button && button->isEnabled() && TabTo(window, button))
        Key(window, Qt::Key_Space);
}

// Picks the first row of a list with Home and then the key, for as long as the
// list takes picks (at most limit times).
void PickFirstRows(QWidget* window, QListWidget* list, int limit, Qt::Key key) {
    // The focus is brought back to the list before each pick, as a pick may move it. Home is
    // needed again too, so that the key acts on the row that is now first.
    for (int n = 0; list && n < limit && list->isEnabled() && list->count() > 0; ++n) {
        if (!TabTo(window, list))
            return;
        Key(window, Qt::Key_Home);
        Key(window, key);
    }
}

void TypeInto(QWidget* window, QWidget* edit, const QString& text) {
    // Nothing is typed if Tab does not reach the field, so the text cannot land in another one.
    if (TabTo(window, edit))
        QTest::keyClicks(edit, text);
}

// Both tests compare with this one file; the mouse test is also the one that can rewrite it.
fs::path GoldenPath() {
    return vantarrows::test::TestDataDir() / "golden" / "whole-chain" / "expected.vz";
}

using Handlers = std::map<QString, std::function<void(QDialog&)>>;

// The application over the test's tables in a folder of its own, with a
// folder for the sheets, its messages scripted and its main menu shown.
struct CChainRun {
    // The order matters: the tables must exist and the folder must be current before the
    // application starts, and the script must be set so that messages at start-up are caught. The
    // constant seed gives both tests the same dice, without which they could not share a golden
    // file.
    [[nodiscard]] bool Start() {
        if (!MakeTables(dir.Path()))
            return false;
        fs::create_directory(sheets);
        working = std::make_unique<CWorkingDir>(dir.Path());
        CMessageBox::SetScript(&script);
        app = std::make_unique<CGeneratorApp>(20240611);
        app->InitInstance();
        menu = app->MainMenu();
        return QTest::qWaitForWindowExposed(menu);
    }

    // Destruction runs from the bottom up: the application goes first, while its script and
    // working folder still exist, and the temporary folder goes last. The path of sheets is built
    // from dir and must stay below it.
    CTempDir dir;
    fs::path sheets = dir / "sheets";
    std::unique_ptr<CWorkingDir> working;
    CScriptedPrompter script;
    std::unique_ptr<CGeneratorApp> app;
    // Owned by the application; null until Start has run.
    CMainMenuDlg* menu = nullptr;
};

// Each screen the application shows is noted in visited and played by the
// handler of its name (as handlers holds them when it shows); a screen its
// handler leaves open is cancelled.
void PlayScreens(CGeneratorApp& app, QStringList& visited, const Handlers& handlers) {
    // Both references are kept for as long as the hook is set, so the caller's list and map must
    // outlive the chain. The map is searched when a screen shows, which lets a test refill it
    // later without calling this again.
    app.Runner().m_onShow = [&visited, &handlers](QDialog& dialog) {
        visited << dialog.objectName();
        const auto it = handlers.find(dialog.objectName());
        // A screen without a handler is noted and nothing more; nothing here will close it.
        if (it == handlers.end())
            return;
        // A copy, so the screen keeps its handler even if the map changes before the timer fires.
        auto handler = it->second;
        // The hook runs before the dialog is ready for input, so the play is put off to the
        // dialog's own event loop. With the dialog as context, the timer is dropped if the dialog
        // is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog, handler] {
            if (!QTest::qWaitForWindowExposed(&dialog))
                qWarning("%s not shown", qPrintable(dialog.objectName()));
            handler(dialog);
            // Without this the modal loop would go on waiting and the test would hang; now it goes
            // on and fails in its checks.
            if (dialog.isVisible()) {
                qWarning("%s left open", qPrintable(dialog.objectName()));
                dialog.reject();
            }
        });
    };
}

} // namespace

// Each test starts its own application with the same seed and tables and has to arrive at the same
// sheet. The slots run in this order, so when the golden file is written afresh, the keyboard test
// compares with the new one.
class WholeChainTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromTheMainMenuToTheWrittenSheet();
    void withTheKeyboardAlone();
};

void WholeChainTest::fromTheMainMenuToTheWrittenSheet() {
    CChainRun run;
    QVERIFY(run.Start());
    const CTempDir& dir = run.dir;
    const fs::path& sheets = run.sheets;
    CScriptedPrompter& script = run.script;
    CGeneratorApp& app = *run.app;
    CMainMenuDlg* menu = run.menu;

    QStringList visited;
    Handlers handlers;
    // These picks fix the character. The keyboard test presses the same buttons in the same order,
    // and a change in one must be made in the other.
    handlers[QStringLiteral("CAgeDlg")] = [](QDialog& d) {
        for (int id : {434, 437, 439})
            Click(&d, id);
        Click(&d, 386);
    };
    handlers[QStringLiteral("CPickOneDlg")] = [](QDialog& d) {
        DoubleClickRow(Control<QListWidget>(&d, 244), 0);
    };
    handlers[QStringLiteral("CKSPickDlg")] = [](QDialog& d) {
        for (int id : {435, 436, 437})
            TakeFirstRows(Control<QListWidget>(&d, id), 20);
        Click(&d, 1);
    };
    handlers[QStringLiteral("CPointsDlg")] = [](QDialog& d) {
        auto* points = Control<QLabel>(&d, 443);
        // The label is read again after each double-click, so this stops when the points are
        // spent, however many the dice gave. A hundred is the limit.
        for (int n = 0; n < 100 && points && points->text() != QStringLiteral("0"); ++n)
            DoubleClickRow(Control<QListWidget>(&d, 440), 0);
        Click(&d, 1);
    };
    handlers[QStringLiteral("CSubAreaDlg")] = [](QDialog& d) {
        // The same dialog serves one area after another: button 1 goes on to the next, or closes
        // it after the last. Hence the visibility test before each round.
        for (int area = 0; area < 10 && d.isVisible(); ++area) {
            TakeFirstRows(Control<QListWidget>(&d, 448), 16);
            Click(&d, 1);
        }
    };
    handlers[QStringLiteral("CDetailsDlg")] = [](QDialog& d) { Click(&d, 1); };
    handlers[QStringLiteral("CFinancesDlg")] = [](QDialog& d) { Click(&d, 1); };
    handlers[QStringLiteral("CNameDlg")] = [](QDialog& d) {
        Type(Control<QLineEdit>(&d, 476), QStringLiteral("Ysolde of the Marches"));
        Click(&d, 486);
    };
    handlers[QStringLiteral("CKSSummaryDlg")] = [](QDialog& d) { Click(&d, 1); };
    handlers[QStringLiteral("CSpellPickDlg")] = [](QDialog& d) {
        // As with the sub-areas, button 1 moves on to the next list until the dialog closes.
        for (int list = 0; list < 10 && d.isVisible(); ++list) {
            Click(&d, 513);
            Click(&d, 1);
        }
    };
    handlers[QStringLiteral("CSummaryDlg")] = [&](QDialog& d) {
        Type(Control<QLineEdit>(&d, 496), QStringLiteral("Tall"));
        Type(Control<QLineEdit>(&d, 500), QStringLiteral("Black, braided"));
        Type(Control<QLineEdit>(&d, 510), QStringLiteral("Midwinter"));
        Type(Control<QPlainTextEdit>(&d, 516), QStringLiteral("Never twice."));
        // Opens the spell screen, which is played and closed before this returns. It has to come
        // before the saves, or the sheet would be written without the spells picked there.
        Click(&d, 505);
        // The name is for the next file dialog, so it is set just before each save. It has no
        // ending here, yet the sheet is read back below as ysolde.vz: the format supplies the
        // ending.
        CFileDialogs::SetNextFileName(QString::fromStdString((sheets / "ysolde").string()));
        Click(&d, 504);
        // A second save of the same character, to show that writing a sheet leaves the character
        // as it was.
        CFileDialogs::SetNextFileName(QString::fromStdString((sheets / "again.vz").string()));
        Click(&d, 504);
        // The same bare name again, but with the character format, which gives ysolde.vzc beside
        // ysolde.vz.
        CFileDialogs::SetNextFileName(QString::fromStdString((sheets / "ysolde").string()), CharacterFormat());
        Click(&d, 504);
        Click(&d, 2);
    };

    // Has to be in place before the menu's button is clicked, since that click runs the whole
    // chain.
    PlayScreens(app, visited, handlers);

    // The attributes screen has no handler in the map; it is found as the active modal widget once
    // its event loop runs.
    QTimer::singleShot(0, menu, [] {
        QWidget* attributes = QApplication::activeModalWidget();
        QVERIFY(attributes);
        QVERIFY(QTest::qWaitForWindowExposed(attributes));
        auto* vocations = Control<CRowListView>(attributes, 369);
        // The row is checked before it is used below, so index 0 is known to exist.
        QVERIFY(vocations && vocations->Count() == 1);
        // An item view takes mouse events on its viewport, so the click goes there, at the middle
        // of the row's rectangle.
        QTest::mouseClick(vocations->viewport(), Qt::LeftButton, {},
                          vocations->visualRect(vocations->model()->index(0, 0)).center());
        Click(attributes, 386);
    });
    QTest::mouseClick(menu->Button(CMainMenuDlg::kGenerate), Qt::LeftButton);
    // The boxes hold a plain pointer to the run's script, so it is cleared as soon as the chain is
    // over.
    CMessageBox::SetScript(nullptr);

    // Every screen of the chain ran; screens with nothing to do never showed.
    QVERIFY2(visited.contains(QStringLiteral("CNameDlg")), qPrintable(visited.join(QLatin1Char(' '))));
    // Compares from the name screen on, as the earlier screens depend on the dice and the data.
    // The check before this one makes sure indexOf finds something. The spell screen comes last
    // because it is opened from the summary.
    QCOMPARE(visited.mid(visited.indexOf(QStringLiteral("CNameDlg"))),
             (QStringList{QStringLiteral("CNameDlg"), QStringLiteral("CKSSummaryDlg"), QStringLiteral("CSummaryDlg"),
                          QStringLiteral("CSpellPickDlg")}));
    // Printed before the check, so a failure shows which messages came up.
    for (const auto& m : script.m_messages)
        qWarning("message: %s [%s]", m.text.c_str(), m.caption.c_str());
    QVERIFY(script.m_messages.empty());

    // The chain ended: the character is reset and the main menu is back.
    QVERIFY(menu->isVisible());
    QVERIFY(app.Person().m_name.empty());
    QVERIFY(app.Person().m_spellBook.empty());

    const std::string sheet = ReadBytes(sheets / "ysolde.vz");
    // Stops here if no sheet was written, before an empty one could replace the golden file.
    QVERIFY(!sheet.empty());
    QCOMPARE(ReadBytes(sheets / "again.vz"), sheet);
    // Being set is enough, whatever the value. The comparison further down then reads back what
    // was just written.
    if (std::getenv("VANTARROWS_UPDATE_GOLDEN") != nullptr) {
        fs::create_directories(GoldenPath().parent_path());
        WriteBytes(GoldenPath(), sheet);
    }
    QCOMPARE(sheet, ReadBytes(GoldenPath()));

    // The character file of it verifies on the tables it was made with.
    const CVerification verified = VerifyFile(sheets / "ysolde.vzc", dir.Path());
    QVERIFY2(verified.verified, verified.failure.c_str());

    // Reopened from the main menu, it shows both summaries as at the end of
    // the generation, and writes the same sheet again.
    QStringList ksRows;
    QString height;
    // Starts true, the opposite of what is expected, so the check also fails if the summary's
    // handler did not run. The empty rows and height serve the same end.
    bool spellsEnabled = true;
    // The hook still refers to this map, so the handlers of the generation are gone for the
    // reopened character and just two screens get new ones.
    handlers.clear();
    handlers[QStringLiteral("CKSSummaryDlg")] = [&](QDialog& d) {
        auto* mental = Control<QListWidget>(&d, 435);
        // The texts are copied out now, as the list goes away with its dialog.
        for (int row = 0; mental && row < mental->count(); ++row)
            ksRows << mental->item(row)->text();
        Click(&d, 1);
    };
    handlers[QStringLiteral("CSummaryDlg")] = [&](QDialog& d) {
        height = Control<QLineEdit>(&d, 496)->text();
        spellsEnabled = Control<QPushButton>(&d, 505)->isEnabled();
        CFileDialogs::SetNextFileName(QString::fromStdString((sheets / "reopened.vz").string()));
        Click(&d, 504);
        CFileDialogs::SetNextFileName(QString::fromStdString((sheets / "reopened.vzc").string()), CharacterFormat());
        Click(&d, 504);
        Click(&d, 2);
    };
    visited.clear();
    // Set again because it was cleared after the first chain. Its list is still empty, as checked
    // above, so a message found later comes from the reopening.
    CMessageBox::SetScript(&script);
    CFileDialogs::SetNextOpenFileName(QString::fromStdString((sheets / "ysolde.vzc").string()));
    QTest::mouseClick(menu->Button(CMainMenuDlg::kOpenCharacter), Qt::LeftButton);
    CMessageBox::SetScript(nullptr);
    QCOMPARE(visited, (QStringList{QStringLiteral("CKSSummaryDlg"), QStringLiteral("CSummaryDlg")}));
    QVERIFY(script.m_messages.empty());
    QVERIFY(menu->isVisible());
    QVERIFY(!ksRows.isEmpty());
    QCOMPARE(height, QStringLiteral("Tall"));
    QVERIFY(!spellsEnabled);
    // The character file therefore carries all that the sheet prints, since a sheet made from it
    // matches byte for byte.
    QCOMPARE(ReadBytes(sheets / "reopened.vz"), sheet);
    const CVerification again = VerifyFile(sheets / "reopened.vzc", dir.Path());
    QVERIFY2(again.verified, again.failure.c_str());
}

// The same character as above, from the same dice and the same picks, made
// with key events only: Tab to each control, Space on buttons, Home and then
// Enter or Space on list rows.
void WholeChainTest::withTheKeyboardAlone() {
    CChainRun run;
    QVERIFY(run.Start());
    const fs::path& sheets = run.sheets;
    CScriptedPrompter& script = run.script;
    CGeneratorApp& app = *run.app;
    CMainMenuDlg* menu = run.menu;

    QStringList visited;
    Handlers handlers;
    handlers[QStringLiteral("CAgeDlg")] = [](QDialog& d) {
        // Button 386 closes the screen, so it must stay last in the list.
        for (int id : {434, 437, 439, 386})
            Press(&d, id);
    };
    handlers[QStringLiteral("CPickOneDlg")] = [](QDialog& d) {
        PickFirstRows(&d, Control<QListWidget>(&d, 244), 1, Qt::Key_Return);
    };
    handlers[QStringLiteral("CKSPickDlg")] = [](QDialog& d) {
        // The middle list is picked with Space and the other two with Return, so both keys are
        // tried on this screen.
        for (int id : {435, 436, 437})
            PickFirstRows(&d, Control<QListWidget>(&d, id), 20, id == 436 ? Qt::Key_Space : Qt::Key_Return);
        Press(&d, 1);
    };
    handlers[QStringLiteral("CPointsDlg")] = [](QDialog& d) {
        auto* points = Control<QLabel>(&d, 443);
        for (int n = 0; n < 100 && points && points->text() != QStringLiteral("0"); ++n)
            PickFirstRows(&d, Control<QListWidget>(&d, 440), 1, n % 2 ? Qt::Key_Space : Qt::Key_Enter);
        Press(&d, 1);
    };
    handlers[QStringLiteral("CSubAreaDlg")] = [](QDialog& d) {
        for (int area = 0; area < 10 && d.isVisible(); ++area) {
            PickFirstRows(&d, Control<QListWidget>(&d, 448), 16, Qt::Key_Return);
            Press(&d, 1);
        }
    };
    handlers[QStringLiteral("CDetailsDlg")] = [](QDialog& d) { Press(&d, 1); };
    handlers[QStringLiteral("CFinancesDlg")] = [](QDialog& d) { Press(&d, 1); };
    handlers[QStringLiteral("CNameDlg")] = [](QDialog& d) {
        TypeInto(&d, Control<QLineEdit>(&d, 476), QStringLiteral("Ysolde of the Marches"));
        Press(&d, 486);
    };
    handlers[QStringLiteral("CKSSummaryDlg")] = [](QDialog& d) { Press(&d, 1); };
    handlers[QStringLiteral("CSpellPickDlg")] = [](QDialog& d) {
        for (int list = 0; list < 10 && d.isVisible(); ++list) {
            Press(&d, 513);
            Press(&d, 1);
        }
    };
    handlers[QStringLiteral("CSummaryDlg")] = [&](QDialog& d) {
        TypeInto(&d, Control<QLineEdit>(&d, 496), QStringLiteral("Tall"));
        TypeInto(&d, Control<QLineEdit>(&d, 500), QStringLiteral("Black, braided"));
        TypeInto(&d, Control<QLineEdit>(&d, 510), QStringLiteral("Midwinter"));
        TypeInto(&d, Control<QPlainTextEdit>(&d, 516), QStringLiteral("Never twice."));
        // As with the mouse, the spells come before the save. One sheet is enough here, since the
        // other saves are covered by the mouse test.
        Press(&d, 505);
        CFileDialogs::SetNextFileName(QString::fromStdString((sheets / "ysolde").string()));
        Press(&d, 504);
        Press(&d, 2);
    };

    PlayScreens(app, visited, handlers);

    // A failing QVERIFY inside the timer leaves the lambda and not the test, so this flag tells
    // the test that the row really was selected.
    bool attributesDone = false;
    QTimer::singleShot(0, menu, [&attributesDone] {
        QWidget* attributes = QApplication::activeModalWidget();
        QVERIFY(attributes);
        QVERIFY(QTest::qWaitForWindowExposed(attributes));
        auto* vocations = Control<CRowListView>(attributes, 369);
        QVERIFY(vocations && vocations->Count() == 1);
        QVERIFY(TabTo(attributes, vocations));
        // Home makes row 0 current and Space selects it; the comparison below confirms the
        // selection before the test moves on.
        Key(attributes, Qt::Key_Home);
        Key(attributes, Qt::Key_Space);
        QCOMPARE(vocations->SelectedRow(), 0);
        // Set before the last key, because that Space runs the rest of the chain and does not
        // return until it is over.
        attributesDone = true;
        // Forward, Tab would pass the SEC field, whose losing the focus fills
        // the vocation list afresh: the buttons come first backward.
        QVERIFY(TabTo(attributes, Control<QPushButton>(attributes, 386), true));
        Key(attributes, Qt::Key_Space);
    });
    // The menu button is reached by Tab as well. The Space after it blocks like the mouse click
    // does, so the timer above had to be queued first.
    QVERIFY(TabTo(menu, menu->Button(CMainMenuDlg::kGenerate)));
    Key(menu, Qt::Key_Space);
    CMessageBox::SetScript(nullptr);
    QVERIFY(attributesDone);

    QVERIFY2(visited.contains(QStringLiteral("CNameDlg")), qPrintable(visited.join(QLatin1Char(' '))));
    QCOMPARE(visited.mid(visited.indexOf(QStringLiteral("CNameDlg"))),
             (QStringList{QStringLiteral("CNameDlg"), QStringLiteral("CKSSummaryDlg"), QStringLiteral("CSummaryDlg"),
                          QStringLiteral("CSpellPickDlg")}));
    for (const auto& m : script.m_messages)
        qWarning("message: %s [%s]", m.text.c_str(), m.caption.c_str());
    QVERIFY(script.m_messages.empty());
    QVERIFY(menu->isVisible());
    // The same bytes as the mouse test's sheet mean that the keys made the same picks and used the
    // dice in the same order.
    QCOMPARE(ReadBytes(sheets / "ysolde.vz"), ReadBytes(GoldenPath()));
}

QTEST_MAIN(WholeChainTest)
#include "WholeChainTest.moc"
