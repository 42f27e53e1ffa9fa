/*
 * Drives the K/S area editor as a user would, through clicks, keys and focus, and finds each
 * widget by its control id. Most tests build a CEditor, which writes a small skill.lst to a
 * temporary folder, opens the tables on it and shows the dialog. Results are checked in three
 * places: the widgets, the dialog's model, and the file, which is read again from disk. Message
 * boxes go to a script that records their texts and answers their questions. That script is set
 * globally on CMessageBox, so it has to be cleared before it goes out of scope. The last test runs
 * the whole application on a copy of the starter data.
 */
#include "editors/CKSAreaDlg.h"
#include "QtWidgetTesting.h"
#include "ui/CRowListView.h"

#include "EditorTables.h"
#include "app/CGeneratorApp.h"
#include "screens/CScriptedPrompter.h"
#include "ui/CMessageBox.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// One K/S area editor over a small skill.lst, with every message box scripted.
struct CEditor {
    // The order counts: the file must exist before the tables open it, the script must be set
    // before anything can raise a message box, and the dialog works on the context of the tables.
    explicit CEditor(const std::vector<KSRecord>& records) {
        WriteSkillFile(dir.Path(), records);
        CMessageBox::SetScript(&script);
        tables = std::make_unique<CEditorTables>(boxes, boxes, dir.Path());
        dialog = std::make_unique<CKSAreaDlg>(tables->context);
        dialog->show();
    }
    // CMessageBox holds only a pointer to the script member, so it is cleared here, before the
    // members are destroyed.
    ~CEditor() { CMessageBox::SetScript(nullptr); }

    template <typename T>
    T* Control(int id) const {
        // qFatal ends the program, so callers can use the result without a null check. A wrong id
        // or a wrong widget type stops the run with the id in the message.
        auto* control = FindControlAs<T>(dialog.get(), id);
        if (!control)
            qFatal("control %d missing", id);
        return control;
    }
    QLineEdit* Edit(int id) const { return Control<QLineEdit>(id); }
    QString Name() const { return Edit(CKSAreaDlg::kNameEdit)->text(); }
    void Click(int id) const { Control<QPushButton>(id)->click(); }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& m : script.m_messages)
            texts << QString::fromStdString(m.text);
        return texts;
    }
    // Reads skill.lst anew on each call, so it sees what is on disk and not what the dialog's
    // tables hold in memory. It has a reporter of its own, which keeps any message from the reload
    // out of Messages().
    CStoredSkill Stored(const std::string& name) {
        CReloadedSkills reloaded(reloadReporter, dir.Path());
        return reloaded.Find(name);
    }

    // Destroyed from the bottom up: the dialog goes before the tables whose context it uses, the
    // tables before the message boxes, and the folder last.
    CTempDir dir;
    CScriptedPrompter script;
    CScriptedPrompter reloadReporter;
    CMessageBox boxes;
    std::unique_ptr<CEditorTables> tables;
    std::unique_ptr<CKSAreaDlg> dialog;
};

// The records stand in the file as Bow, Axe, club, while the screen shows Axe, Bow, club. Axe is
// therefore the first area shown but the second record, at offset 755. Axe leaves its trait and
// first attribute to the defaults of KSRecord, which the screen shows as M and MMCap.
const std::vector<KSRecord> kAreas = {
    {.name = "Bow", .trait = 'P', .attribute1 = "PNSpd", .subAreas = {"Long", "Short"}},
    {.name = "Axe", .subAreas = {"Chopping"}},
    {.name = "club", .trait = 'S'}};

} // namespace

class CKSAreaDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsCarryTheirIdsLabelsAndItems();
    void subAreasStandInTwoColumnsOfEight();
    void browsingWithButtonsAndMnemonics();
    void editedRecordIsSavedAsShown();
    void textFieldsTakeOnly39StorableCharacters();
    void addNewThenSaveMakesANewRecord();
    void deleteAsksAndShowsTheNextRecord();
    // Qt Test calls the slot ending in _data first, to fill the table of rows, and then runs the
    // slot of the same name once for each row.
    void mainMenuAndEscapeEndWithoutWriting_data();
    void mainMenuAndEscapeEndWithoutWriting();
    void opensFromTheMainMenuOnTheStarterData();
};

