/*
 * Checks the personal details screen, where every trait is rolled at the start and can be rolled
 * again, picked or typed over. The tests script the dice in the exact order of the rolls, build
 * the model and dialog, act on the controls and compare both the screen and m_person. The details
 * reach the character on Continue, so a refusal or a cancel leaves it as it was. Most tests create
 * the dialog directly; one runs it modally through the runner to cover that path as well.
 */
#include "wizard/CDetailsDlg.h"

#include "DialogsFixture.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vantarrows;
using vantarrows::test::CDialogsFixture;
using vantarrows::test::CScriptedDice;

using namespace vantarrows::test;

namespace {

// ALL: Attract (two dice), Back, Conformity, Hand, Interests, Joss,
// Personality, Political, Race and subgroup, Rank, Religion.
void ExpectAll(CScriptedDice& dice, int joss = 50, int race = 1) {
    // Each call scripts one roll as the number of sides and the result. The order is that of the
    // list above, so a change in the order of rolling has to be made here as well. Joss and race
    // are parameters because their results vary between tests; the other rolls are fixed.
    dice.Expect(6, 3);
    dice.Expect(6, 4);
    dice.Expect(6, 2);
    dice.Expect(4, 1);
    dice.Expect(100, 1);
    dice.Expect(4, 1);
    dice.Expect(100, joss);
    dice.Expect(100, 1);
    dice.Expect(100, 1);
    dice.Expect(5, race);
    dice.Expect(100, 1);
    dice.Expect(100, 1);
    dice.Expect(100, 1);
}

// Joins the mismatched rolls into one text, so that a failing check names the dice that went
// wrong.
QString Failed(const CScriptedDice& dice) {
    QString all;
    for (const auto& line : dice.FailedRolls())
        all += QString::fromStdString(line) + QLatin1Char('\n');
    return all;
}

} // namespace

class CDetailsDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsEveryTraitRolled();
    void buttonsAndMnemonicsRollAgain();
    void pickingARaceGroupRollsItsSubgroup();
    void jossIsCheckedOnContinue_data();
    void jossIsCheckedOnContinue();
    void continueStoresWhatIsShownAndTyped();
    void cancelStoresNothing();
};

void CDetailsDlgTest::showsEveryTraitRolled() {
    CDialogsFixture f;
    f.m_person.m_startSec = 7;
    // Scripted before the model and dialog are built, as the full set of rolls is used up by the
    // time both exist. A Joss roll of 93 gives 14 and race roll 5 gives the Yellow Race.
    ExpectAll(f.m_dice, 93, 5);
    CDetailsModel model(f.m_context);
    CQtScreenRunner runner;
    CDetailsDlg dialog(model, runner);
    QVERIFY2(f.m_dice.Done() && f.m_dice.FailedRolls().empty(), qPrintable(Failed(f.m_dice)));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORBISK: Character Generation"));

    // The boxes that are not editable offer fixed choices only; the others also take text of the
    // player's own. The count pins the length of each list.
    const struct {
        int id;
        bool editable;
        const char* text;
        int count;
    } boxes[] = {{451, false, "Attractive (15)", 20},
                 {455, false, "1st Child", 9},
                 {457, false, "Right-Handed", 3},
                 {459, true, "City Official", 6},
                 {390, true, "Yellow Race", 5},
                 {461, true, "W Azirian", 5},
                 {463, true, "None", 5},
                 {465, true, "Agnostic/Unbeliever", 10},
                 {467, true, "Cool, casual, easy-going", 6},
                 {469, true, "Radical, rebellious, nonconformist", 4},
                 {471, true, "Adventure, challenges, travel", 4}};
    for (const auto& b : boxes) {
        auto* combo = FindControlAs<QComboBox>(&dialog, b.id);
        QVERIFY2(combo, qPrintable(QString::number(b.id)));
        QCOMPARE(combo->isEditable(), b.editable);
        QCOMPARE(combo->currentText(), QString::fromLatin1(b.text));
        QCOMPARE(combo->count(), b.count);
    }
    // The background list depends on m_startSec. The same roll of 2 shows City Official here at 7,
    // but Craftsman at 5 in the test of Continue.
    QCOMPARE(Items(FindControlAs<QComboBox>(&dialog, 459)),
             (QStringList{QStringLiteral("Captain"), QStringLiteral("City Official"),
                          QStringLiteral("Guild Master"), QStringLiteral("Magister"),
                          QStringLiteral("Money Changer"), QStringLiteral("Scholar")}));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, 453)->text(), QStringLiteral("14"));

    // The position of the ampersand sets the Alt key. The thirteen marked letters all differ; a
    // letter used twice would make the shortcut ambiguous in Qt, and the key would no longer press
    // its button.
    const std::pair<int, const char*> buttons[] = {
        {452, "A&ttract"},     {454, "&Joss"},       {456, "Ran&k"},      {458, "&Hand"},
        {460, "&Back"},        {462, "&Race"},       {464, "Po&litical"}, {466, "R&eligion"},
        {468, "&Personality"}, {470, "C&onformity"}, {472, "&Interests"}, {473, "&ALL"},
        {1, "&Continue"},      {2, "Cancel"}};
    for (const auto& [id, label] : buttons) {
        auto* button = FindControlAs<QPushButton>(&dialog, id);
        QVERIFY2(button, label);
        QCOMPARE(button->text(), QString::fromLatin1(label));
    }
    QVERIFY(FindControlAs<QPushButton>(&dialog, 1)->isDefault());
}

