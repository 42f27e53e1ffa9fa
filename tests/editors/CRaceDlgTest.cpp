/*
 * Tests the race editor through its widgets and checks the effect in the bytes of Misc.lst. Before
 * each test or data row, init() writes a fresh file with three races to a temporary folder and
 * opens the tables on it; the test then opens the dialog itself, and cleanup() takes everything
 * down in reverse. The file starts with two option bytes, followed by race records of a fixed
 * size, so the checks work out offsets from the record's slot. Races are saved by a button after a
 * question, while the options are written as soon as they are clicked. The last test goes through
 * the main menu on a copy of the starter data.
 */
#include "editors/CRaceDlg.h"
#include "QtWidgetTesting.h"
#include "ui/CRowListView.h"
#include "TestFiles.h"
#include "EditorTables.h"
#include "CTempDir.h"
#include "app/CGeneratorApp.h"
#include "ui/CMessageBox.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// Record k of the file, counted from 0, starts at 2 + k * kRecord, after the two option bytes.
constexpr std::size_t kRecord = CMisc::kRecordSize;

// Bracket n runs from 10n to 10n + 9.
std::array<std::int16_t, 26> Tens() {
    std::array<std::int16_t, 26> ages{};
    for (std::size_t n = 1; n <= 13; ++n) {
        // The array alternates from and to. Bracket 3, for example, puts 30 in ages[4] and 39 in
        // ages[5], and bracket 13 ends the array with 139 in ages[25].
        ages[2 * n - 2] = static_cast<std::int16_t>(10 * n);
        ages[2 * n - 1] = static_cast<std::int16_t>(10 * n + 9);
    }
    return ages;
}

} // namespace

class CRaceDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controlsCarryTheirIdsLabelsAndLayout();
    void selectingARaceShowsItAndNewRaceClearsTheScreen();
    void bracketMessagesStopTheSaveAndKeepTheFocus_data();
    void bracketMessagesStopTheSaveAndKeepTheFocus();
    void saveRenameAndDeleteThroughTheButtons();
    void anOptionIsWrittenTheMomentItsBoxIsClicked();
    void okAndEscapeEndTheScreen();
    void opensFromTheMainMenuOnTheStarterData();

private:
    std::unique_ptr<CRaceDlg> Open();
    QWidget* Control(int id) const { return FindControl(m_dlg.get(), id); }
    template <typename T> T* ControlAs(int id) const { return FindControlAs<T>(m_dlg.get(), id); }
    QLineEdit* Edit(int id) const { return ControlAs<QLineEdit>(id); }
    QPushButton* Button(int id) const { return ControlAs<QPushButton>(id); }
    CRowListView* List() const { return ControlAs<CRowListView>(CRaceDlg::kRaceList); }
    QStringList Lines() const { return Rows(List()); }
    // With no race selected the row is negative and must not be used as an index, so a fixed text
    // stands for that state.
    QString SelectedLine() const {
        const int selected = List()->SelectedRow();
        return selected < 0 ? QStringLiteral("(none)") : Lines()[selected];
    }
    std::vector<std::string> Texts() const { return m_run->Texts(); }
    // Read from disk on each call, so a copy taken earlier can be compared with the file after an
    // action.
    std::vector<std::uint8_t> File() const { return FileBytes(*m_dir / "Misc.lst"); }

    std::unique_ptr<CTempDir> m_dir;
    std::unique_ptr<CEditorRun> m_run;
    std::unique_ptr<CRaceDlg> m_dlg;
};

void CRaceDlgTest::init() {
    m_dir = std::make_unique<CTempDir>();
    // Elf at offset 2, Dwarf at 83, Human at 164.
    QVERIFY(WriteRaces(m_dir->Path(),
                       {{"Elf", Tens()}, {"Dwarf", SomeAges()}, {"Human", SomeAges()}}, 0, 1));
    // The file has to be written first, since the tables are opened on this folder. The last two
    // arguments above are the option bytes: Added Steep off, Sub-Area Specialization on.
    m_run = std::make_unique<CEditorRun>(m_dir->Path());
}

void CRaceDlgTest::cleanup() {
    // The dialog works on the context of the run, and the run on the files in the folder, so they
    // are taken down in this order.
    m_dlg.reset();
    m_run.reset();
    m_dir.reset();
}

// Left to each test rather than done in init(), so that a test can read the file before the screen
// exists. An inactive window only gives a warning, as tests that just click can still work.
std::unique_ptr<CRaceDlg> CRaceDlgTest::Open() {
    auto dlg = std::make_unique<CRaceDlg>(m_run->context);
    dlg->show();
    dlg->activateWindow();
    // Mnemonics reach only the active window.
    if (!QTest::qWaitForWindowActive(dlg.get()))
        qWarning("the screen did not become active");
    return dlg;
}

