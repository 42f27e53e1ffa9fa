#include "editors/CSpellListDlg.h"
#include "QtWidgetTesting.h"

#include "EditorTables.h"
#include "app/CGeneratorApp.h"
#include "screens/CScriptedPrompter.h"
#include "ui/CMessageBox.h"
#include "ui/ControlIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

void WriteTables(const std::filesystem::path& folder) {
    WriteSkillFile(folder, {{.name = "Wizardry", .spellList = 1}, {.name = "Axe"}, {.name = "Alchemy", .spellList = 1}});
    WriteSpellFile(folder, {{.name = "Wizardry", .spells = {{0, 0, "Fireball"}, {0, 14, "Sleep"}, {1, 6, "Levitate"}}},
                            {.name = "Alchemy", .spells = {{0, 0, "Transmute"}}}});
}

// Where the spell name of a level and slot of the first record starts.
constexpr std::size_t SpellAt(std::size_t level, std::size_t slot) { return 44 + 840 * level + 40 * slot; }

struct CEditor {
    CEditor() {
        WriteTables(dir.Path());
        CMessageBox::SetScript(&script);
        tables = std::make_unique<CEditorTables>(boxes, boxes, dir.Path());
        dialog = std::make_unique<CSpellListDlg>(tables->context);
        dialog->show();
    }
    ~CEditor() { CMessageBox::SetScript(nullptr); }

    template <typename T>
    T* Control(int id) const {
        auto* control = FindControlAs<T>(dialog.get(), id);
        if (!control)
            qFatal("control %d missing", id);
        return control;
    }
    QLineEdit* Slot(std::size_t slot) const { return Control<QLineEdit>(CSpellListDlg::kSpellIds[slot]); }
    QString ListName() const { return Control<QLabel>(CSpellListDlg::kListName)->text(); }
    QComboBox* Level() const { return Control<QComboBox>(CSpellListDlg::kLevel); }
    void ChooseLevel(int level) const {
        QComboBox* combo = Level();
        combo->setFocus();
        while (combo->currentIndex() < level)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > level)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    std::vector<std::uint8_t> Bytes() const { return FileBytes(dir / "Spell.lst"); }

    CTempDir dir;
    CScriptedPrompter script;
    CMessageBox boxes;
    std::unique_ptr<CEditorTables> tables;
    std::unique_ptr<CSpellListDlg> dialog;
};

} // namespace

class CSpellListDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsCarryTheirIdsAndLabels();
    void spellFieldsStandInThreeColumnsOfSeven();
    void browsingKeepsTheLevel();
    void levelChangeDropsTypingAndSaveWritesIt();
    void fieldsTakeOnly39StorableCharacters();
    void mainMenuAndEscapeEndWithoutWriting_data();
    void mainMenuAndEscapeEndWithoutWriting();
    void opensFromTheMainMenuOnTheStarterData();
};

void CSpellListDlgTest::controlsCarryTheirIdsAndLabels() {
    CEditor e;
    QCOMPARE(e.dialog->windowTitle(), QStringLiteral("Vantarrows: Spell Lists"));
    const std::pair<int, const char*> buttons[] = {{149, "&Next"}, {150, "&Prev"}, {249, "&Save"}, {1, "Main Menu"}};
    for (const auto& [id, label] : buttons)
        QCOMPARE(e.Control<QPushButton>(id)->text(), QString::fromLatin1(label));
    QVERIFY(e.Control<QPushButton>(1)->isDefault());
    QStringList items;
    for (int i = 0; i < e.Level()->count(); ++i)
        items << e.Level()->itemText(i);
    QCOMPARE(items, (QStringList{QStringLiteral("Level 1"), QStringLiteral("Level 2"), QStringLiteral("Level 3"),
                                 QStringLiteral("Level 4"), QStringLiteral("Level 5"), QStringLiteral("Level 6"),
                                 QStringLiteral("Level 7"), QStringLiteral("Level 8"), QStringLiteral("Level 9"),
                                 QStringLiteral("Special")}));
    QCOMPARE(e.Level()->currentText(), QStringLiteral("Level 1"));
    QCOMPARE(e.ListName(), QStringLiteral("Alchemy"));
    QCOMPARE(e.Slot(0)->text(), QStringLiteral("Transmute"));
    auto* box = qobject_cast<QGroupBox*>(e.Control<QLabel>(CSpellListDlg::kListName)->parentWidget());
    QVERIFY(box);
    QCOMPARE(box->title(), QStringLiteral("Spell List"));
    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Level")));
    QVERIFY(e.script.m_messages.empty());
}

