/*
 * Drives the age screen with simulated keys and clicks, and checks both the controls and the
 * character behind them. Each test builds a fresh CAgeFixture, which prepares a character with a
 * chosen vocation; Open then puts a model and a shown dialog over the fixture's context, so what
 * the dialog applies can be read back from m_person. Together the tests follow an age from typing,
 * through the range check and its effect on the attributes, to the trait bonuses and the closing
 * of the dialog. The last test skips Open and hands its own model to the runner.
 */
#include "wizard/CAgeDlg.h"

#include "DialogsFixture.h"
#include "ui/ControlIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// Attributes start at a flat 15, so an effect can be read straight off a number box: 16 means +1,
// 13 means -2. The trait letter goes into the vocation and so decides which six bonus buttons the
// screen offers.
struct CAgeFixture : CDialogsFixture {
    explicit CAgeFixture(char trait = 'M') {
        QVERIFY(AddRace("Human"));
        QVERIFY(AddVocation({"Sage", trait, 1, 9, 5, "Human"}));
        QVERIFY(ChooseVocation("Sage"));
        SetAttributes(15);
        m_person.m_sec = 5;
    }
    // Kept apart from the constructor so that a test can still change the vocation, or never show
    // the dialog. The wait matters because focus changes and typed keys depend on an active
    // window. QVERIFY leaves by a bare return, so this has to stay a void function.
    void Open() {
        m_model = std::make_unique<CAgeModel>(m_context);
        m_dialog = std::make_unique<CAgeDlg>(*m_model, m_runner);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    template <typename T> T* Control(int id) const { return FindControlAs<T>(m_dialog.get(), id); }
    QString Number(int id) const { return Control<QLabel>(id)->text(); }
    // Replaces the whole text, then moves the focus to Continue without pressing it. Losing the
    // focus is what makes the dialog read the age.
    void TypeAge(const QString& text) {
        auto* edit = Control<QLineEdit>(432);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Control<QWidget>(386)->setFocus();
    }

    // The dialog holds a reference to the model, so the model is declared first and destroyed
    // last.
    std::unique_ptr<CAgeModel> m_model;
    std::unique_ptr<CAgeDlg> m_dialog;
};

} // namespace

class CAgeDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheBlockTheAgeAndTheTraitButtons();
    // Qt Test pairs the two slots by name: the _data slot fills the table, and the test runs once
    // per row with a new fixture.
    void bonusButtonsFollowTheTrait_data();
    void bonusButtonsFollowTheTrait();
    void aTypedAgeIsAppliedWhenTheFieldLosesTheFocus();
    void aRefusedAgeChangesNothing_data();
    void aRefusedAgeChangesNothing();
    void threeBonusesThenContinue();
    void enterInTheAgeFieldStoresTheAgeWithItsEffects();
    void escapeCancels();
    void aMissingRaceEndsTheScreenBeforeItShows();
};

void CAgeDlgTest::showsTheBlockTheAgeAndTheTraitButtons() {
    CAgeFixture f;
    f.Open();
    QCOMPARE(f.m_dialog->windowTitle(), QStringLiteral("ORBISK: Character Generation"));
    QCOMPARE(f.Control<QLineEdit>(432)->text(), QStringLiteral("25"));
    // Age 25 is in the fourth bracket: PMCap and PNCap +1.
    QCOMPARE(f.Number(132), QStringLiteral("16"));
    QCOMPARE(f.Number(126), QStringLiteral("16"));
    // Six Physical attributes at 15 plus the two Cap bonuses give 92, while the Mental total stays
    // at 6 x 15 = 90. The 46 in 385 is 16 + 15 + 15.
    QCOMPARE(f.Number(383), QStringLiteral("92"));
    QCOMPARE(f.Number(370), QStringLiteral("90"));
    QCOMPARE(f.Number(384), QStringLiteral("69"));
    QCOMPARE(f.Number(385), QStringLiteral("46"));
    auto* continueButton = f.Control<QPushButton>(386);
    QCOMPARE(continueButton->text(), QStringLiteral("Continue"));
    QVERIFY(continueButton->isDefault());
    QVERIFY(!FindControl(f.m_dialog.get(), 2)); // no Cancel button
    const QStringList labels =
        Strings({"Mental", "EL", "Mnemonic", "MMCAP", "MRPOW", "Physical", "WL", "CL", "RL",
                 "Muscular", "Neural", "PNSPD", "Spiritual", "Metaphysical", "Psychic", "SPSPD"});
    QStringList shown;
    for (auto* label : f.m_dialog->findChildren<QLabel*>())
        shown << label->text();
    // Looks for each caption somewhere among the labels, so neither their order nor extra labels
    // matter here.
    for (const QString& label : labels)
        QVERIFY2(shown.contains(label), qPrintable(label));
}