void CRaceDlgTest::controlsCarryTheirIdsLabelsAndLayout() {
    m_dlg = Open();
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Miscellaneous Tables"));
    // One character less than the 25 bytes that the save test reads for a name.
    QCOMPARE(Edit(427)->maxLength(), 24);
    QCOMPARE(ControlAs<QCheckBox>(394)->text(), QStringLiteral("Added Steep Option"));
    QCOMPARE(ControlAs<QCheckBox>(395)->text(), QStringLiteral("Sub-Area Specialization"));
    const std::pair<int, const char*> buttons[] = {
        {428, "&New Race"}, {148, "&Delete Race"}, {249, "&Save Race"}, {1, "OK"}};
    for (const auto& [id, label] : buttons)
        QCOMPARE(Button(id)->text(), QString::fromLatin1(label));
    QVERIFY(Button(1)->isDefault());

    // The list's parent is the group box itself. The name field lies inside that box, the New Race
    // button outside it.
    auto* box = qobject_cast<QGroupBox*>(List()->parentWidget());
    QVERIFY(box);
    QCOMPARE(box->title(), QStringLiteral("Race/Ages"));
    QVERIFY(box->isAncestorOf(Edit(427)));
    QVERIFY(!box->isAncestorOf(Button(428)));

    // Rows "1." to "6." in one column, "7." to "13." in the next, each with
    // its from and to fields; the name field above them, right of the list.
    QStringList labels;
    for (const QLabel* label : m_dlg->findChildren<QLabel*>())
        labels << label->text();
    // The fields sit in different parents, so their positions are mapped to the dialog before they
    // are compared.
    const auto at = [this](int id) { return Control(id)->mapTo(m_dlg.get(), QPoint(0, 0)); };
    for (int n = 1; n <= 13; ++n) {
        QVERIFY2(labels.contains(QStringLiteral("%1.").arg(n)), qPrintable(QString::number(n)));
        // Each bracket has two ids in a row, from and then to. Bracket 1 has 400 and 401, bracket
        // 7 has 412 and 413, and bracket 13 has 424 and 425.
        const int from = 400 + 2 * (n - 1);
        QVERIFY(Edit(from));
        QVERIFY(Edit(from + 1));
        QCOMPARE(at(from + 1).y(), at(from).y());
        QVERIFY(at(from + 1).x() > at(from).x());
        // Brackets 1 and 7 head the two columns. For the others, the id two lower is the from
        // field of the row above.
        if (n != 1 && n != 7)
            QVERIFY(at(from).y() > at(from - 2).y());
        QVERIFY(at(from).y() > at(427).y());
        QVERIFY(at(from).x() > at(426).x());
    }
    QCOMPARE(at(412).y(), at(400).y());
    QVERIFY(at(412).x() > at(401).x());
}

void CRaceDlgTest::selectingARaceShowsItAndNewRaceClearsTheScreen() {
    m_dlg = Open();
    // The file holds Elf, Dwarf, Human, so this order comes from sorting and not from the slots.
    QCOMPARE(Lines(), (QStringList{QStringLiteral("Dwarf"), QStringLiteral("Elf"),
                                   QStringLiteral("Human")}));
    QCOMPARE(Edit(427)->text(), QStringLiteral("Dwarf")); // the first race in byte order
    QCOMPARE(SelectedLine(), QStringLiteral("Dwarf"));
    QCOMPARE(Edit(400)->text(), QStringLiteral("12"));
    QVERIFY(!ControlAs<QCheckBox>(394)->isChecked());
    QVERIFY(ControlAs<QCheckBox>(395)->isChecked());

    // A name typed but not saved is dropped when another race is chosen. The check at the end,
    // that no message was shown, covers this too.
    TypeOver(Edit(427), QStringLiteral("Unsaved"));
    ClickRow(List(), 1);
    QCOMPARE(Edit(427)->text(), QStringLiteral("Elf"));
    QCOMPARE(Edit(400)->text(), QStringLiteral("10"));
    // Field 425 is the last to field, and Elf's ages come from Tens(), so it shows 139.
    QCOMPARE(Edit(425)->text(), QStringLiteral("139"));

    QTest::keyClick(m_dlg.get(), Qt::Key_N, Qt::AltModifier);
    // The mnemonic takes effect a moment after the key, so the first check polls. Those after it
    // can then read the screen directly.
    QTRY_COMPARE(Edit(427)->text(), QString());
    QCOMPARE(SelectedLine(), QStringLiteral("(none)"));
    QCOMPARE(QApplication::focusWidget(), Control(427));
    // A new race starts with brackets that follow on from each other: 1-2, 3-4 and so on up to
    // 25-26.
    for (int i = 0; i < 26; ++i)
        QCOMPARE(Edit(400 + i)->text(), QString::number(i + 1));
    QVERIFY(ControlAs<QCheckBox>(395)->isChecked()); // New Race leaves the options alone
    QVERIFY(Texts().empty());
}