// The ids are written out as numbers, so an id that changes in the dialog makes the test fail
// instead of being followed silently.
void CKSAreaDlgTest::controlsCarryTheirIdsLabelsAndItems() {
    CEditor e(kAreas);
    QCOMPARE(e.dialog->windowTitle(), QStringLiteral("Vantarrows: K/S Areas"));
    const std::pair<int, const char*> buttons[] = {{149, "&Next"},        {150, "&Prev"},
                                                   {147, "&Add New K/S"}, {148, "&Delete K/S"},
                                                   {165, "&Save KS"},     {164, "Main Menu"}};
    for (const auto& [id, label] : buttons)
        QCOMPARE(e.Control<QPushButton>(id)->text(), QString::fromLatin1(label));
    // The default button is the one that Enter presses, so here Enter leaves the screen and does
    // not save.
    QVERIFY(e.Control<QPushButton>(164)->isDefault());
    QCOMPARE(e.Control<QCheckBox>(142)->text(), QStringLiteral("Heka-Generating"));
    QCOMPARE(e.Control<QCheckBox>(146)->text(), QStringLiteral("Spell List"));
    QCOMPARE(e.Control<QCheckBox>(143)->text(), QStringLiteral("Cross-Studies"));
    QCOMPARE(e.Control<QRadioButton>(126)->text(), QStringLiteral("M"));
    QCOMPARE(e.Control<QRadioButton>(127)->text(), QStringLiteral("P"));
    QCOMPARE(e.Control<QRadioButton>(128)->text(), QStringLiteral("S"));
    QCOMPARE(e.Control<CRowListView>(125)->objectName(), QStringLiteral("crossStudyList"));

    QStringList labels;
    for (const QLabel* label : e.dialog->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Skill Name")));
    QVERIFY(labels.contains(QStringLiteral("Attribute(s)")));
    QStringList boxes;
    for (const QGroupBox* box : e.dialog->findChildren<QGroupBox*>())
        boxes << box->title();
    QVERIFY(boxes.contains(QStringLiteral("Sub-Areas")));
    QVERIFY(boxes.contains(QStringLiteral("Trait")));

    // Box 123 must hold an attribute, so it has no blank entry. Boxes 129 and 131 put a blank in
    // front, which shifts their rows by one: MMCap is row 0 in 123 and row 1 in the other two.
    const QStringList attributes = Items(e.Control<QComboBox>(123));
    QCOMPARE(attributes.size(), 18);
    QCOMPARE(attributes.front(), QStringLiteral("MMCap"));
    QCOMPARE(Items(e.Control<QComboBox>(129)), QStringList{QString()} + attributes);
    QCOMPARE(Items(e.Control<QComboBox>(131)), QStringList{QString()} + attributes);
    // A blank and 27 names. A group stands before its members, so M comes before MM, and MM before
    // MMCap, MMPow and MMSpd.
    const QStringList heka = Items(e.Control<QComboBox>(130));
    QCOMPARE(heka.size(), 28);
    QCOMPARE(heka.mid(0, 7), (QStringList{QString(), QStringLiteral("M"), QStringLiteral("MM"), QStringLiteral("MMCap"),
                                          QStringLiteral("MMPow"), QStringLiteral("MMSpd"), QStringLiteral("MR")}));

    // The first area in name order, shown with its controls' states.
    QCOMPARE(e.Name(), QStringLiteral("Axe"));
    QCOMPARE(e.Edit(153)->text(), QStringLiteral("Chopping"));
    QVERIFY(e.Control<QRadioButton>(126)->isChecked());
    QCOMPARE(e.Control<QComboBox>(123)->currentText(), QStringLiteral("MMCap"));
    // Axe has neither Heka nor cross-studies, so the controls that depend on those check boxes are
    // disabled. The cross-study list is filled all the same.
    QVERIFY(!e.Control<QComboBox>(130)->isEnabled());
    QVERIFY(!e.Control<QComboBox>(131)->isEnabled());
    QVERIFY(!e.Control<CRowListView>(125)->isEnabled());
    QCOMPARE(Rows(e.Control<CRowListView>(125)),
             (QStringList{QStringLiteral("Axe"), QStringLiteral("Bow"), QStringLiteral("club")}));
    QVERIFY(e.script.m_messages.empty());
}

void CKSAreaDlgTest::subAreasStandInTwoColumnsOfEight() {
    CEditor e(kAreas);
    // Positions mean something only once the layout has run, so the test waits until the window is
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(e.dialog.get()));
    const auto& ids = CKSAreaDlg::kSubAreaIds;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        QLineEdit* edit = e.Edit(ids[k]);
        QCOMPARE(edit->maxLength(), 39);
        // Fields 0 and 8 head the two columns and have no field above them. Every other field is
        // compared with the one before it, for example field 9 with field 8.
        if (k % 8 != 0) {
            QLineEdit* above = e.Edit(ids[k - 1]);
            QCOMPARE(edit->x(), above->x());
            QVERIFY(edit->y() > above->y());
        }
    }
    // Field 158 heads the second column: level with 153, and to the right of it by more than half
    // that field's width.
    QVERIFY(e.Edit(158)->x() > e.Edit(153)->x() + e.Edit(153)->width() / 2);
    QCOMPARE(e.Edit(158)->y(), e.Edit(153)->y());
    // The name, the sub-areas and the Heka box stand left of the buttons.
    const auto x = [&](QWidget* w) { return w->mapTo(e.dialog.get(), QPoint()).x(); };
    // These widgets need not share a parent, so their positions are compared in the dialog's
    // coordinates.
    QVERIFY(x(e.Control<QPushButton>(149)) > x(e.Control<QComboBox>(130)));
    QVERIFY(x(e.Control<QComboBox>(130)) > x(e.Edit(158)));
    QVERIFY(x(e.Control<CRowListView>(125)) > x(e.Edit(158)));
}

