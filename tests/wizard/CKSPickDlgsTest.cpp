/*
 * Tests the chain of screens in which a character gains skill areas: picking areas, choosing one
 * variant of a granted area, spending enhanced points and settling the age points. The fixture
 * fills the skill tables, a race and the attributes; a test then adds a vocation or puts entries
 * straight into the person, and drives the dialogs by their control ids. Building the pick model
 * already grants the vocation's areas and may run the pick-one screen, so dice and handlers for
 * that must be set beforehand. Handlers are kept by dialog class name and play the user when the
 * runner opens such a screen. Results are read from the lists and from what the person holds per
 * trait.
 */
#include "DialogsFixture.h"
#include "ui/ControlIds.h"

#include <QLabel>
#include <QPushButton>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// Shared starting point: skills of the three traits, a race and even attributes. The tests change
// single values on top of it, and must do so before they build a model.
struct CKSFixture : CDialogsFixture {
    explicit CKSFixture(int option = 0) : CDialogsFixture(option) {
        QVERIFY(AddCommonSkills());
        // The plain "Dweomercraeft" and "Priestcraeft" also exist in bracketed variants. The pick
        // lists offer the variants and leave the plain names out, which the first test checks. The
        // trailing 1 on Meditation marks it as heka-generating, and the points screen hides it for
        // that.
        QVERIFY(AddSkills({{"Dweomercraeft", 'M', "MMCap"},
                                    {"Dweomercraeft (Runes)", 'M', "MMCap"},
                                    {"Dweomercraeft (Wards)", 'M', "MMCap"},
                                    {"Lore", 'M', "MMCap"},
                                    {"Climbing", 'P', "PMCap"},
                                    {"Priestcraeft", 'S', "SMCap"},
                                    {"Priestcraeft (Dawn)", 'S', "SMCap"},
                                    {"Meditation", 'S', "SMCap", "", 1}}));
        QVERIFY(AddRace("Human"));
        SetAttributes(10); // trait totals 60: two picks each
        m_person.m_sec = 2;
    }
    template <typename T> static T* Control(const QWidget* dialog, int id) {
        return FindControlAs<T>(dialog, id);
    }
};

} // namespace

class CKSPickDlgsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickScreenShowsTheAreasAndPicks();
    void doubleClickPicksUntilTheListCloses();
    void theCraeftAreaIsChosenInThePickOneList();
    void cancelOnThePickOneListTakesTheCraeftArea();
    void steepPointScreensRunHiddenBehindThePickScreen();
    void enhancedSteepSpendsOnSelection();
    void pointsScreenTakesAndRaises();
};

void CKSPickDlgsTest::pickScreenShowsTheAreasAndPicks() {
    CKSFixture f;
    // The grant of -12 arrives as a steep of 12 with no dice; the other vocations here use
    // negative grants in the same way.
    QVERIFY(f.AddVocation({"Scholar", 'M', 1, 9, 5, "Human", 0, {{"Lore", -12}}}));
    QVERIFY(f.ChooseVocation("Scholar"));
    // Queued ahead of the model, whose constructor rolls them. The Spiritual vocation in the next
    // test builds its model without these rolls.
    f.m_dice.Expect(10, 4); // Perception(Mental)
    f.m_dice.Expect(10, 5);
    CKSPickModel model(f.m_context, f.m_runner);
    CKSPickDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORBISK: Character Generation"));
    // The held areas of the traits share one list: the trait letter comes first, Mental stands
    // before Physical, and names are in order within a trait.
    QCOMPARE(
        Rows(CKSFixture::Control<QListWidget>(&dialog, 440)),
        (Strings({"[M]  Etiquette/Social Graces  10", "[M]  Lore  12", "[M]  Native Tongue  20",
                  "[M]  Perception(Mental)  24", "[M]  Trade Phonecian  16", "[P]  Riding  10"})));
    // Areas already held, such as Lore here and Riding below, are missing from the lists to pick
    // from.
    QCOMPARE(Rows(CKSFixture::Control<QListWidget>(&dialog, 435)),
             (Strings({"Dweomercraeft (Runes)", "Dweomercraeft (Wards)", "Human Language",
                       "Nature Tongue"})));
    QCOMPARE(Rows(CKSFixture::Control<QListWidget>(&dialog, 436)),
             (Strings({"Boating", "Climbing", "Perception(Physical)"})));
    QCOMPARE(Rows(CKSFixture::Control<QListWidget>(&dialog, 437)),
             (Strings({"Meditation", "Priestcraeft (Dawn)"})));
    // Two picks each and one more for the vocation's trait.
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 370)->text(), QStringLiteral("3"));
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 383)->text(), QStringLiteral("2"));
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 379)->text(), QStringLiteral("2"));
    auto* continueButton = CKSFixture::Control<QPushButton>(&dialog, 1);
    QCOMPARE(continueButton->text(), QStringLiteral("&Continue"));
    QVERIFY(continueButton->isDefault());
    QCOMPARE(CKSFixture::Control<QPushButton>(&dialog, 2)->text(), QStringLiteral("Cancel"));
    // Picks are still open in the three traits, so Continue is refused with one message and the
    // screen stays.
    QTest::mouseClick(continueButton, Qt::LeftButton);
    QCOMPARE(Texts(f.Messages()), Strings({"Must pick all KS-areas for each trait"}));
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(CKSFixture::Control<QPushButton>(&dialog, 2), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(f.m_dice.FailedRolls().empty());
}