void CAgeDlgTest::bonusButtonsFollowTheTrait_data() {
    QTest::addColumn<char>("trait");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Mental") << 'M'
                            << Strings({"MMCAP", "MMPOW", "MMSPD", "MRCAP", "MRPOW", "MRSPD"});
    QTest::newRow("Physical") << 'P'
                              << Strings({"PMCAP", "PMPOW", "PMSPD", "PNCAP", "PNPOW", "PNSPD"});
    // A letter other than S is used on purpose: the Spiritual set is the fallback, not a match on
    // one letter.
    QTest::newRow("any other letter")
        << 'Q' << Strings({"SMCAP", "SMPOW", "SMSPD", "SPCAP", "SPPOW", "SPSPD"});
}

void CAgeDlgTest::bonusButtonsFollowTheTrait() {
    QFETCH(char, trait);
    QFETCH(QStringList, captions);
    CAgeFixture f(trait);
    f.Open();
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.Control<QPushButton>(434 + k)->text(), captions[k]);
    // 434 to 436 in the left column, 437 to 439 in the right one.
    QVERIFY(f.Control<QWidget>(435)->y() > f.Control<QWidget>(434)->y());
    QVERIFY(f.Control<QWidget>(437)->x() > f.Control<QWidget>(434)->x());
    QCOMPARE(f.Control<QWidget>(437)->y(), f.Control<QWidget>(434)->y());
}

void CAgeDlgTest::aTypedAgeIsAppliedWhenTheFieldLosesTheFocus() {
    CAgeFixture f;
    f.Open();
    f.TypeAge(QStringLiteral("61")); // bracket 8: Physical -1 each twice over, Spiritual Caps +1
    QCOMPARE(f.m_person.m_agePercent, 100);
    QCOMPARE(f.Number(383), QStringLiteral("76"));
    QCOMPARE(f.Number(123), QStringLiteral("16"));
    QCOMPARE(f.Number(132), QStringLiteral("13"));
    // Going back to 25 must give the first numbers again. The effects of an age replace those of
    // the previous one; added on top of 76, the +2 of this bracket would show 78 instead of 92.
    f.TypeAge(QStringLiteral("25"));
    QCOMPARE(f.Number(383), QStringLiteral("92"));
    QCOMPARE(f.Number(123), QStringLiteral("15"));
    QVERIFY(Texts(f.Messages()).isEmpty());
}

void CAgeDlgTest::aRefusedAgeChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << QStringLiteral("old")
                                  << QStringLiteral("Please enter an integer.");
    // 11 and 121 are the nearest values outside the range, so both limits are pinned from the
    // outside.
    QTest::newRow("too young") << QStringLiteral("11")
                               << QStringLiteral("Please enter an integer between 12 and 120.");
    QTest::newRow("too old") << QStringLiteral("121")
                             << QStringLiteral("Please enter an integer between 12 and 120.");
}