void CKSAreaDlgTest::browsingWithButtonsAndMnemonics() {
    CEditor e(kAreas);
    // Shortcuts are delivered only to the active window, so the mnemonics below would be lost
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    e.Click(CKSAreaDlg::kNext);
    // Taken while Bow is shown. The first Alt+N moves to club and adds one. The second finds no
    // further area and shows club again, adding another. The name is the same before and after
    // that second key, so only the counter tells that it was handled.
    const unsigned shownBefore = e.dialog->Model().TextsShown();
    QCOMPARE(e.Name(), QStringLiteral("Bow"));
    QCOMPARE(e.Edit(154)->text(), QStringLiteral("Short"));
    QVERIFY(e.Control<QRadioButton>(127)->isChecked());
    QCOMPARE(e.Control<QComboBox>(123)->currentText(), QStringLiteral("PNSpd"));
    // A mnemonic clicks its button as a shortcut does, a moment later.
    QTest::keyClick(e.dialog.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(e.Name(), QStringLiteral("club"));
    QTest::keyClick(e.dialog.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(e.dialog->Model().TextsShown(), shownBefore + 2);
    QCOMPARE(e.Name(), QStringLiteral("club"));
    // Typing is dropped by moving on, with no question.
    e.Edit(153)->setFocus();
    // Typed into club's empty first sub-area. Moving back to Bow must fill the field from the
    // table, giving "Long".
    QTest::keyClicks(e.Edit(153), QStringLiteral("typed"));
    QTest::keyClick(e.dialog.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(e.Name(), QStringLiteral("Bow"));
    QCOMPARE(e.Edit(153)->text(), QStringLiteral("Long"));
    QVERIFY(e.script.m_messages.empty());
}

void CKSAreaDlgTest::editedRecordIsSavedAsShown() {
    CEditor e(kAreas);
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    QLineEdit* name = e.Edit(CKSAreaDlg::kNameEdit);
    name->setFocus();
    // With the old name selected, the first key replaces it. Without this the new text would be
    // added to "Axe".
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Axe Throwing"));
    QTest::keyClicks(e.Edit(158), QStringLiteral("Hatchet"));
    QTest::mouseClick(e.Control<QRadioButton>(128), Qt::LeftButton);

    auto* attribute2 = e.Control<QComboBox>(129);
    attribute2->setFocus();
    QCOMPARE(attribute2->currentText(), QString()); // Axe's second attribute is empty
    QTest::keyClick(attribute2, Qt::Key_Down);     // "MMCap"
    QTest::keyClick(attribute2, Qt::Key_Down);     // "MMPow"
    QCOMPARE(attribute2->currentText(), QStringLiteral("MMPow"));
    // Row 2 because of the blank in front: "" is 0, MMCap is 1 and MMPow is 2.
    QCOMPARE(e.dialog->Model().Attribute2(), 2);

    auto* heka = e.Control<QCheckBox>(142);
    auto* heka1 = e.Control<QComboBox>(130);
    auto* heka2 = e.Control<QComboBox>(131);
    // The Heka controls open one after another: the check box enables the first attribute, and the
    // second stays disabled until the first has a choice.
    QTest::mouseClick(heka, Qt::LeftButton);
    QVERIFY(heka->isChecked());
    QVERIFY(heka1->isEnabled());
    QVERIFY(!heka2->isEnabled());
    heka1->setFocus();
    // This box starts with no row chosen at all, unlike the second attribute above, so the first
    // Down only reaches the blank row.
    QTest::keyClick(heka1, Qt::Key_Down); // ""
    QTest::keyClick(heka1, Qt::Key_Down); // "M"
    QVERIFY(heka2->isEnabled());
    heka2->setFocus();
    // As with the first Heka box, one key reaches the blank and the next the first name. This list
    // holds attributes only, so that name is MMCap and not M.
    QTest::keyClick(heka2, Qt::Key_Down);
    QTest::keyClick(heka2, Qt::Key_Down); // "MMCap"

    QTest::mouseClick(e.Control<QCheckBox>(146), Qt::LeftButton);
    QVERIFY(e.Control<QCheckBox>(146)->isChecked());

    auto* cross = e.Control<QCheckBox>(143);
    auto* list = e.Control<CRowListView>(125);
    QTest::mouseClick(cross, Qt::LeftButton);
    QVERIFY(cross->isChecked());
    QVERIFY(list->isEnabled());
    // Moving the focus into the list chooses nothing; a click does.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(e.dialog->Model().CrossStudyRow(), -1);
    // Row 1 is Bow in the order Axe, Bow, club. The click goes to the viewport, since that is the
    // widget in a Qt item view that receives the mouse.
    const QRect bowRow = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bowRow.center());
    QCOMPARE(e.dialog->Model().CrossStudyRow(), 1);

    // The answer has to be queued first, because the question is asked in the middle of the save.
    e.script.AddAnswer(true);
    QTest::keyClick(e.dialog.get(), Qt::Key_S, Qt::AltModifier);
    // The mnemonic is handled a little after the key, so this polls until the question has been
    // asked. The record is read from disk only after that.
    QTRY_COMPARE(e.Messages(), QStringList{QStringLiteral("Are you sure you want to save this KS")});

    const auto stored = e.Stored("Axe Throwing");
    QVERIFY(stored.found);
    // Still the second slot of 755 bytes: a renamed area is written over its old record and not
    // added at the end.
    QCOMPARE(stored.position, 755);
    QCOMPARE(stored.trait, 'S');
    QCOMPARE(stored.attribute1, std::string("MMCap"));
    QCOMPARE(stored.attribute2, std::string("MMPow"));
    QCOMPARE(stored.hekaGenerating, 1);
    QCOMPARE(stored.hekaAttribute1, std::string("M"));
    QCOMPARE(stored.hekaAttribute2, std::string("MMCap"));
    QCOMPARE(stored.spellList, 1);
    QCOMPARE(stored.crossStudies, 1);
    QCOMPARE(stored.crossStudy, std::string("Bow"));
    QCOMPARE(stored.subAreas[0], std::string("Chopping"));
    // Typed after a gap, the sub-area moves up to the first empty field, on screen too.
    QCOMPARE(stored.subAreas[1], std::string("Hatchet"));
    QCOMPARE(stored.subAreas[8], std::string());
    QCOMPARE(e.Edit(154)->text(), QStringLiteral("Hatchet"));
    QCOMPARE(e.Edit(158)->text(), QString());
    QVERIFY(!e.Stored("Axe").found);
    // The renamed area moved in the cross-study list, which kept its choice.
    QCOMPARE(Rows(list), (QStringList{QStringLiteral("Axe Throwing"), QStringLiteral("Bow"), QStringLiteral("club")}));
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list->selectionModel()->selectedIndexes().front().data().toString(), QStringLiteral("Bow"));
    // Unchecking Cross-Studies removes the choice.
    QTest::mouseClick(cross, Qt::LeftButton);
    QVERIFY(!list->isEnabled());
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
}

void CKSAreaDlgTest::textFieldsTakeOnly39StorableCharacters() {
    CEditor e(kAreas);
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    QLineEdit* name = e.Edit(CKSAreaDlg::kNameEdit);
    name->setFocus();
    name->selectAll();
    // Of the 45 characters typed, the field keeps the first 39 and drops the other six.
    QTest::keyClicks(name, QString(45, QLatin1Char('x')));
    QCOMPARE(name->text(), QString(39, QLatin1Char('x')));
    QLineEdit* subArea = e.Edit(141);
    subArea->setFocus();
    TypeText(subArea, QStringLiteral("Caf\u00e9 \u20ac1"));
    QCOMPARE(subArea->text(), QStringLiteral("Caf\u00e9 1"));
    e.script.AddAnswer(true);
    e.Click(CKSAreaDlg::kSave);
    const auto stored = e.Stored(std::string(39, 'x'));
    QVERIFY(stored.found);
    // The accented e takes a single byte, 0xE9, in the file.
    QCOMPARE(stored.subAreas[1], std::string("Caf\xe9 1")); // after "Chopping", the gap closed
}

void CKSAreaDlgTest::addNewThenSaveMakesANewRecord() {
    // The empty record in the middle is a free slot between Axe at offset 0 and Bow at 1510.
    CEditor e({{.name = "Axe"}, {}, {.name = "Bow"}});
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    e.Click(CKSAreaDlg::kAddNew);
    QCOMPARE(e.Name(), QString());
    QCOMPARE(QApplication::focusWidget(), e.Edit(CKSAreaDlg::kNameEdit));
    QVERIFY(e.Control<QRadioButton>(126)->isChecked());
    QTest::keyClicks(e.Edit(CKSAreaDlg::kNameEdit), QStringLiteral("Adze"));
    e.Click(CKSAreaDlg::kSave);
    QCOMPARE(e.Stored("Adze").position, 755); // the blank slot
    // Still three records of 755 bytes, so the new area filled the free slot and the file did not
    // grow.
    QCOMPARE(FileBytes(e.dir / "skill.lst").size(), std::size_t{3 * 755});
    QCOMPARE(Rows(e.Control<CRowListView>(125)),
             (QStringList{QStringLiteral("Adze"), QStringLiteral("Axe"), QStringLiteral("Bow")}));
    // Browsing goes on from Axe, the area shown before Add New, and not from the Adze just saved.
    // Going on from Adze would show Axe here.
    e.Click(CKSAreaDlg::kNext);
    QCOMPARE(e.Name(), QStringLiteral("Bow"));
}

void CKSAreaDlgTest::deleteAsksAndShowsTheNextRecord() {
    CEditor e(kAreas);
    // The first question is answered no, which must leave both the screen and the file as they
    // were.
    e.script.AddAnswer(false);
    e.Click(CKSAreaDlg::kDelete);
    QCOMPARE(e.Name(), QStringLiteral("Axe"));
    QVERIFY(e.Stored("Axe").found);
    // No answer is queued for this second question, and the script then says yes, so this time the
    // area is deleted.
    e.Click(CKSAreaDlg::kDelete);
    QCOMPARE(e.Messages(), (QStringList{QStringLiteral("Are you sure you want to delete this KS"),
                                        QStringLiteral("Are you sure you want to delete this KS")}));
    QVERIFY(e.script.m_messages[0].question);
    QCOMPARE(e.Name(), QStringLiteral("Bow"));
    QCOMPARE(e.Edit(153)->text(), QStringLiteral("Long"));
    QVERIFY(!e.Stored("Axe").found);
    // Deleting does not shorten the file. Axe's record stays in place at offset 755 with its first
    // byte set to zero.
    QCOMPARE(FileBytes(e.dir / "skill.lst")[755], std::uint8_t{0});
    QCOMPARE(Rows(e.Control<CRowListView>(125)), (QStringList{QStringLiteral("Bow"), QStringLiteral("club")}));
}

void CKSAreaDlgTest::mainMenuAndEscapeEndWithoutWriting_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Main Menu") << false;
    QTest::newRow("Escape") << true;
}