void CKSPickDlgsTest::doubleClickPicksUntilTheListCloses() {
    CKSFixture f;
    QVERIFY(f.AddVocation({"Acolyte", 'S', 1, 9, 5, "Human", 0, {}}));
    QVERIFY(f.ChooseVocation("Acolyte"));
    CKSPickModel model(f.m_context, f.m_runner);
    CKSPickDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* physical = CKSFixture::Control<QListWidget>(&dialog, 436);
    // Two d10 for each of the two picks. A pick starts at the attribute plus its dice: PMCap 10 +
    // 1 + 1 = 12.
    f.m_dice.ExpectMany(4, 10, 1);
    DoubleClickText(physical, QStringLiteral("Climbing"));
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 383)->text(), QStringLiteral("1"));
    QVERIFY(Rows(CKSFixture::Control<QListWidget>(&dialog, 440))
                .contains(QStringLiteral("[P]  Climbing  12")));
    QVERIFY(physical->isEnabled());
    // Climbing has left the list, so row 0 is Boating. It uses the last Physical pick, and the
    // list closes although Perception(Physical) is still in it.
    DoubleClickRow(physical, 0);
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 383)->text(), QStringLiteral("0"));
    QVERIFY(!physical->isEnabled());
    // The index is the trait: 0 Mental, 1 Physical, 2 Spiritual. Riding at 10 was held before the
    // picks and is unchanged.
    QCOMPARE(f.Held(1), (Strings({"Boating 12", "Climbing 12", "Riding 10"})));
    QVERIFY(f.m_dice.FailedRolls().empty());
}

void CKSPickDlgsTest::theCraeftAreaIsChosenInThePickOneList() {
    CKSFixture f;
    QVERIFY(f.AddVocation(
        {"Dweomer Adept", 'S', 1, 9, 5, "Human", 0, {{"Dweomercraeft", -9}}}));
    QVERIFY(f.ChooseVocation("Dweomer Adept"));
    QStringList offered;
    // Starts as "unset" so that the empty title expected later proves the handler ran; an empty
    // start would pass without the screen.
    QString title = QStringLiteral("unset");
    // Has to be in place before the model is built, since the screen opens from within the model's
    // constructor. The lambda's references stay valid because it runs while this function is
    // active.
    f.m_handlers[QStringLiteral("CPickOneDlg")] = [&](QDialog& d) {
        title = d.windowTitle();
        auto* list = CKSFixture::Control<QListWidget>(&d, 244);
        offered = Rows(list);
        auto* prompt = d.findChild<QLabel*>(QStringLiteral("promptLabel"));
        QVERIFY(prompt);
        QCOMPARE(prompt->text(), QStringLiteral("Choose the Dweomercraeft that the vocation grants:"));
        QCOMPARE(CKSFixture::Control<QPushButton>(&d, 2)->text(), QStringLiteral("Cancel"));
        // The double click both chooses and closes the screen; no Continue is pressed.
        DoubleClickText(list, QStringLiteral("Dweomercraeft (Wards)"));
    };
    CKSPickModel model(f.m_context, f.m_runner);
    QCOMPARE(title, QString());
    QCOMPARE(offered, (Strings({"Dweomercraeft (Runes)", "Dweomercraeft (Wards)"})));
    // The chosen variant gets the granted steep: -9 in the vocation becomes 9.
    QVERIFY(f.Held(0).contains(QStringLiteral("Dweomercraeft (Wards) 9")));
}

