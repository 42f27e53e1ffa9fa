#include "editors/CVocationDlg.h"
#include "QtWidgetTesting.h"
#include "ui/CRowListView.h"
#include "TestFiles.h"
#include "EditorTables.h"
#include "CTempDir.h"
#include "app/CGeneratorApp.h"
#include "ui/CMessageBox.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

constexpr std::size_t kRecord = CVoc::kRecordSize;

// The name a slot list holds, or nothing.
QString SlotText(QListWidget* slot) {
    return slot->count() == 0 ? QString() : slot->item(0)->text();
}

} // namespace

class CVocationDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controlsCarryTheirIdsLabelsAndLayout();
    void browsesAddsAreasAndSavesTheRecordAsShown();
    void validationMessagesStopTheSaveAndKeepTheFocus_data();
    void validationMessagesStopTheSaveAndKeepTheFocus();
    void doubleClickingASlotPacksTheSlotsBelowWithTheirSteep();
    void doubleClickingAnEmptySlotStillRemovesIt();
    void mnemonicsWorkFromTheKeyboard();
    void enterAndSpaceOnARowActAsItsDoubleClick();
    void typingSurvivesAnEventThatShowsNothing();
    void mainMenuAndEscapeEndTheScreenWritingNothing();
    void opensFromTheMainMenuOnTheStarterData();

private:
    std::unique_ptr<CVocationDlg> Open();
    QWidget* Control(int id) const { return FindControl(m_dlg.get(), id); }
    template <typename T> T* ControlAs(int id) const { return FindControlAs<T>(m_dlg.get(), id); }
    QLineEdit* Edit(int id) const { return ControlAs<QLineEdit>(id); }
    QPushButton* Button(int id) const { return ControlAs<QPushButton>(id); }
    CRowListView* KSList() const { return ControlAs<CRowListView>(CVocationDlg::kKSAreaList); }
    int KSRow(const char* name) const { return static_cast<int>(Rows(KSList()).indexOf(QString::fromLatin1(name))); }
    std::vector<std::string> Texts() const { return m_run->Texts(); }
    std::vector<std::uint8_t> File() const { return FileBytes(*m_dir / "voc.lst"); }

    std::unique_ptr<CTempDir> m_dir;
    std::unique_ptr<CEditorRun> m_run;
    std::unique_ptr<CVocationDlg> m_dlg;
};

void CVocationDlgTest::init() {
    m_dir = std::make_unique<CTempDir>();
    QVERIFY(WriteSkills(m_dir->Path(), {"Archery", "Boating", "Riding", "Swimming", "Tracking"}));
    QVERIFY(WriteRaces(m_dir->Path(), {{"Human", SomeAges()}, {"Elf", SomeAges()}}));
    QVERIFY(WriteVocations(m_dir->Path(),
                           {{"Monk", 'M', 1, 3, 2, "Human", 0, {{"Tracking", 5}}},
                            {"Ranger", 'P', 2, 6, 4, "Elf", 1, {{"Archery", 12}, {"Riding", 3}}}}));
    m_run = std::make_unique<CEditorRun>(m_dir->Path());
}

void CVocationDlgTest::cleanup() {
    m_dlg.reset();
    m_run.reset();
    m_dir.reset();
}

std::unique_ptr<CVocationDlg> CVocationDlgTest::Open() {
    auto dlg = std::make_unique<CVocationDlg>(m_run->context);
    dlg->show();
    dlg->activateWindow();
    // Mnemonics reach only the active window.
    if (!QTest::qWaitForWindowActive(dlg.get()))
        qWarning("the screen did not become active");
    return dlg;
}