void CKSAreaDlgTest::mainMenuAndEscapeEndWithoutWriting() {
    QFETCH(bool, escape);
    CEditor e(kAreas);
    const auto before = FileBytes(e.dir / "skill.lst");
    // CEditor has already shown the dialog. It is hidden so that exec() can open it again as a
    // modal screen.
    e.dialog->hide();
    // exec() does not return until the dialog ends, so the keys and clicks are queued beforehand
    // and run inside its event loop.
    QTimer::singleShot(0, e.dialog.get(), [&] {
        QTest::keyClicks(e.Edit(CKSAreaDlg::kNameEdit), QStringLiteral("typed"));
        if (escape)
            QTest::keyClick(e.dialog.get(), Qt::Key_Escape);
        else
            e.Click(CKSAreaDlg::kMainMenu);
    });
    const int result = e.dialog->exec();
    // The two ways out differ only in their result. In neither case does the typed name reach the
    // file or raise a question.
    QCOMPARE(result, escape ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(FileBytes(e.dir / "skill.lst"), before);
    QVERIFY(e.script.m_messages.empty());
}

void CKSAreaDlgTest::opensFromTheMainMenuOnTheStarterData() {
    // The test saves and deletes, so it works on a copy and leaves the starter tables untouched.
    CTempDir data;
    for (const auto& file : std::filesystem::directory_iterator(VANTARROWS_STARTER_TABLES))
        std::filesystem::copy_file(file.path(), data / file.path().filename().string());
    std::vector<std::string> names;
    {
        // The block ends the use of these objects before the application opens the same files.
        CScriptedPrompter quiet;
        names = CReloadedSkills(quiet, data.Path()).Names();
    }
    QVERIFY(names.size() > 2);

    // The application is given no folder. It works on the tables in the current directory, so that
    // is switched to the copy first.
    CWorkingDir inData(data.Path());
    CScriptedPrompter script;
    CMessageBox::SetScript(&script);
    CGeneratorApp app(7);
    app.InitInstance();
    // What the screen shows is carried out in these variables and compared later. A failing
    // QVERIFY in the lambda returns only from the lambda, so ran stays false and the check after
    // the click catches it.
    QString shown, afterNext, afterDelete;
    bool ran = false;
    // Queued before the menu button is clicked, since that click does not return while the screen
    // is open.
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<CKSAreaDlg*>(QApplication::activeModalWidget());
        QVERIFY(screen);
        QVERIFY(!app.MainMenu()->isVisible());
        auto* name = FindControlAs<QLineEdit>(screen, CKSAreaDlg::kNameEdit);
        const auto click = [screen](int id) { FindControlAs<QPushButton>(screen, id)->click(); };
        shown = name->text();
        click(CKSAreaDlg::kNext);
        afterNext = name->text();
        // A new K/S area, saved; then the first one of the table deleted.
        click(CKSAreaDlg::kAddNew);
        QTest::keyClicks(name, QStringLiteral("Zz Juggling"));
        QTest::keyClicks(FindControlAs<QLineEdit>(screen, 153), QStringLiteral("Knives"));
        click(CKSAreaDlg::kSave);
        // Browsing goes on from the second area, shown before Add New. The first Prev reaches
        // names[0] and the other one stays there, so Delete removes the first area of the table.
        click(CKSAreaDlg::kPrev);
        click(CKSAreaDlg::kPrev);
        click(CKSAreaDlg::kDelete);
        afterDelete = name->text();
        ran = true;
        // Ends the modal screen, which lets the click on the main menu return.
        click(CKSAreaDlg::kMainMenu);
    });
    app.MainMenu()->Button(CMainMenuDlg::kKSAreas)->click();
    // Cleared before the checks: a check that fails leaves the function at once, and CMessageBox
    // would keep a pointer to a script that is gone.
    CMessageBox::SetScript(nullptr);
    QVERIFY(ran);
    QCOMPARE(shown.toStdString(), names[0]);
    QCOMPARE(afterNext.toStdString(), names[1]);
    // With names[0] deleted, the next area, names[1], takes its place on the screen.
    QCOMPARE(afterDelete.toStdString(), names[1]);
    QVERIFY(app.MainMenu()->isVisible());
    QStringList expected{QStringLiteral("Are you sure you want to save this KS"),
                         QStringLiteral("Are you sure you want to delete this KS")};
    QStringList messages;
    for (const auto& m : script.m_messages)
        messages << QString::fromStdString(m.text);
    QCOMPARE(messages, expected);

    // The file holds what the screen saved.
    CScriptedPrompter quiet;
    CReloadedSkills reloaded(quiet, data.Path());
    // The expected names are worked out from the starter list: the first one removed and the new
    // one added, then sorted again.
    auto after = names;
    after.erase(after.begin());
    after.push_back("Zz Juggling");
    std::sort(after.begin(), after.end()); // byte order, as the table keeps its names
    QCOMPARE(reloaded.Names(), after);
    QCOMPARE(reloaded.Find("Zz Juggling").subAreas[0], std::string("Knives"));
}

// Supplies a main() that runs the private slots. The .moc file is included after it because a
// class with Q_OBJECT that is defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(CKSAreaDlgTest)
#include "CKSAreaDlgTest.moc"
