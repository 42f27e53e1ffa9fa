// One character generated from the main menu's button through the attribute,
// age, K/S pick, pick-one and both Steep point screens, with scripted dice.

#include "DialogsFixture.h"
#include "app/CMainMenuDlg.h"
#include "screens/CAttributesModel.h"
#include "ui/CRowListView.h"
#include "ui/ControlIds.h"
#include "wizard/CAttributesDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vantarrows;
using namespace vantarrows::test;

// Drives the dialogs by control id while one blocking click on the menu's button runs the chain.
// Handlers kept in the fixture under a dialog's name play the later screens, a zero timer plays
// the attributes screen, and they leave what they saw in locals of the test. The checks on those
// locals come after the click has returned.
class GenerationWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromTheMainMenuToTheLastSteepPoint();
};

namespace {
// Gives null after a warning with the id, so the log tells which lookup failed.
template <typename T> T* Control(const QWidget* dialog, int id) {
    T* control = FindControlAs<T>(dialog, id);
    if (!control)
        qWarning("control %d missing", id);
    return control;
}
} // namespace

void GenerationWalkTest::fromTheMainMenuToTheLastSteepPoint() {
    CDialogsFixture f(1);
    QVERIFY(f.AddCommonSkills());
    // The vocation below names plain Dweomercraeft, and the pick-one screen settles which
    // bracketed area that becomes. Lore has Foreign Tongue as its cross-study, so holding both
    // lifts Lore.
    QVERIFY(f.AddSkills({{"Dweomercraeft", 'M', "MMCap"},
                                  {"Dweomercraeft (Runes)", 'M', "MMCap", "MRCap"},
                                  {"Dweomercraeft (Wards)", 'M', "MMCap"},
                                  {"Lore", 'M', "MMCap", "", 0, "Foreign Tongue"},
                                  {"Foreign Tongue", 'M', "MRCap"},
                                  {"Climbing", 'P', "PMCap"},
                                  {"Priestcraeft", 'S', "SMCap"},
                                  {"Priestcraeft (Dawn)", 'S', "SMCap"},
                                  {"Meditation", 'S', "SMCap", "SPCap"}}));
    QVERIFY(f.AddRace("Human"));
    QVERIFY(f.AddVocation({"Soldier", 'P', 1, 9, 3, "Human", 0, {{"Climbing", 5}}}));
    QVERIFY(f.AddVocation(
        {"Dweomer Adept", 'M', 2, 9, 4, "Human", 0, {{"Dweomercraeft", -10}, {"Lore", 0}}}));

    // The dice, in the order the screens roll them.
    f.m_dice.Expect(100, 25);      // SEC 4
    f.m_dice.ExpectMany(36, 6, 1); // every attribute 10
    // 11 + 3 + 4 = 18; a tenth of Foreign Tongue's 12 later adds 1, which gives the 19 checked at
    // the end.
    f.m_dice.Expect(10, 3);        // Lore: MMCap 11 + 3 + 4
    f.m_dice.Expect(10, 4);
    f.m_dice.Expect(10, 2); // Perception(Mental): MRCap 10 + 2 + 2, and 5
    f.m_dice.Expect(10, 2);
    // Two picks from each of three lists, with two dice per pick, make the 12 rolls. At an
    // attribute of 10, a pick comes to 10 + 1 + 1 = 12.
    f.m_dice.ExpectMany(12, 10, 1); // six picks, each its first attributes + 2
    f.m_dice.ExpectMany(2, 10, 1);  // the enhanced points: MMCap 11 + 2

    std::map<int, CMainMenuDlg::ScreenFactory> screens;
    // Builds a new attributes screen when the button is clicked. The lambda holds f by reference;
    // f is declared before the menu and so outlives it.
    screens[CMainMenuDlg::kGenerate] = [&f](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<CAttributesDlg>(
            std::make_unique<CAttributesModel>(f.m_context, f.m_runner), f.m_runner, owner);
    };
    CMainMenuDlg menu(screens);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    QStringList visited;
    std::vector<CScriptedPrompter::Message> messages;
    std::array<QStringList, 3> held;
    QWidget* attributes = nullptr;
    bool attributesHidden = true;
    const auto note = [&](QDialog& d) {
        visited << d.objectName();
        // One screen shown while the attributes screen is still visible keeps this false for good.
        // A null pointer counts as a failure too, so the flag also shows that the timer below
        // found its dialog.
        attributesHidden = attributesHidden && attributes && !attributes->isVisible();
    };

    f.m_handlers[QStringLiteral("CAgeDlg")] = [&](QDialog& d) {
        note(d);
        auto* age = Control<QLineEdit>(&d, 432);
        // A failing QCOMPARE in a handler leaves just the lambda. The failure is recorded, but the
        // chain goes on.
        QCOMPARE(age->text(), QStringLiteral("25"));
        age->setFocus();
        // The typed digits must replace the text; without the selection, 35 would be added to the
        // 25.
        age->selectAll();
        QTest::keyClicks(age, QStringLiteral("35")); // bracket 5: 10 Steep points
        // One step for each button: this is how MMCap gets from 10 to the 11 used in the later
        // sums.
        for (int id : {434, 435, 436})               // MMCap, MMPow, MMSpd
            QTest::mouseClick(Control<QPushButton>(&d, id), Qt::LeftButton);
        QCOMPARE(Control<QLabel>(&d, 370)->text(), QStringLiteral("63"));
        QTest::mouseClick(Control<QPushButton>(&d, 386), Qt::LeftButton);
    };
    f.m_handlers[QStringLiteral("CPickOneDlg")] = [&](QDialog& d) {
        note(d);
        // Taking Wards here leaves Runes for the K/S pick screen, so the enhanced screen has both
        // areas to raise.
        DoubleClickText(Control<QListWidget>(&d, 244), QStringLiteral("Dweomercraeft (Wards)"));
    };
    f.m_handlers[QStringLiteral("CKSPickDlg")] = [&](QDialog& d) {
        note(d);
        QCOMPARE(Control<QLabel>(&d, 370)->text(), QStringLiteral("2"));
        QCOMPARE(Control<QLabel>(&d, 383)->text(), QStringLiteral("2"));
        QCOMPARE(Control<QLabel>(&d, 379)->text(), QStringLiteral("2"));
        // Row 0 is another area the second time, since the first one picked has left the list. The
        // physical list thus yields both Boating and Climbing.
        for (int id : {435, 436, 437})
            for (int pick = 0; pick < 2; ++pick)
                DoubleClickRow(Control<QListWidget>(&d, id), 0);
        // The enhanced and points screens run inside this click. When it returns, the areas read
        // below already include the points spent there, and the character has not been reset yet.
        QTest::mouseClick(Control<QPushButton>(&d, 1), Qt::LeftButton);
        for (std::size_t t = 0; t < 3; ++t)
            held[t] = f.Held(t);
        messages = f.m_prompter.m_messages;
        // The screens after these are not part of this walk.
        f.m_dice.m_fallback = 1;
    };
    f.m_handlers[QStringLiteral("CEnhancedSteepDlg")] = [&](QDialog& d) {
        note(d);
        auto* list = Control<QListWidget>(&d, 444);
        QCOMPARE(Control<QLabel>(&d, 443)->text(), QStringLiteral("13"));
        // Six clicks on each of two rows take 12 of the 13 points. The one left over brings up the
        // question that the scripted prompter answers.
        for (int click = 0; click < 6; ++click)
            ClickRow(list, 0);
        for (int click = 0; click < 6; ++click)
            ClickRow(list, 1);
        QCOMPARE(Control<QLabel>(&d, 443)->text(), QStringLiteral("1"));
        QTest::mouseClick(Control<QPushButton>(&d, 1), Qt::LeftButton); // "1 point left": Yes
    };
    f.m_handlers[QStringLiteral("CPointsDlg")] = [&](QDialog& d) {
        note(d);
        QCOMPARE(Control<QLabel>(&d, 443)->text(), QStringLiteral("10"));
        // The first double-click buys the area at 1. The row's text carries its Steep, so the text
        // to look for changes with every click: 1 for the first, 9 for the last, which makes it
        // 10.
        DoubleClickText(Control<QListWidget>(&d, 435), QStringLiteral("Human Language"));
        for (int click = 0; click < 9; ++click)
            DoubleClickText(Control<QListWidget>(&d, 440),
                            QStringLiteral("[M]  Human Language  %1").arg(click + 1));
        QTest::mouseClick(Control<QPushButton>(&d, 1), Qt::LeftButton);
    };

    // Queued before the click on the menu, because that click blocks in the modal dialog's event
    // loop, and the timer fires there.
    QTimer::singleShot(0, &menu, [&] {
        auto* dialog = qobject_cast<CAttributesDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        attributes = dialog;
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Row 0 has to be Dweomer Adept, whose trait 'M' shows as Mental; Soldier has 'P'.
        ClickRow(Control<CRowListView>(dialog, 369), 0);
        QCOMPARE(Control<QLabel>(dialog, 389)->text(), QStringLiteral("Mental"));
        QTest::mouseClick(Control<QRadioButton>(dialog, 368), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(dialog, 386), Qt::LeftButton);
    });
    QTest::mouseClick(menu.Button(CMainMenuDlg::kGenerate), Qt::LeftButton);

    QCOMPARE(visited, (Strings({"CAgeDlg", "CPickOneDlg", "CKSPickDlg", "CEnhancedSteepDlg",
                                "CPointsDlg"})));
    QVERIFY(attributesHidden);
    QVERIFY(f.m_dice.FailedRolls().empty());
    for (const std::string& failure : f.m_dice.FailedRolls())
        qWarning("%s", failure.c_str());
    // Etiquette 5 x SEC, Native Tongue 5 x SEC + MMCap, Trade Phonecian
    // 3 x SEC + MMCap; the picks at their attribute + 2; the two Dweomercraeft
    // areas 6 up each on the enhanced screen; Human Language bought with the
    // age's 10 points; Lore a tenth of Foreign Tongue up for its cross-study.
    QCOMPARE(held[0], (Strings({"Dweomercraeft (Runes) 18", "Dweomercraeft (Wards) 16",
                                "Etiquette/Social Graces 20", "Foreign Tongue 12",
                                "Human Language 10", "Lore 19", "Native Tongue 31",
                                "Perception(Mental) 19", "Trade Phonecian 23"})));
    // Riding is 5 x SEC 4 = 20; the two others are picks at 10 + 2.
    QCOMPARE(held[1], (Strings({"Boating 12", "Climbing 12", "Riding 20"})));
    QCOMPARE(held[2], (Strings({"Meditation 12", "Priestcraeft (Dawn) 12"})));
    QCOMPARE(f.m_person.m_vocation, std::string("Dweomer Adept"));
    QCOMPARE(f.m_person.m_sex, std::string("Female"));
    QCOMPARE(f.m_person.m_age, 35);
    // The chain ended: the character is reset and the main menu is back.
    QVERIFY(f.m_person.m_ks[0].IsEmpty());
    QVERIFY(menu.isVisible());
    // The copy was taken after the points screen closed, so this is the full list of messages up
    // to that moment.
    QCOMPARE(messages, (std::vector<CScriptedPrompter::Message>{
                           {"You have 1 point left. Do you want to quit", "Continue", true}}));
}

QTEST_MAIN(GenerationWalkTest)
#include "GenerationWalkTest.moc"