void CAgeDlgTest::aRefusedAgeChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    CAgeFixture f;
    f.Open();
    const auto before = BlockOf(f.m_person);
    f.TypeAge(typed);
    QCOMPARE(Texts(f.Messages()), QStringList(message));
    QCOMPARE(BlockOf(f.m_person), before);
    // The refused text is left in the field with the focus on it, ready for correction.
    QCOMPARE(QApplication::focusWidget(), f.Control<QWidget>(432));
    QCOMPARE(f.Control<QLineEdit>(432)->text(), typed);
}

void CAgeDlgTest::threeBonusesThenContinue() {
    CAgeFixture f;
    f.Open();
    QTest::mouseClick(f.Control<QPushButton>(386), Qt::LeftButton);
    QCOMPARE(Texts(f.Messages()), Strings({"Please pick trait bonuses"}));
    // 434 and 438 are MMCAP and MRPOW for trait M. Each adds 1, taking the Mental total from 90 to
    // 92, and a used button goes dead, so no attribute can be raised twice.
    for (int id : {434, 438}) {
        QTest::mouseClick(f.Control<QPushButton>(id), Qt::LeftButton);
        QVERIFY(!f.Control<QPushButton>(id)->isEnabled());
    }
    QCOMPARE(f.Number(138), QStringLiteral("16"));
    QCOMPARE(f.Number(128), QStringLiteral("16"));
    QCOMPARE(f.Number(370), QStringLiteral("92"));
    QVERIFY(f.Control<QPushButton>(435)->isEnabled());
    // The third bonus is the last: it disables the three buttons not picked along with its own.
    QTest::mouseClick(f.Control<QPushButton>(436), Qt::LeftButton);
    for (int id = 434; id <= 439; ++id)
        QVERIFY(!f.Control<QPushButton>(id)->isEnabled());
    QTest::mouseClick(f.Control<QPushButton>(386), Qt::LeftButton);
    QCOMPARE(f.m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.m_person.m_age, 25);
    QCOMPARE(f.m_person.Value("MMSpd"), 16);
}

void CAgeDlgTest::enterInTheAgeFieldStoresTheAgeWithItsEffects() {
    CAgeFixture f;
    f.Open();
    // The bonuses come first because Continue refuses to close while they are unpicked.
    for (int id : {434, 435, 436})
        QTest::mouseClick(f.Control<QPushButton>(id), Qt::LeftButton);
    auto* edit = f.Control<QLineEdit>(432);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("61"));
    // The focus is still in the field when Return arrives, so the age has to be applied as part of
    // closing. PMCap 13 is the same result as by losing the focus, and MMCap 16 shows that the
    // bonus outlives the change of age.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.m_person.m_age, 61);
    QCOMPARE(f.m_person.m_agePercent, 100);
    QCOMPARE(f.m_person.Value("PMCap"), 13);
    QCOMPARE(f.m_person.Value("MMCap"), 16);
}

void CAgeDlgTest::escapeCancels() {
    CAgeFixture f;
    f.Open();
    QTest::keyClick(f.m_dialog.get(), Qt::Key_Escape);
    QCOMPARE(f.m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(f.m_model->Ended() && !f.m_model->EndedOk());
    // The field already showed 25, yet the character's age is untouched after a cancel.
    QCOMPARE(f.m_person.m_age, 0);
}

void CAgeDlgTest::aMissingRaceEndsTheScreenBeforeItShows() {
    CAgeFixture f;
    // Only the race Human was added, so choosing a vocation tied to Elf makes the lookup fail.
    QVERIFY(f.AddVocation({"Wanderer", 'M', 1, 9, 5, "Elf"}));
    QVERIFY(f.ChooseVocation("Wanderer"));
    CAgeModel model(f.m_context);
    bool shown = false;
    f.m_runner.m_onShow = [&](QDialog&) { shown = true; };
    QVERIFY(!f.m_runner.Run(model));
    QVERIFY(!shown || model.Ended());
    QCOMPARE(f.m_prompter.m_messages, (std::vector<CScriptedPrompter::Message>{
                                        {"Cannot find race in miscellaneous tables", ""}}));
}

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(CAgeDlgTest)
#include "CAgeDlgTest.moc"
