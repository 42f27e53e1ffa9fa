/*
 * Tests the screen on which a character's areas are divided into sub-areas, both by driving the
 * dialog directly and by running it through the screen runner. A test defines an area with its
 * sub-areas, gives the character a steep in it and builds the model from that state, so options
 * and areas must be set first. One dialog serves the areas in turn: a double click moves a
 * sub-area to the chosen list and lowers the number to go, and Continue at zero loads the next
 * area or ends the screen. The runner tests cover the ways out: nothing to choose, and Cancel.
 */
#include "wizard/CSubAreaDlg.h"

#include "DialogsFixture.h"
#include "screens/CSubAreaModel.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace vantarrows;
using vantarrows::test::CDialogsFixture;

using namespace vantarrows::test;

class CSubAreaDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheAreaAndItsControls();
    void choosingWithAndWithoutSpecializeThroughToTheEnd();
    void specializeStaysDisabledWithoutTheOption();
    void noAreaWithSubAreasEndsWithoutShowing();
    void cancelEndsTheScreen();
};

void CSubAreaDlgTest::showsTheAreaAndItsControls() {
    CDialogsFixture f;
    // The mixed case is deliberate: the list is expected to sort without regard to case, while a
    // plain byte order would put "elvish" last.
    QVERIFY(f.AddArea("Languages", 'M', {"Orcish", "elvish", "Dwarvish"}));
    f.Give(0, "Languages", 20);
    CSubAreaModel model(f.m_context);
    CQtScreenRunner runner;
    CSubAreaDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORBISK: Character Generation"));
    QCOMPARE(FindControlAs<QLabel>(&dialog, 445)->text(), QStringLiteral("Languages"));
    auto* chosen = FindControlAs<QListWidget>(&dialog, 446);
    auto* available = FindControlAs<QListWidget>(&dialog, 448);
    QVERIFY(chosen && available);
    // The choices show in full colour, and nothing in them is picked or edited.
    QVERIFY(chosen->isEnabled());
    QCOMPARE(chosen->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(chosen->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(available->isEnabled());
    QCOMPARE(Rows(available), (QStringList{QStringLiteral("Dwarvish"), QStringLiteral("elvish"),
                                           QStringLiteral("Orcish")}));
    auto* specialize = FindControlAs<QRadioButton>(&dialog, 447);
    QCOMPARE(specialize->text(), QStringLiteral("Specialize"));
    QCOMPARE(FindControlAs<QLabel>(&dialog, 449)->text(), QStringLiteral("1"));
    QCOMPARE(FindControlAs<QLabel>(&dialog, 450)->text(), QStringLiteral("0"));
    auto* continueButton = FindControlAs<QPushButton>(&dialog, 1);
    QCOMPARE(continueButton->text(), QStringLiteral("&Continue"));
    QVERIFY(continueButton->isDefault());
    QCOMPARE(FindControlAs<QPushButton>(&dialog, 2)->text(), QStringLiteral("Cancel"));

    // The captions are looked up by their text, as their control ids play no part in this test.
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("KS Area:")));
    QVERIFY(labels.contains(QStringLiteral("Sub Areas to go:")));
    QVERIFY(labels.contains(QStringLiteral("Number to proof:")));
    // The list's direct parent must be the group box, and the Specialize button must sit in the
    // same one.
    auto* group = qobject_cast<QGroupBox*>(available->parentWidget());
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Sub-Areas"));
    QCOMPARE(specialize->parentWidget(), group);
}