void CRaceDlgTest::bracketMessagesStopTheSaveAndKeepTheFocus_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Field 405 is to(3), raised from 6 to 8. That value is fine in itself, but from(4) still
    // holds 7 and must follow directly on to(3). Its only allowed value is now 8 + 1 = 9, hence
    // the odd range of 9 to 9.
    QTest::newRow("to(3) moved without from(4)") << 405 << "8"
                                                 << "Please enter an integer between 9 and 9.";
    QTest::newRow("from(1) too old") << 400 << "1001"
                                     << "Please enter an integer between 0 and 1000.";
    QTest::newRow("from(1) negative") << 400 << "-1"
                                      << "Please enter an integer between 0 and 1000.";
    // The new race has from(1) at 1, so that is the lowest value to(1) may take.
    QTest::newRow("to(1) before from(1)") << 401 << "0"
                                          << "Please enter an integer between 1 and 1000.";
    QTest::newRow("not a number") << 410 << "ten"
                                  << "Please enter an integer.";
}

void CRaceDlgTest::bracketMessagesStopTheSaveAndKeepTheFocus() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    m_dlg = Open();
    Button(428)->click(); // brackets 1-2, 3-4, ...
    TypeOver(Edit(427), QStringLiteral("Orc"));
    TypeOver(Edit(field), text);
    // Taken after the typing and just before Save, so any difference later would come from the
    // attempt to save.
    const auto before = File();
    Button(249)->click();
    const int failing = field == 405 ? 406 : field; // a moved to(3) is fine; from(4) fails
    QCOMPARE(Texts(), (std::vector<std::string>{message.toStdString()}));
    QCOMPARE(QApplication::focusWidget(), Control(failing));
    // What was typed stays on the screen, wrong as it is, so that the user can correct it.
    QCOMPARE(Edit(field)->text(), text);
    QCOMPARE(Edit(427)->text(), QStringLiteral("Orc"));
    QCOMPARE(File(), before);
    // OK does not leave the screen either while an age still fails its check.
    Button(1)->click();
    QVERIFY(!m_dlg->Model().Ended());
}

void CRaceDlgTest::saveRenameAndDeleteThroughTheButtons() {
    m_dlg = Open();
    // Rename Dwarf (offset 83): its line is replaced and stays selected.
    TypeOver(Edit(427), QStringLiteral("Zwerg"));
    // Field 425 is the to field of bracket 13, the last age in the record.
    TypeOver(Edit(425), QStringLiteral("150"));
    Button(249)->click();
    QCOMPARE(Texts(), (std::vector<std::string>{"Do you want to save this race"}));
    QCOMPARE(m_run->prompter.m_messages.back().caption, std::string("Save"));
    QCOMPARE(Lines(), (QStringList{QStringLiteral("Elf"), QStringLiteral("Human"),
                                   QStringLiteral("Zwerg")}));
    // The new name sorts to the end of the list, and the selection follows the race there from the
    // first row.
    QCOMPARE(SelectedLine(), QStringLiteral("Zwerg"));
    auto file = File();
    QCOMPARE(TextAt(file, 2 + kRecord, 25), std::string("Zwerg"));
    // The ages start 29 bytes into the record and take two bytes each. The last one is number 25
    // counted from 0, so it lies 50 bytes further on, at offset 162 of the file, just before the
    // next record at 164.
    QCOMPARE(Int16At(file, 2 + kRecord + 29 + 50), 150);

    // Delete the race in the middle: the one after it is shown.
    ClickRow(List(), 1);
    QCOMPARE(Edit(427)->text(), QStringLiteral("Human"));
    Button(148)->click();
    QCOMPARE(Texts().back(), std::string("Are you sure you want to delete this Race"));
    QCOMPARE(Lines(), (QStringList{QStringLiteral("Elf"), QStringLiteral("Zwerg")}));
    QCOMPARE(Edit(427)->text(), QStringLiteral("Zwerg"));
    QCOMPARE(SelectedLine(), QStringLiteral("Zwerg"));
    file = File();
    // Human's slot at offset 164 is kept and marked free by a zero in its first byte. The records
    // around it do not move.
    QCOMPARE(file[2 + 2 * kRecord], std::uint8_t(0));

    // A new race takes Human's slot.
    Button(428)->click();
    TypeOver(Edit(427), QStringLiteral("Orc"));
    Button(249)->click();
    file = File();
    // Two option bytes and three records, as before: the new race reused the free slot and the
    // file did not grow.
    QCOMPARE(file.size(), 2 + 3 * kRecord);
    QCOMPARE(TextAt(file, 2 + 2 * kRecord, 25), std::string("Orc"));
    QCOMPARE(SelectedLine(), QStringLiteral("Orc"));
}