void CDetailsDlgTest::buttonsAndMnemonicsRollAgain() {
    CDialogsFixture f;
    f.m_person.m_startSec = 3;
    f.m_person.m_ageCategory = -8;
    ExpectAll(f.m_dice);
    CDetailsModel model(f.m_context);
    CQtScreenRunner runner;
    CDetailsDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Each button takes only its own dice, so just these two are scripted. A button that rolled
    // anything else would leave the script out of step.
    f.m_dice.Expect(6, 6);
    f.m_dice.Expect(6, 6);
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 452), Qt::LeftButton);
    QCOMPARE(FindControlAs<QComboBox>(&dialog, 451)->currentText(),
             QStringLiteral("Striking (18)"));

    f.m_dice.Expect(100, 9);
    QTest::keyClick(&dialog, Qt::Key_J, Qt::AltModifier);
    // Polls instead of comparing at once, because a mnemonic presses the button with a short
    // animation and the click comes later. The mouse clicks in this test take effect immediately.
    // The roll of 9 gives Joss 3.
    QTRY_COMPARE(FindControlAs<QLineEdit>(&dialog, 453)->text(), QStringLiteral("3"));

    f.m_dice.Expect(6, 4);
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 460), Qt::LeftButton);
    QCOMPARE(FindControlAs<QComboBox>(&dialog, 459)->currentText(),
             QStringLiteral("Mage's Apprentice"));

    // ALL goes through the whole sequence again. Joss 100 gives 14, the same top value as 93 in
    // the first test, and race roll 4 gives the White Race.
    ExpectAll(f.m_dice, 100, 4);
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(FindControlAs<QComboBox>(&dialog, 390)->currentText(),
                 QStringLiteral("White Race"));
    // Plain compares are enough here: once the race has changed, the single click on ALL has been
    // handled.
    QCOMPARE(FindControlAs<QComboBox>(&dialog, 461)->currentText(), QStringLiteral("N/W Aeropean"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, 453)->text(), QStringLiteral("14"));
    QVERIFY2(f.m_dice.Done() && f.m_dice.FailedRolls().empty(), qPrintable(Failed(f.m_dice)));
}

void CDetailsDlgTest::pickingARaceGroupRollsItsSubgroup() {
    CDialogsFixture f;
    ExpectAll(f.m_dice);
    CDetailsModel model(f.m_context);
    CQtScreenRunner runner;
    CDetailsDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* race = FindControlAs<QComboBox>(&dialog, 390);
    auto* subgroup = FindControlAs<QComboBox>(&dialog, 461);
    // Race roll 1 is the Black Race, and the subgroup list holds only what belongs to that group.
    QCOMPARE(Items(subgroup), (QStringList{QStringLiteral("Aetheopian"), QStringLiteral("Afrikkan"),
                                           QStringLiteral("Mixed"), QStringLiteral("Magmurian")}));

    // Down in the race group box picks the next group from its list.
    f.m_dice.Expect(100, 91);
    race->setFocus();
    QTest::keyClick(race, Qt::Key_Down);
    QCOMPARE(race->currentText(), QStringLiteral("Brown Race"));
    QCOMPARE(Items(subgroup), (QStringList{QStringLiteral("Hindic"), QStringLiteral("Islander"),
                                           QStringLiteral("Mixed"), QStringLiteral("Lemurian")}));
    QCOMPARE(subgroup->currentText(), QStringLiteral("Lemurian"));

    // Typing a group of one's own leaves the subgroup alone.
    race->lineEdit()->selectAll();
    // No roll is scripted for the typing, so any roll it set off would show up in the check of the
    // dice below.
    QTest::keyClicks(race->lineEdit(), QStringLiteral("Blue Race"));
    QCOMPARE(subgroup->currentText(), QStringLiteral("Lemurian"));
    QVERIFY2(f.m_dice.Done() && f.m_dice.FailedRolls().empty(), qPrintable(Failed(f.m_dice)));

    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 1), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.m_person.m_raceGroup, std::string("Blue Race"));
    // A typed group and the rolled subgroup are stored side by side, although they come from
    // different lists.
    QCOMPARE(f.m_person.m_raceSubgroup, std::string("Lemurian"));
}