void CKSPickDlgsTest::cancelOnThePickOneListTakesTheCraeftArea() {
    CKSFixture f;
    QVERIFY(f.AddVocation(
        {"Dweomer Adept", 'S', 1, 9, 5, "Human", 0, {{"Dweomercraeft", -9}}}));
    QVERIFY(f.ChooseVocation("Dweomer Adept"));
    f.m_handlers[QStringLiteral("CPickOneDlg")] = [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    CKSPickModel model(f.m_context, f.m_runner);
    // Escape does not lose the grant: the plain area, which the pick lists do not offer, is held
    // with the same steep of 9.
    QVERIFY(f.Held(0).contains(QStringLiteral("Dweomercraeft 9")));
}

void CKSPickDlgsTest::steepPointScreensRunHiddenBehindThePickScreen() {
    CKSFixture f(1);
    QVERIFY(f.AddVocation(
        {"Acolyte", 'S', 1, 9, 5, "Human", 0, {{"Priestcraeft (Dawn)", -20}}}));
    QVERIFY(f.ChooseVocation("Acolyte"));
    // Gives the points screen one point to take away at the end of the chain.
    f.m_person.m_agePercent = -1;
    // Replaces the totals of 60 from the fixture. With no picks to make, Continue on the pick
    // screen goes straight on to the next one.
    f.m_person.m_value[kMental] = 30;
    f.m_person.m_value[kPhysical] = 30;
    f.m_person.m_value[kSpiritual] = 30; // no picks
    CKSPickModel model(f.m_context, f.m_runner);
    // A QPointer turns null when its dialog is destroyed, so the later handlers can ask whether
    // the pick screen is visible, and the end of the test can check that it is gone.
    QPointer<QDialog> pick;
    QStringList seen;
    f.m_handlers[QStringLiteral("CKSPickDlg")] = [&](QDialog& d) {
        pick = &d;
        QTest::mouseClick(CKSFixture::Control<QPushButton>(&d, 1), Qt::LeftButton);
    };
    f.m_handlers[QStringLiteral("CEnhancedSteepDlg")] = [&](QDialog& d) {
        // The suffix is added when the pick screen is still showing, so the plain names expected
        // in "seen" check both the order of the screens and that the first one is hidden.
        seen << d.objectName() +
                    (pick->isVisible() ? QStringLiteral(" over a shown screen") : QString());
        QCOMPARE(d.windowTitle(), QStringLiteral("ORBISK: Character Generation"));
        auto* list = CKSFixture::Control<QListWidget>(&d, 444);
        QCOMPARE(Rows(list), Strings({"Priestcraeft (Dawn)  20"}));
        QCOMPARE(CKSFixture::Control<QLabel>(&d, 443)->text(), QStringLiteral("12"));
        // More clicks than the area can take: a first click is worth 2 (20 to 22 in the next
        // test), and the area stops at 26. That costs 6 of the 12 points and leaves 6.
        for (int click = 0; click < 6; ++click)
            ClickRow(list, 0);
        QCOMPARE(Rows(list), Strings({"Priestcraeft (Dawn)  26"}));
        QCOMPARE(CKSFixture::Control<QLabel>(&d, 443)->text(), QStringLiteral("6"));
        QTest::mouseClick(CKSFixture::Control<QPushButton>(&d, 1),
                          Qt::LeftButton); // points no area can take
    };
    f.m_handlers[QStringLiteral("CPointsDlg")] = [&](QDialog& d) {
        seen << d.objectName() +
                    (pick->isVisible() ? QStringLiteral(" over a shown screen") : QString());
        auto* taken = CKSFixture::Control<QListWidget>(&d, 440);
        // With points to take away, no new area may be added, so the list of free Mental areas is
        // closed.
        QVERIFY(!CKSFixture::Control<QListWidget>(&d, 435)->isEnabled());
        QCOMPARE(CKSFixture::Control<QLabel>(&d, 443)->text(), QStringLiteral("-1"));
        // The screen holds on to a negative remainder as well: at -1, Continue is refused with the
        // same message as for points left over.
        QTest::mouseClick(CKSFixture::Control<QPushButton>(&d, 1), Qt::LeftButton);
        QCOMPARE(Texts(f.Messages()).last(), QStringLiteral("There are still points to add"));
        // With a negative count a double click lowers the area, here from 26 to 25, and brings the
        // count to zero. The steep has then gone 20, 26, 25.
        DoubleClickText(taken, QStringLiteral("[S]  Priestcraeft (Dawn)  26"));
        QCOMPARE(Rows(taken).first(), QStringLiteral("[M]  Etiquette/Social Graces  10"));
        QVERIFY(Rows(taken).contains(QStringLiteral("[S]  Priestcraeft (Dawn)  25")));
        QTest::mouseClick(CKSFixture::Control<QPushButton>(&d, 1), Qt::LeftButton);
    };
    // These can follow the pick model because they are rolled later, while Run is working through
    // the screens.
    f.m_dice.Expect(10, 1); // the enhanced points: SMCap 10 + 1 + 1
    f.m_dice.Expect(10, 1);
    QVERIFY(f.m_runner.Run(model));
    QCOMPARE(seen, (Strings({"CEnhancedSteepDlg", "CPointsDlg"})));
    QVERIFY(pick.isNull()); // closed and gone, never shown again
    QVERIFY(f.Held(2).contains(QStringLiteral("Priestcraeft (Dawn) 25")));
    QVERIFY(f.m_dice.FailedRolls().empty());
}

void CKSPickDlgsTest::enhancedSteepSpendsOnSelection() {
    CKSFixture f;
    // Selects the areas the enhanced screen lists: the Physical ones at index 1. They go in out of
    // order and are expected sorted by name.
    f.m_person.m_vocTrait = "Physical";
    f.m_person.m_ks[1].InsertSorted(std::make_unique<CKSEntry>("Riding", 20));
    f.m_person.m_ks[1].InsertSorted(std::make_unique<CKSEntry>("Climbing", 14));
    f.m_dice.Expect(10, 1);
    f.m_dice.Expect(10, 1);
    CEnhancedSteepModel model(f.m_context);
    // Overrides the rolled total. It must be set before the dialog is built, and a small odd
    // number is needed to be left with one point.
    model.m_points = 3;
    CEnhancedSteepDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = CKSFixture::Control<QListWidget>(&dialog, 444);
    QCOMPARE(Rows(list), (Strings({"Climbing  14", "Riding  20"})));
    // A first step on an area costs two points and adds two: Riding goes from 20 to 22, and 3
    // points become 1.
    ClickRow(list, 1);
    QCOMPARE(Rows(list), (Strings({"Climbing  14", "Riding  22"})));
    // Points are spent when a row becomes selected. The selection has to be cleared afterwards, or
    // a second click on the same row would change nothing.
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 443)->text(), QStringLiteral("1"));
    ClickRow(list, 0); // a first step needs two points
    QCOMPARE(Rows(list), (Strings({"Climbing  14", "Riding  22"})));
    // The first question is answered with no, so the screen stays open. For the second no answer
    // is scripted and the prompter agrees, which closes it.
    f.m_prompter.AddAnswer(false);
    QTest::mouseClick(CKSFixture::Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(CKSFixture::Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const CScriptedPrompter::Message question{"You have 1 point left. Do you want to quit",
                                              "Continue", true};
    QCOMPARE(f.m_prompter.m_messages, (std::vector<CScriptedPrompter::Message>{question, question}));
}

void CKSPickDlgsTest::pointsScreenTakesAndRaises() {
    CKSFixture f;
    f.m_person.m_ks[0].InsertSorted(std::make_unique<CKSEntry>("Lore", 11));
    f.m_person.m_ks[2].InsertSorted(std::make_unique<CKSEntry>("Meditation", 9)); // heka-generating
    // Two points to add, in contrast to the -1 above.
    f.m_person.m_agePercent = 2;
    CPointsModel model(f.m_context);
    CPointsDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORBISK: Character Generation"));
    auto* taken = CKSFixture::Control<QListWidget>(&dialog, 440);
    auto* physical = CKSFixture::Control<QListWidget>(&dialog, 436);
    // Meditation is held but appears neither here nor among the Spiritual areas below, so no
    // points can go into it.
    QCOMPARE(Rows(taken), Strings({"[M]  Lore  11"}));
    QVERIFY(!Rows(CKSFixture::Control<QListWidget>(&dialog, 437))
                 .contains(QStringLiteral("Meditation")));
    // A new area comes in at 1 for one point, leaving 1.
    DoubleClickText(physical, QStringLiteral("Climbing"));
    QCOMPARE(Rows(taken), (Strings({"[M]  Lore  11", "[P]  Climbing  1"})));
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 443)->text(), QStringLiteral("1"));
    QVERIFY(!Rows(physical).contains(QStringLiteral("Climbing")));
    // With a positive count the same double click raises the area, from 1 to 2. That uses the last
    // point and closes the lists.
    DoubleClickText(taken, QStringLiteral("[P]  Climbing  1"));
    QCOMPARE(Rows(taken), (Strings({"[M]  Lore  11", "[P]  Climbing  2"})));
    QVERIFY(!physical->isEnabled());
    QCOMPARE(CKSFixture::Control<QLabel>(&dialog, 443)->text(), QStringLiteral("0"));
    QTest::mouseClick(CKSFixture::Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.Held(1).contains(QStringLiteral("Climbing 2")));
}

QTEST_MAIN(CKSPickDlgsTest)
#include "CKSPickDlgsTest.moc"