void CVocationDlgTest::controlsCarryTheirIdsLabelsAndLayout() {
    m_dlg = Open();
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Vantarrows: Vocations"));
    QCOMPARE(Edit(152)->maxLength(), 39);
    QCOMPARE(Edit(152)->objectName(), QStringLiteral("nameEdit"));
    const std::pair<int, const char*> radios[] = {{126, "M"}, {127, "P"}, {128, "S"}};
    for (const auto& [id, label] : radios)
        QCOMPARE(ControlAs<QRadioButton>(id)->text(), QString::fromLatin1(label));
    for (int id : {250, 251, 252})
        QVERIFY(Edit(id));
    QVERIFY(ControlAs<QComboBox>(390));
    QCOMPARE(ControlAs<QCheckBox>(362)->text(), QStringLiteral("Boating"));
    const std::pair<int, const char*> buttons[] = {{149, "&Next"}, {150, "&Prev"},
                                                   {147, "N&ew"},  {148, "&Delete"},
                                                   {249, "&Save"}, {1, "Main Menu"}};
    for (const auto& [id, label] : buttons)
        QCOMPARE(Button(id)->text(), QString::fromLatin1(label));
    QVERIFY(Button(1)->isDefault());

    QStringList labels;
    for (const QLabel* label : m_dlg->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Vocation", "Min", "Max", "Start"})
        QVERIFY2(labels.contains(QString::fromLatin1(text)), text);
    QStringList boxes;
    for (const QGroupBox* box : m_dlg->findChildren<QGroupBox*>())
        boxes << box->title();
    for (const char* text : {"Trait", "SEC", "Vocation KS Areas"})
        QVERIFY2(boxes.contains(QString::fromLatin1(text)), text);

    // The K/S areas and the races are sorted as list boxes sort.
    QCOMPARE(KSList()->Count(), 5);
    QCOMPARE(Rows(KSList()).front(), QStringLiteral("Archery"));
    QCOMPARE(ControlAs<QComboBox>(390)->itemText(0), QStringLiteral("Elf"));

    // Forty slots in two columns of twenty, each Steep beside its slot.
    const auto at = [this](int id) {
        const QWidget* w = Control(id);
        return w->mapTo(m_dlg.get(), QPoint(0, w->height() / 2));
    };
    for (int k = 0; k < 40; ++k) {
        QVERIFY(ControlAs<QListWidget>(279 + k));
        QVERIFY(Edit(321 + k));
        QVERIFY(qAbs(at(321 + k).y() - at(279 + k).y()) <= 1);
        QVERIFY(at(321 + k).x() > at(279 + k).x());
        if (k % 20 != 0)
            QVERIFY(at(279 + k).y() > at(279 + k - 1).y());
    }
    QCOMPARE(at(299).y(), at(279).y());
    QVERIFY(at(299).x() > at(321).x());
}

void CVocationDlgTest::browsesAddsAreasAndSavesTheRecordAsShown() {
    m_dlg = Open();
    QCOMPARE(Edit(152)->text(), QStringLiteral("Monk"));
    QCOMPARE(SlotText(ControlAs<QListWidget>(279)), QStringLiteral("Tracking"));
    QCOMPARE(Edit(321)->text(), QStringLiteral("5"));
    QVERIFY(ControlAs<QRadioButton>(126)->isChecked());

    Button(149)->click();
    QCOMPARE(Edit(152)->text(), QStringLiteral("Ranger"));
    QCOMPARE(Edit(250)->text(), QStringLiteral("2"));
    QCOMPARE(Edit(251)->text(), QStringLiteral("6"));
    QCOMPARE(Edit(252)->text(), QStringLiteral("4"));
    QCOMPARE(ControlAs<QComboBox>(390)->currentText(), QStringLiteral("Elf"));
    QVERIFY(ControlAs<QCheckBox>(362)->isChecked());
    QVERIFY(ControlAs<QRadioButton>(127)->isChecked());
    QCOMPARE(SlotText(ControlAs<QListWidget>(280)), QStringLiteral("Riding"));
    QCOMPARE(ControlAs<QListWidget>(281)->count(), 0);

    // Change it on the screen and save it.
    TypeOver(Edit(152), QStringLiteral("Scout"));
    ControlAs<QRadioButton>(128)->click();
    ControlAs<QCheckBox>(362)->click();
    DoubleClickRow(KSList(), KSRow("Swimming"));
    QCOMPARE(SlotText(ControlAs<QListWidget>(281)), QStringLiteral("Swimming"));
    QCOMPARE(Edit(323)->text(), QStringLiteral("0"));
    TypeOver(Edit(323), QStringLiteral("-4"));
    Button(249)->click();
    QCOMPARE(m_run->prompter.m_messages.back().text,
             std::string("Do you want to save this Vocation"));
    QCOMPARE(m_run->prompter.m_messages.back().caption, std::string("Save"));

    const auto file = File();
    QCOMPARE(file.size(), 2 * kRecord);
    QCOMPARE(TextAt(file, kRecord, 40), std::string("Scout"));
    QCOMPARE(static_cast<char>(file[kRecord + 40]), 'S');
    QCOMPARE(TextAt(file, kRecord + 47, 20), std::string("Elf"));
    QCOMPARE(Int16At(file, kRecord + 67), 0);
    QCOMPARE(TextAt(file, kRecord + 69 + 80, 40), std::string("Swimming"));
    QCOMPARE(Int16At(file, kRecord + 1669 + 4), -4);
    QCOMPARE(Int16At(file, kRecord + 1669), 12);

    // Save leaves the screen as it is; New shows the defaults.
    QCOMPARE(Edit(152)->text(), QStringLiteral("Scout"));
    Button(147)->click();
    QCOMPARE(Edit(152)->text(), QString());
    QCOMPARE(Edit(250)->text(), QStringLiteral("1"));
    QCOMPARE(Edit(251)->text(), QStringLiteral("9"));
    QCOMPARE(Edit(252)->text(), QStringLiteral("5"));
    QCOMPARE(ControlAs<QComboBox>(390)->currentText(), QStringLiteral("Human"));
    QVERIFY(ControlAs<QRadioButton>(126)->isChecked());
    QVERIFY(!ControlAs<QCheckBox>(362)->isChecked());
    QCOMPARE(ControlAs<QListWidget>(279)->count(), 0);
    QCOMPARE(QApplication::focusWidget(), Control(152));
}

void CVocationDlgTest::validationMessagesStopTheSaveAndKeepTheFocus_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before"); // a field read before it, and its new text
    QTest::addColumn<QString>("beforeText");
    QTest::addColumn<QString>("message");
    QTest::newRow("min not a number") << 250 << "one" << 152 << "Abbot"
                                      << "Please enter an integer.";
    QTest::newRow("min out of range") << 250 << "0" << 152 << "Abbot"
                                      << "Please enter an integer between 1 and 9.";
    QTest::newRow("max below min") << 251 << "3" << 250 << "5"
                                   << "Please enter an integer between 5 and 9.";
    QTest::newRow("start outside") << 252 << "2" << 250 << "3"
                                   << "Please enter an integer between 3 and 3.";
    QTest::newRow("steep not a number") << 323 << "x" << 251 << "7"
                                        << "Please enter an integer.";
    QTest::newRow("steep too big") << 360 << "40000" << 321 << "8"
                                   << "Please enter an integer between -32768 and 32767.";
}