void CSubAreaDlgTest::choosingWithAndWithoutSpecializeThroughToTheEnd() {
    CDialogsFixture f;
    // Must be set before the model is built. Without it the Specialize button stays disabled, as
    // the next test shows.
    f.m_races.m_subAreaSpecialization = 1;
    QVERIFY(f.AddArea("Weapons", 'P', {"Sword", "Axe", "Spear", "Bow", "Sling", "Mace"}));
    QVERIFY(f.AddArea("Theology", 'S', {"Sun", "Moon"}));
    f.Give(1, "Weapons", 31);
    f.Give(2, "Theology", 9);
    CSubAreaModel model(f.m_context);
    CQtScreenRunner runner;
    CSubAreaDlg dialog(model, runner);
    dialog.show();
    // The Alt shortcut further down needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    auto* chosen = FindControlAs<QListWidget>(&dialog, 446);
    auto* available = FindControlAs<QListWidget>(&dialog, 448);
    auto* specialize = FindControlAs<QRadioButton>(&dialog, 447);
    auto* toGo = FindControlAs<QLabel>(&dialog, 449);
    auto* continueButton = FindControlAs<QPushButton>(&dialog, 1);
    QCOMPARE(toGo->text(), QStringLiteral("3"));
    QVERIFY(specialize->isEnabled());

    // Specialize is chosen first and then applies to the next double click.
    specialize->click();
    QVERIFY(specialize->isChecked());
    DoubleClickText(available, QStringLiteral("Sword"));
    // Specializing adds half the area's steep: 31 + 15 = 46, with the half of 31 cut to a whole
    // number. It also uses two places, so 3 to go becomes 1.
    QCOMPARE(Rows(chosen), QStringList{QStringLiteral("46  Sword")});
    QCOMPARE(toGo->text(), QStringLiteral("1"));
    // Specialize is used up for this area: it is cleared and disabled, and comes back when the
    // next area loads.
    QVERIFY(!specialize->isChecked());
    QVERIFY(!specialize->isEnabled());
    QVERIFY(!Rows(available).contains(QStringLiteral("Sword")));

    // One sub-area is still to go, so Continue must report it and stay on the same area.
    QTest::mouseClick(continueButton, Qt::LeftButton);
    QCOMPARE(f.Messages(), std::vector<std::string>{"Still have sub-areas to choose."});
    QVERIFY(dialog.isVisible());

    DoubleClickText(available, QStringLiteral("Bow"));
    // After a specialization the plain choice gets the other share, 31 / 2 = 15.
    QCOMPARE(Rows(chosen), (QStringList{QStringLiteral("15  Bow"), QStringLiteral("46  Sword")}));
    QVERIFY(!available->isEnabled());
    QCOMPARE(toGo->text(), QStringLiteral("0"));

    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    // The dialog stays open and is refilled for the second area. The check polls because a
    // shortcut's click is released a little later.
    QTRY_COMPARE(FindControlAs<QLabel>(&dialog, 445)->text(), QStringLiteral("Theology"));
    QVERIFY(chosen->count() == 0);
    QVERIFY(available->isEnabled());
    QVERIFY(specialize->isEnabled());
    DoubleClickText(available, QStringLiteral("Moon"));
    // The steep is padded to two places, so single digits line up with the rest. Without
    // Specialize the sub-area takes the full 9.
    QCOMPARE(Rows(chosen), QStringList{QStringLiteral(" 9  Moon")});
    QTest::mouseClick(continueButton, Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(model.EndedOk());
    const auto& physical = f.m_person.m_ks[1].m_special;
    QCOMPARE(physical.Count(), size_t{2});
    // The person keeps the sub-areas in the order they were chosen, Sword before Bow, unlike the
    // list on the screen.
    QCOMPARE(physical.Items()[0]->m_name, std::string("Sword"));
    QCOMPARE(int(physical.Items()[0]->m_steep), 46);
    QCOMPARE(int(physical.Items()[1]->m_steep), 15);
    QCOMPARE(f.m_person.m_ks[2].m_special.Count(), size_t{1});
    QVERIFY(f.m_dice.FailedRolls().empty());
}

void CSubAreaDlgTest::specializeStaysDisabledWithoutTheOption() {
    CDialogsFixture f;
    QVERIFY(f.AddArea("Weapons", 'P', {"Sword", "Axe"}));
    f.Give(1, "Weapons", 55);
    CSubAreaModel model(f.m_context);
    CQtScreenRunner runner;
    CSubAreaDlg dialog(model, runner);
    dialog.show();
    auto* specialize = FindControlAs<QRadioButton>(&dialog, 447);
    QVERIFY(!specialize->isEnabled());
    // click() has no effect on a disabled button, so the choice below is a plain one and gets the
    // full 55.
    specialize->click();
    QVERIFY(!specialize->isChecked());
    DoubleClickText(FindControlAs<QListWidget>(&dialog, 448), QStringLiteral("Axe"));
    QCOMPARE(int(f.m_person.m_ks[1].m_special.Items()[0]->m_steep), 55);
}

void CSubAreaDlgTest::noAreaWithSubAreasEndsWithoutShowing() {
    CDialogsFixture f;
    // An area without sub-areas leaves nothing to choose, so the model must end as OK before a
    // dialog is shown.
    QVERIFY(f.AddArea("Alchemy", 'M', {}));
    f.Give(0, "Alchemy", 40);
    CSubAreaModel model(f.m_context);
    CQtScreenRunner runner;
    runner.Register<CSubAreaModel, CSubAreaDlg>();
    // Had the screen been run, this would find it and close it.
    bool ran = false;
    // Queued before Run, so that a screen opened by mistake would be closed from its own event
    // loop instead of blocking the test.
    QTimer::singleShot(0, [&ran] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ran = true;
            modal->close();
        }
    });
    QVERIFY(runner.Run(model));
    // Nothing has turned the event loop yet, so the timer is still waiting. It has to fire here,
    // while "ran" exists, for the check below to mean something.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    QVERIFY(model.EndedOk());
    QVERIFY(f.Messages().empty());
}

void CSubAreaDlgTest::cancelEndsTheScreen() {
    CDialogsFixture f;
    QVERIFY(f.AddArea("Weapons", 'P', {"Sword", "Axe"}));
    f.Give(1, "Weapons", 10);
    CSubAreaModel model(f.m_context);
    CQtScreenRunner runner;
    runner.Register<CSubAreaModel, CSubAreaDlg>();
    // Escape is sent from inside the modal loop that Run starts. Run then returns false, and the
    // model records Cancel as its end.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSubAreaDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!runner.Run(model));
    QCOMPARE(model.End(), CScreenModel::EEnd::Cancel);
}

QTEST_MAIN(CSubAreaDlgTest)
#include "CSubAreaDlgTest.moc"