void CSpellListDlgTest::spellFieldsStandInThreeColumnsOfSeven() {
    CEditor e;
    QVERIFY(QTest::qWaitForWindowExposed(e.dialog.get()));
    for (std::size_t slot = 0; slot < CSpellListModel::kSlotCount; ++slot) {
        QLineEdit* edit = e.Slot(slot);
        QCOMPARE(edit->maxLength(), 39);
        if (slot % 7 != 0) {
            QCOMPARE(edit->x(), e.Slot(slot - 1)->x());
            QVERIFY(edit->y() > e.Slot(slot - 1)->y());
        } else if (slot > 0) {
            QVERIFY(edit->x() > e.Slot(slot - 7)->x() + e.Slot(slot - 7)->width() / 2);
            QCOMPARE(edit->y(), e.Slot(slot - 7)->y());
        }
    }
    // The field ids as numbered, column by column.
    QCOMPARE(e.Slot(5)->property("controlId").toInt(), 278);
    QCOMPARE(e.Slot(15)->property("controlId").toInt(), 134);
    QVERIFY(e.Slot(0)->mapTo(e.dialog.get(), QPoint()).y() > e.Level()->mapTo(e.dialog.get(), QPoint()).y());
}

void CSpellListDlgTest::browsingKeepsTheLevel() {
    CEditor e;
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    // A mnemonic clicks its button as a shortcut does, a moment later.
    QTest::keyClick(e.dialog.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(e.ListName(), QStringLiteral("Wizardry"));
    QCOMPARE(e.Slot(14)->text(), QStringLiteral("Sleep"));
    e.ChooseLevel(1);
    QCOMPARE(e.Slot(6)->text(), QStringLiteral("Levitate"));
    QCOMPARE(e.Slot(14)->text(), QString());
    FindControlAs<QPushButton>(e.dialog.get(), CSpellListDlg::kNext)->click();
    QCOMPARE(e.ListName(), QStringLiteral("Wizardry"));
    QCOMPARE(e.Level()->currentText(), QStringLiteral("Level 2"));
    QTest::keyClick(e.dialog.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(e.ListName(), QStringLiteral("Alchemy"));
    QCOMPARE(e.Level()->currentText(), QStringLiteral("Level 2"));
    QCOMPARE(e.Slot(0)->text(), QString());
}

void CSpellListDlgTest::levelChangeDropsTypingAndSaveWritesIt() {
    CEditor e;
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    e.ChooseLevel(1);
    const auto before = e.Bytes();
    e.Slot(3)->setFocus();
    QTest::keyClicks(e.Slot(3), QStringLiteral("Lead to Gold"));
    e.ChooseLevel(2);
    e.ChooseLevel(1);
    QCOMPARE(e.Slot(3)->text(), QString());
    QCOMPARE(e.Bytes(), before);

    e.Slot(3)->setFocus();
    QTest::keyClicks(e.Slot(3), QStringLiteral("Lead to Gold"));
    QTest::keyClick(e.dialog.get(), Qt::Key_S, Qt::AltModifier);
    // Alchemy's list was the second record of the file; the name typed after
    // empty fields is stored in the first one, where it now shows.
    QTRY_COMPARE(FieldText(e.Bytes(), CSpell::kRecordSize + SpellAt(1, 0), 40), std::string("Lead to Gold"));
    const auto bytes = e.Bytes();
    QCOMPARE(FieldText(bytes, CSpell::kRecordSize + SpellAt(1, 3), 40), std::string());
    QCOMPARE(FieldText(bytes, CSpell::kRecordSize + SpellAt(0, 0), 40), std::string("Transmute"));
    QCOMPARE(e.Slot(0)->text(), QStringLiteral("Lead to Gold"));
    QCOMPARE(e.Slot(3)->text(), QString());
    e.ChooseLevel(2);
    e.ChooseLevel(1);
    QCOMPARE(e.Slot(0)->text(), QStringLiteral("Lead to Gold"));
    QVERIFY(e.script.m_messages.empty());
}

void CSpellListDlgTest::fieldsTakeOnly39StorableCharacters() {
    CEditor e;
    QVERIFY(QTest::qWaitForWindowActive(e.dialog.get()));
    QLineEdit* edit = e.Slot(20);
    edit->setFocus();
    QTest::keyClicks(edit, QString(41, QLatin1Char('z')));
    QCOMPARE(edit->text().size(), 39);
    QLineEdit* other = e.Slot(19);
    other->setFocus();
    TypeText(other, QStringLiteral("\u0416ar\u00df"));
    QCOMPARE(other->text(), QStringLiteral("ar\u00df"));
    FindControlAs<QPushButton>(e.dialog.get(), CSpellListDlg::kSave)->click();
    const auto bytes = e.Bytes();
    // After "Transmute", in the order of the fields.
    QCOMPARE(FieldText(bytes, CSpell::kRecordSize + SpellAt(0, 1), 40), std::string("ar\xdf"));
    QCOMPARE(FieldText(bytes, CSpell::kRecordSize + SpellAt(0, 2), 40), std::string(39, 'z'));
}

void CSpellListDlgTest::mainMenuAndEscapeEndWithoutWriting_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Main Menu") << false;
    QTest::newRow("Escape") << true;
}

void CSpellListDlgTest::mainMenuAndEscapeEndWithoutWriting() {
    QFETCH(bool, escape);
    CEditor e;
    const auto before = e.Bytes();
    e.dialog->hide();
    QTimer::singleShot(0, e.dialog.get(), [&] {
        QTest::keyClicks(e.Slot(0), QStringLiteral(" typed"));
        if (escape)
            QTest::keyClick(e.dialog.get(), Qt::Key_Escape);
        else
            QTest::keyClick(e.Slot(0), Qt::Key_Return); // the default button
    });
    const int result = e.dialog->exec();
    QCOMPARE(result, escape ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(e.Bytes(), before);
    QCOMPARE(e.tables->spells.m_spells[0][0], std::string("Transmute"));
}

void CSpellListDlgTest::opensFromTheMainMenuOnTheStarterData() {
    CTempDir data;
    for (const auto& file : std::filesystem::directory_iterator(VANTARROWS_STARTER_TABLES))
        std::filesystem::copy_file(file.path(), data / file.path().filename().string());
    const auto before = FileBytes(data / "Spell.lst");
    std::vector<std::string> names;
    // The slot the name typed into the last field of "Special" is stored in:
    // the first one after the names the second list holds there.
    std::size_t typedSlot = 0;
    {
        CScriptedPrompter quiet;
        CSpell reference(quiet, data.Path());
        reference.OpenAs(ETableOpen::ReadOnly);
        for (const auto& entry : reference.m_index)
            names.push_back(entry.m_name);
        QVERIFY(names.size() > 1);
        QVERIFY(reference.SelectByName(names[1]));
        const auto& special = reference.m_spells[CSpell::kSpecialLevel];
        typedSlot = static_cast<std::size_t>(std::count_if(special.begin(), special.end() - 1,
                                                      [](const std::string& n) { return !n.empty(); }));
        QVERIFY(std::find(special.begin(), special.begin() + static_cast<std::ptrdiff_t>(typedSlot), std::string()) ==
                special.begin() + static_cast<std::ptrdiff_t>(typedSlot));
    }

    CWorkingDir inData(data.Path());
    CScriptedPrompter script;
    CMessageBox::SetScript(&script);
    CGeneratorApp app(7);
    app.InitInstance();
    QString shown, afterNext;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<CSpellListDlg*>(QApplication::activeModalWidget());
        QVERIFY(screen);
        QVERIFY(!app.MainMenu()->isVisible());
        auto* label = FindControlAs<QLabel>(screen, CSpellListDlg::kListName);
        shown = label->text();
        FindControlAs<QPushButton>(screen, CSpellListDlg::kNext)->click();
        afterNext = label->text();
        auto* level = FindControlAs<QComboBox>(screen, CSpellListDlg::kLevel);
        level->setFocus();
        QTest::keyClick(level, Qt::Key_End); // "Special"
        auto* slot = FindControlAs<QLineEdit>(screen, CSpellListDlg::kSpellIds[20]);
        slot->selectAll();
        QTest::keyClicks(slot, QStringLiteral("Zz Last Wish"));
        FindControlAs<QPushButton>(screen, CSpellListDlg::kSave)->click();
        ran = true;
        FindControlAs<QPushButton>(screen, CSpellListDlg::kMainMenu)->click();
    });
    app.MainMenu()->Button(CMainMenuDlg::kSpells)->click();
    CMessageBox::SetScript(nullptr);
    QVERIFY(ran);
    QCOMPARE(shown.toStdString(), names[0]);
    QCOMPARE(afterNext.toStdString(), names[1]);
    QVERIFY(app.MainMenu()->isVisible());
    QVERIFY(script.m_messages.empty());

    // Spell.lst holds the one name saved, and nothing else changed.
    CScriptedPrompter quiet;
    CSpell reloaded(quiet, data.Path());
    reloaded.OpenAs(ETableOpen::ReadOnly);
    QVERIFY(reloaded.SelectByName(names[1]));
    QCOMPARE(reloaded.m_spells[CSpell::kSpecialLevel][typedSlot], std::string("Zz Last Wish"));
    const auto after = FileBytes(data / "Spell.lst");
    QCOMPARE(after.size(), before.size());
    const auto at = static_cast<std::size_t>(reloaded.m_position) + SpellAt(CSpell::kSpecialLevel, typedSlot);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            QVERIFY(i >= at && i < at + 40);
            ++changed;
        }
    QVERIFY(changed > 0);
}

QTEST_MAIN(CSpellListDlgTest)
#include "CSpellListDlgTest.moc"