void CVocationDlgTest::validationMessagesStopTheSaveAndKeepTheFocus() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(QString, beforeText);
    QFETCH(QString, message);
    m_dlg = Open();
    const auto file = File();
    TypeOver(Edit(before), beforeText);
    TypeOver(Edit(field), text);
    Button(249)->click();
    QCOMPARE(Texts(), (std::vector<std::string>{message.toStdString()}));
    QCOMPARE(QApplication::focusWidget(), Control(field));
    QCOMPARE(Edit(field)->text(), text);
    QCOMPARE(Edit(before)->text(), beforeText);
    QCOMPARE(File(), file);
    // Main Menu stays on the screen for the same reason.
    Button(1)->click();
    QVERIFY(!m_dlg->Model().Ended());
    QCOMPARE(Texts().size(), std::size_t(2));
}

void CVocationDlgTest::doubleClickingASlotPacksTheSlotsBelowWithTheirSteep() {
    m_dlg = Open();
    Button(147)->click();
    for (const char* name : {"Archery", "Boating", "Riding", "Swimming"})
        DoubleClickRow(KSList(), KSRow(name));
    TypeOver(Edit(323), QStringLiteral("9")); // the Steep of Swimming, slot 3
    DoubleClickRow(ControlAs<QListWidget>(279), 0);
    QCOMPARE(SlotText(ControlAs<QListWidget>(279)), QStringLiteral("Boating"));
    QCOMPARE(SlotText(ControlAs<QListWidget>(281)), QStringLiteral("Swimming"));
    QCOMPARE(Edit(323 - 1)->text(), QStringLiteral("9"));
    QCOMPARE(ControlAs<QListWidget>(282)->count(), 0);
    QCOMPARE(Edit(323)->text(), QStringLiteral("0"));
}