void CDetailsDlgTest::jossIsCheckedOnContinue_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The value expected in m_joss afterwards. It is 0 for refused input because the character
    // starts with 0 and nothing is stored.
    QTest::addColumn<int>("stored");
    QTest::newRow("typed over the roll") << "9"
                                         << "" << 9;
    // 2 and 14 are accepted and 1 and 15 refused, which pins both ends of the range from both
    // sides.
    QTest::newRow("lowest") << "2"
                            << "" << 2;
    QTest::newRow("highest") << "14"
                             << "" << 14;
    QTest::newRow("not a number") << "lucky"
                                  << "Please enter an integer." << 0;
    QTest::newRow("empty") << ""
                           << "Please enter an integer." << 0;
    QTest::newRow("below") << "1"
                           << "Please enter an integer between 2 and 14." << 0;
    QTest::newRow("above") << "15"
                           << "Please enter an integer between 2 and 14." << 0;
}

void CDetailsDlgTest::jossIsCheckedOnContinue() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, stored);
    CDialogsFixture f;
    ExpectAll(f.m_dice, 30);
    CDetailsModel model(f.m_context);
    CQtScreenRunner runner;
    CDetailsDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* joss = FindControlAs<QLineEdit>(&dialog, 453);
    QCOMPARE(joss->text(), QStringLiteral("5"));
    joss->setFocus();
    joss->selectAll();
    // Clears the field explicitly, since typing an empty text sends no keys and would leave the
    // rolled 5 in place for the row named empty.
    QTest::keyClick(joss, Qt::Key_Delete);
    QTest::keyClicks(joss, typed);

    // A re-roll elsewhere keeps what was typed.
    f.m_dice.Expect(4, 2);
    // The click also takes the focus off the Joss field. Wrong input brings no message at that
    // moment: the check below expects exactly one in total, the one from Continue.
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 470), Qt::LeftButton);
    QCOMPARE(joss->text(), typed);

    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 1), Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(f.Messages().empty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(f.Messages(), std::vector<std::string>{message.toStdString()});
        QVERIFY(dialog.isVisible());
        // After a refusal the dialog stays open with the focus back on the field to correct.
        QCOMPARE(QApplication::focusWidget(), joss);
    }
    QCOMPARE(int(f.m_person.m_joss), stored);
}

void CDetailsDlgTest::continueStoresWhatIsShownAndTyped() {
    CDialogsFixture f;
    f.m_person.m_startSec = 5;
    ExpectAll(f.m_dice);
    CDetailsModel model(f.m_context);
    CQtScreenRunner runner;
    // Tells the runner which dialog class shows this model, so that Run can create the dialog
    // itself.
    runner.Register<CDetailsModel, CDetailsDlg>();
    // Run blocks until the dialog closes, so the player's actions are queued beforehand and
    // carried out inside its event loop. The dialog is not known here and is picked up as the
    // active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CDetailsDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* religion = FindControlAs<QComboBox>(dialog, 465);
        religion->lineEdit()->selectAll();
        vantarrows::test::TypeText(religion->lineEdit(), QStringLiteral("Old Gods \u00e9"));
        auto* hand = FindControlAs<QComboBox>(dialog, 457);
        hand->setFocus();
        // Down moves from the rolled Right-Handed to the next entry, Left-Handed.
        QTest::keyClick(hand, Qt::Key_Down);
        // Alt+C is the mnemonic of Continue and ends the modal loop.
        QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
    });
    QVERIFY(runner.Run(model));
    const CPerson& p = f.m_person;
    // The accented letter is stored as the single byte E9, its Latin-1 code, and not as the two
    // bytes of UTF-8.
    QCOMPARE(p.m_religion, std::string("Old Gods \xe9"));
    QCOMPARE(p.m_handedness, std::string("Left-Handed"));
    // From here on, the values are the untouched rolls, for example 50 for Joss, which gives 8.
    QCOMPARE(p.m_attract, std::string("Attractive (15)"));
    QCOMPARE(p.m_background, std::string("Craftsman"));
    QCOMPARE(p.m_birthRank, std::string("1st Child"));
    QCOMPARE(p.m_raceGroup, std::string("Black Race"));
    QCOMPARE(p.m_raceSubgroup, std::string("Aetheopian"));
    QCOMPARE(p.m_political, std::string("None"));
    QCOMPARE(p.m_personality, std::string("Cool, casual, easy-going"));
    QCOMPARE(p.m_conformity, std::string("Radical, rebellious, nonconformist"));
    QCOMPARE(p.m_interests, std::string("Adventure, challenges, travel"));
    QCOMPARE(int(p.m_joss), 8);
}

void CDetailsDlgTest::cancelStoresNothing() {
    CDialogsFixture f;
    ExpectAll(f.m_dice);
    CDetailsModel model(f.m_context);
    CQtScreenRunner runner;
    CDetailsDlg dialog(model, runner);
    dialog.show();
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 2), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The rolls were on the screen, but the character still has its empty defaults.
    QVERIFY(f.m_person.m_attract.empty());
    QCOMPARE(int(f.m_person.m_joss), 0);
}

QTEST_MAIN(CDetailsDlgTest)
#include "CDetailsDlgTest.moc"