void CRaceDlgTest::anOptionIsWrittenTheMomentItsBoxIsClicked() {
    m_dlg = Open();
    const auto before = File();
    ControlAs<QCheckBox>(394)->click();
    auto file = File();
    // The first byte is the steep option, turned on by this click. The second, the specialization
    // option, was on already and must stay so.
    QCOMPARE(file[0], std::uint8_t(1));
    QCOMPARE(file[1], std::uint8_t(1));
    // Writing an option touches no race record.
    QVERIFY(std::equal(file.begin() + 2, file.end(), before.begin() + 2));
    ControlAs<QCheckBox>(395)->click();
    QCOMPARE(File()[1], std::uint8_t(0));

    // An age that does not read shows its message; the option is written all the same.
    TypeOver(Edit(403), QStringLiteral("x"));
    ControlAs<QCheckBox>(395)->click();
    QCOMPARE(Texts(), (std::vector<std::string>{"Please enter an integer."}));
    QCOMPARE(File()[1], std::uint8_t(1));
    QVERIFY(ControlAs<QCheckBox>(395)->isChecked());

    // Escape leaves even with the unreadable age still in its field.
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
    QCOMPARE(File()[0], std::uint8_t(1)); // leaving with Escape keeps it
}

void CRaceDlgTest::okAndEscapeEndTheScreen() {
    const auto before = File();
    m_dlg = Open();
    TypeOver(Edit(427), QStringLiteral("Changed"));
    Button(1)->click();
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    QVERIFY(!m_dlg->isVisible());
    // OK ends the screen without saving, so the name typed above is lost.
    QCOMPARE(File(), before);
}

void CRaceDlgTest::opensFromTheMainMenuOnTheStarterData() {
    CTempDir data;
    for (const auto& file : std::filesystem::directory_iterator(VANTARROWS_STARTER_TABLES))
        std::filesystem::copy_file(file.path(), data / file.path().filename().string());
    const auto before = FileBytes(data / "Misc.lst");
    QVERIFY(before.size() > 2);
    std::string first;
    {
        // The block closes this reading of the table before the application opens the same file.
        // The first name is copied out, since the table is gone by then.
        CScriptedPrompter quiet;
        CMisc reference(quiet, data.Path());
        reference.OpenAs(ETableOpen::ReadOnly);
        QVERIFY(reference.HasCurrent());
        first = reference.First()->m_name;
    }

    CWorkingDir inData(data.Path());
    CScriptedPrompter script;
    CMessageBox::SetScript(&script);
    CGeneratorApp app(7);
    app.InitInstance();
    QString shown;
    bool steepWas = false;
    // Queued first, because the click on the main menu below does not return until the screen has
    // been closed.
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<CRaceDlg*>(QApplication::activeModalWidget());
        QVERIFY(screen);
        shown = FindControlAs<QLineEdit>(screen, CRaceDlg::kNameEdit)->text();
        auto* steep = FindControlAs<QCheckBox>(screen, CRaceDlg::kAddedSteepCheck);
        // Read before the click, so the test does not depend on how the starter data has the
        // option set.
        steepWas = steep->isChecked();
        steep->click();
        FindControlAs<QPushButton>(screen, CRaceDlg::kOk)->click();
    });
    app.MainMenu()->Button(CMainMenuDlg::kRaces)->click();
    // The script is a local, so CMessageBox has to let go of it before a failing check can leave
    // the function.
    CMessageBox::SetScript(nullptr);
    QCOMPARE(shown.toStdString(), first);
    QVERIFY(app.MainMenu()->isVisible());
    const auto after = FileBytes(data / "Misc.lst");
    // The sizes are compared first, because std::equal below goes by the length of the new file
    // and would read past the end of a shorter old one.
    QCOMPARE(after.size(), before.size());
    // Only the first byte may differ, flipped from what the box showed when the screen opened.
    QCOMPARE(after[0], std::uint8_t(steepWas ? 0 : 1));
    QVERIFY(std::equal(after.begin() + 1, after.end(), before.begin() + 1));
}

QTEST_MAIN(CRaceDlgTest)
#include "CRaceDlgTest.moc"