void CVocationDlgTest::doubleClickingAnEmptySlotStillRemovesIt() {
    // An empty slot takes the double-click as a filled one does: the fields
    // are read and every slot after it is emptied with Steep 0.
    m_dlg = Open();
    Button(147)->click();
    DoubleClickRow(KSList(), KSRow("Archery"));
    TypeOver(Edit(321), QStringLiteral("4"));
    TypeOver(Edit(323), QStringLiteral("7")); // typed beside an empty slot
    auto* empty = ControlAs<QListWidget>(280);
    QCOMPARE(empty->count(), 0);
    QTest::mouseDClick(empty->viewport(), Qt::LeftButton, Qt::NoModifier, empty->viewport()->rect().center());
    QCOMPARE(SlotText(ControlAs<QListWidget>(279)), QStringLiteral("Archery"));
    QCOMPARE(Edit(321)->text(), QStringLiteral("4"));
    QCOMPARE(Edit(323)->text(), QStringLiteral("0"));
    QCOMPARE(m_dlg->Model().m_steep[0], std::int16_t(4));
    // A filled slot is removed once, not once for the name and again for the box.
    DoubleClickRow(KSList(), KSRow("Boating"));
    DoubleClickRow(KSList(), KSRow("Riding"));
    DoubleClickRow(ControlAs<QListWidget>(279), 0);
    QCOMPARE(SlotText(ControlAs<QListWidget>(279)), QStringLiteral("Boating"));
    QCOMPARE(SlotText(ControlAs<QListWidget>(280)), QStringLiteral("Riding"));
}

void CVocationDlgTest::mnemonicsWorkFromTheKeyboard() {
    // A mnemonic clicks its button the way the mouse does, a moment later.
    m_dlg = Open();
    QTest::keyClick(m_dlg.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(Edit(152)->text(), QStringLiteral("Ranger"));
    QTest::keyClick(m_dlg.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(Edit(152)->text(), QStringLiteral("Monk"));
    QTest::keyClick(m_dlg.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(Edit(152)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), Control(152));
    QTest::keyClicks(Edit(152), QStringLiteral("Friar"));
    QTest::keyClick(m_dlg.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(TextAt(File(), 2 * kRecord, 40), std::string("Friar"));
    QTest::keyClick(m_dlg.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(Texts().back(), std::string("Are you sure you want to delete this Vocation"));
    QCOMPARE(File()[2 * kRecord], std::uint8_t(0));
}

// Enter adds the focused area and Space on a filled slot removes it, as the
// double-click does; neither reaches the Main Menu button.
void CVocationDlgTest::enterAndSpaceOnARowActAsItsDoubleClick() {
    m_dlg = Open();
    Button(147)->click();
    KSList()->setFocus();
    for (const char* name : {"Boating", "Riding"}) {
        KSList()->SetCurrentRow(KSRow(name));
        QTest::keyClick(KSList(), Qt::Key_Return);
    }
    QCOMPARE(SlotText(ControlAs<QListWidget>(279)), QStringLiteral("Boating"));
    QCOMPARE(SlotText(ControlAs<QListWidget>(280)), QStringLiteral("Riding"));
    auto* first = ControlAs<QListWidget>(279);
    first->setFocus();
    first->setCurrentRow(0);
    QTest::keyClick(first, Qt::Key_Space);
    QCOMPARE(SlotText(first), QStringLiteral("Riding"));
    QCOMPARE(ControlAs<QListWidget>(280)->count(), 0);
    QVERIFY(!m_dlg->Model().Ended());
    QVERIFY(m_dlg->isVisible());
}

void CVocationDlgTest::typingSurvivesAnEventThatShowsNothing() {
    m_dlg = Open();
    TypeOver(Edit(152), QStringLiteral("Hermit"));
    TypeOver(Edit(321), QStringLiteral("7"));
    m_run->prompter.AddAnswer(false);
    Button(148)->click();
    QCOMPARE(Edit(152)->text(), QStringLiteral("Hermit"));
    QCOMPARE(Edit(321)->text(), QStringLiteral("7"));
    // A name longer than a vocation can hold cannot be typed, nor a character it cannot store.
    TypeOver(Edit(152), QString(45, QLatin1Char('x')));
    QCOMPARE(Edit(152)->text().size(), 39);
    TypeOver(Edit(152), QStringLiteral("Ab"));
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)));
    QApplication::sendEvent(Edit(152), &euro);
    QTest::keyClicks(Edit(152), QStringLiteral("c"));
    QCOMPARE(Edit(152)->text(), QStringLiteral("Abc"));
}

void CVocationDlgTest::mainMenuAndEscapeEndTheScreenWritingNothing() {
    const auto before = File();
    m_dlg = Open();
    TypeOver(Edit(152), QStringLiteral("Changed"));
    Button(1)->click();
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    QVERIFY(m_dlg->Model().EndedOk());
    QVERIFY(!m_dlg->isVisible());

    m_dlg = Open();
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(File(), before);
}

void CVocationDlgTest::opensFromTheMainMenuOnTheStarterData() {
    CTempDir data;
    for (const auto& file : std::filesystem::directory_iterator(VANTARROWS_STARTER_TABLES))
        std::filesystem::copy_file(file.path(), data / file.path().filename().string());
    std::string first;
    {
        CScriptedPrompter quiet;
        CVoc reference(quiet, data.Path());
        reference.OpenAs(ETableOpen::ReadOnly);
        QVERIFY(reference.HasCurrent());
        first = reference.First()->m_name;
    }

    CWorkingDir inData(data.Path());
    CScriptedPrompter script;
    CMessageBox::SetScript(&script);
    CGeneratorApp app(7);
    app.InitInstance();
    QString shown, afterNext;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<CVocationDlg*>(QApplication::activeModalWidget());
        QVERIFY(screen);
        QVERIFY(!app.MainMenu()->isVisible());
        auto* name = FindControlAs<QLineEdit>(screen, CVocationDlg::kNameEdit);
        shown = name->text();
        FindControlAs<QPushButton>(screen, CVocationDlg::kNext)->click();
        afterNext = name->text();
        // A new vocation with one K/S area of the starter data.
        FindControlAs<QPushButton>(screen, CVocationDlg::kNew)->click();
        QTest::keyClicks(name, QStringLiteral("Zz Wanderer"));
        auto* list = FindControlAs<CRowListView>(screen, CVocationDlg::kKSAreaList);
        DoubleClickRow(list, 0);
        TypeOver(FindControlAs<QLineEdit>(screen, CVocationDlg::kFirstSteep), QStringLiteral("15"));
        FindControlAs<QPushButton>(screen, CVocationDlg::kSave)->click();
        checked = true;
        FindControlAs<QPushButton>(screen, CVocationDlg::kMainMenu)->click();
    });
    app.MainMenu()->Button(CMainMenuDlg::kVocations)->click();
    CMessageBox::SetScript(nullptr);
    QVERIFY(checked);
    QCOMPARE(shown.toStdString(), first);
    QVERIFY(!afterNext.isEmpty() && afterNext != shown);
    QVERIFY(app.MainMenu()->isVisible());

    // The file holds what the screen saved.
    CScriptedPrompter quiet;
    CVoc after(quiet, data.Path());
    after.OpenAs(ETableOpen::ReadOnly);
    QVERIFY(after.SelectByName("Zz Wanderer"));
    QVERIFY(!after.m_ksNames[0].empty());
    QCOMPARE(int(after.m_ksSteep[0]), 15);
    QCOMPARE(after.m_race, std::string("Human"));
}

QTEST_MAIN(CVocationDlgTest)
#include "CVocationDlgTest.moc"
