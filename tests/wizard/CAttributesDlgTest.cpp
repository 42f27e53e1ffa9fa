/*
 * Exercises the attribute screen: rolled values, typed corrections, swaps by button, the vocation
 * list and the ways to close. CAttributesFixture scripts the dice, then builds and shows the
 * dialog, so each test starts from the same rolled character. Typed values travel from a field to
 * m_person when the focus moves on; that pass goes through the fields in a fixed order and stops
 * at the first one out of bounds. Several tests rely on this order, and on the derived totals, to
 * tell which field was read.
 */
#include "wizard/CAttributesDlg.h"

#include "DialogsFixture.h"
#include "screens/CAttributesModel.h"
#include "ui/CRowListView.h"
#include "ui/ControlIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// The two numbers after the trait letter bound the SEC a vocation accepts: Mage 3 to 9, alchemist
// 1 to 5, Noble 9 only. The three ranges make different SEC values give different lists.
struct CAttributesFixture : CDialogsFixture {
    CAttributesFixture() {
        QVERIFY(AddVocation({"Mage", 'M', 3, 9, 6}));
        QVERIFY(AddVocation({"alchemist", 'P', 1, 5, 2}));
        QVERIFY(AddVocation({"Noble", 'S', 9, 9, 9}));
        // The dice are scripted before the model and dialog exist because the rolls happen while
        // the screen is being set up. The SEC roll comes first, then the attributes; another order
        // would not match the script.
        m_dice.Expect(100, 25); // SEC 4
        ExpectAttributes(m_dice, kRolled);
        m_model = std::make_unique<CAttributesModel>(m_context, m_runner);
        m_dialog = std::make_unique<CAttributesDlg>(*m_model, m_runner);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    template <typename T> T* Control(int id) const { return FindControlAs<T>(m_dialog.get(), id); }
    // Some ids are labels and others edit fields, so both casts are tried. The marker text makes
    // an unknown id fail as a readable mismatch instead of through a null pointer.
    QString Text(int id) const {
        if (auto* label = Control<QLabel>(id))
            return label->text();
        if (auto* edit = Control<QLineEdit>(id))
            return edit->text();
        return QStringLiteral("<none>");
    }
    // Types into a field and moves the focus on, as the player does.
    void Type(int id, const QString& text, int nextId) {
        auto* edit = Control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Control<QWidget>(nextId)->setFocus();
    }

    // Declared before the dialog so that it outlives it; the dialog works on a reference to this
    // model.
    std::unique_ptr<CAttributesModel> m_model;
    std::unique_ptr<CAttributesDlg> m_dialog;
};

} // namespace

// The top of a control in the dialog's coordinates.
int Top(const QWidget* dialog, const QWidget* control) {
    // A widget's own y() counts from its parent, so controls with different parents can be
    // compared only after mapping both to the dialog.
    return control->mapTo(dialog, QPoint(0, 0)).y();
}

class CAttributesDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheRolledScreen();
    void theRowsOfTheThreeBoxesLineUp();
    void fieldsAreReadInOrderWithTheirBounds_data();
    void fieldsAreReadInOrderWithTheirBounds();
    void twoButtonsSwapAttributes();
    void aTypedSecFiltersTheVocations();
    void selectingAVocationShowsItsTrait();
    void continueWithoutVocation();
    void aRefusedValueStaysUntilCorrected();
    void enterClosesWithoutGenerating();
    void cancelCloses();
};

void CAttributesDlgTest::showsTheRolledScreen() {
    CAttributesFixture f;
    // Empty only if no roll strayed from the script, which makes the numbers below dependable.
    QVERIFY(f.m_dice.FailedRolls().empty());
    QCOMPARE(f.m_dialog->windowTitle(), QStringLiteral("Vantarrows: Character Generation"));
    // The ids mostly run on from 101, but MMPow is 378. Buttons 116 to 118 read SR, while the
    // attributes they act on are named SP in the character.
    const std::pair<int, const char*> buttons[] = {
        {101, "MMCap"},     {378, "MMPow"}, {103, "MMSpd"}, {104, "MRCap"}, {105, "MRPow"},
        {106, "MRSpd"},     {107, "PMCap"}, {108, "PMPow"}, {109, "PMSpd"}, {110, "PNCap"},
        {111, "PNPow"},     {112, "PNSpd"}, {113, "SMCap"}, {114, "SMPow"}, {115, "SMSpd"},
        {116, "SRCap"},     {117, "SRPow"}, {118, "SRSpd"}, {364, "SEC"},   {366, "&Re-Roll"},
        {386, "&Continue"}, {2, "Cancel"}};
    for (const auto& [id, label] : buttons) {
        auto* button = f.Control<QPushButton>(id);
        QVERIFY2(button, label);
        QCOMPARE(button->text(), QString::fromLatin1(label));
        // No button is the default, though Return in a field still closes the dialog, as a later
        // test shows.
        QVERIFY(!button->isDefault());
    }
    // The fields by their ids, and the numbers derived from them.
    const std::pair<int, int> values[] = {
        {138, 20}, {132, 19}, {123, 18}, {120, 18}, {126, 17}, {129, 17}, {137, 16}, {139, 13},
        {130, 10}, {121, 12}, {370, 90}, {383, 90}, {379, 90}, {371, 72}, {384, 67}, {375, 81},
        {376, 9},  {381, 72}, {372, 49}, {374, 41}, {385, 48}, {373, 42}, {382, 45}, {380, 45}};
    // The totals can be checked by hand: the first Mental group is 20 + 16 + 13 = 49 in 372, with
    // 41 in 374 that makes 90 in 370, and three traits of 90 make the 270 in 387.
    for (const auto& [id, value] : values)
        QCOMPARE(f.Text(id), QString::number(value));
    QCOMPARE(f.Text(387), QStringLiteral("270"));
    QCOMPARE(f.Text(365), QStringLiteral("4"));
    // SEC 4 lets in alchemist and Mage but not Noble. The list ignores case when sorting: by
    // character code the capital M would come before the small a.
    QCOMPARE(Rows(f.Control<CRowListView>(369)), (Strings({"alchemist", "Mage"})));
    QVERIFY(f.Control<QRadioButton>(367)->isChecked());
    QCOMPARE(f.Control<QRadioButton>(368)->text(), QStringLiteral("Female"));
    QVERIFY(f.Text(388).isEmpty());
}

void CAttributesDlgTest::fieldsAreReadInOrderWithTheirBounds_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("Cap above 40") << 138 << QStringLiteral("45")
                                  << QStringLiteral("Please enter an integer between 6 and 40.");
    // The upper bound of a Pow or Spd is the current value of its own Cap, here 17 in field 129
    // and, in the next row, 18 in field 120. Only the Caps go up to 40.
    QTest::newRow("Pow above its Cap")
        << 128 << QStringLiteral("18")
        << QStringLiteral("Please enter an integer between 6 and 17.");
    QTest::newRow("Spd above its Cap")
        << 121 << QStringLiteral("19")
        << QStringLiteral("Please enter an integer between 6 and 18.");
    QTest::newRow("SEC not a number")
        << 365 << QStringLiteral("x") << QStringLiteral("Please enter an integer.");
    QTest::newRow("SEC 10") << 365 << QStringLiteral("10")
                            << QStringLiteral("Please enter an integer between 1 and 9.");
}

void CAttributesDlgTest::fieldsAreReadInOrderWithTheirBounds() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    CAttributesFixture f;
    f.Type(field, typed, 110);
    QCOMPARE(Texts(f.Messages()), QStringList(message));
    // The focus is back on the field with the text typed, and Continue
    // refuses as long as it stands.
    QCOMPARE(QApplication::focusWidget(), f.Control<QWidget>(field));
    QCOMPARE(f.Text(field), typed);
    f.m_prompter.m_messages.clear();
    QTest::mouseClick(f.Control<QPushButton>(386), Qt::LeftButton);
    // The click can lead to more than one reading of the fields, so the number of messages is left
    // open; each of them must be the same refusal.
    QVERIFY(!Texts(f.Messages()).isEmpty());
    for (const QString& shown : Texts(f.Messages()))
        QCOMPARE(shown, message);
    QVERIFY(f.m_dialog->isVisible());
    QVERIFY(!f.m_model->Ended());
}

void CAttributesDlgTest::twoButtonsSwapAttributes() {
    CAttributesFixture f;
    // A typed value reaches the character when its field loses the focus.
    f.Type(125, QStringLiteral("7"), 110); // PNPow
    QCOMPARE(f.m_person.Value("PNPow"), 7);
    // PNPow drops from 14 to 7, which takes its group from 42 to 35.
    QCOMPARE(f.Text(373), QStringLiteral("35"));
    QVERIFY(Texts(f.Messages()).isEmpty());
    // The first click only marks MMCap, and its value stays 20. The second click names the partner
    // and carries out the swap.
    QTest::mouseClick(f.Control<QPushButton>(101), Qt::LeftButton); // MMCap 20
    QCOMPARE(f.Text(138), QStringLiteral("20"));
    QTest::mouseClick(f.Control<QPushButton>(118), Qt::LeftButton); // "SRSpd": SPSpd 12
    QCOMPARE(f.Text(138), QStringLiteral("12"));
    QCOMPARE(f.Text(121), QStringLiteral("20"));
    // Swapping 20 for 12 moves 8 points from Mental to Spiritual: 90 - 8 = 82 and 90 + 8 = 98. The
    // grand total does not feel the swap; its 263 is 270 less the 7 taken from PNPow.
    QCOMPARE(f.Text(370), QStringLiteral("82"));
    QCOMPARE(f.Text(379), QStringLiteral("98"));
    QCOMPARE(f.Text(371), QStringLiteral("65"));
    QCOMPARE(f.Text(387), QStringLiteral("263"));
    QCOMPARE(f.m_person.Value("SPSpd"), 20);
    // The swap left MMPow above MMCap: the next reading of the fields says so.
    f.Type(125, QStringLiteral("8"), 110);
    QCOMPARE(Texts(f.Messages()),
             QStringList(QStringLiteral("Please enter an integer between 6 and 12.")));
    // MMPow is still 16 while its Cap is now 12. It is read before PNPow, so the pass ends there,
    // the focus goes to MMPow and the newly typed 8 never reaches the character.
    QCOMPARE(QApplication::focusWidget(), f.Control<QWidget>(137));
    QCOMPARE(f.m_person.Value("PNPow"), 7);
}

void CAttributesDlgTest::aTypedSecFiltersTheVocations() {
    CAttributesFixture f;
    f.Type(365, QStringLiteral("9"), 110);
    QCOMPARE(Rows(f.Control<CRowListView>(369)), (Strings({"Mage", "Noble"})));
    // A typed SEC refilters the list at once, but the character keeps the rolled 4 at this point.
    QCOMPARE(f.m_person.m_sec, 4);
    // A roll of 3 gives SEC 1, which only the alchemist's range of 1 to 5 includes.
    f.m_dice.Expect(100, 3);
    QTest::mouseClick(f.Control<QPushButton>(364), Qt::LeftButton);
    QCOMPARE(f.Text(365), QStringLiteral("1"));
    QCOMPARE(Rows(f.Control<CRowListView>(369)), (Strings({"alchemist"})));
    QVERIFY(f.m_dice.FailedRolls().empty());
}

void CAttributesDlgTest::selectingAVocationShowsItsTrait() {
    CAttributesFixture f;
    ClickRow(f.Control<CRowListView>(369), 0);
    QCOMPARE(f.Text(388), QStringLiteral("alchemist"));
    QCOMPARE(f.Text(389), QStringLiteral("Physical"));
    // The selection also moves the cursor of the vocation table, not just the labels.
    QCOMPARE(f.m_vocations.m_cursor->m_name, std::string("alchemist"));
    // A new SEC refills the list, and the choice is gone.
    f.Type(365, QStringLiteral("9"), 110);
    QVERIFY(f.Text(388).isEmpty());
    // Alchemist stops at SEC 5 and drops out of the list, so a kept selection would point at
    // another vocation.
    QCOMPARE(f.Control<CRowListView>(369)->SelectedRow(), -1);
}

void CAttributesDlgTest::continueWithoutVocation() {
    CAttributesFixture f;
    QTest::mouseClick(f.Control<QPushButton>(386), Qt::LeftButton);
    QCOMPARE(f.m_prompter.m_messages,
             (std::vector<CScriptedPrompter::Message>{{"No vocation is picked", ""}}));
    QVERIFY(f.m_dialog->isVisible());
}

// The value typed and refused stays in the field and in the character, also
// once the focus is elsewhere and the screen is shown afresh.
void CAttributesDlgTest::aRefusedValueStaysUntilCorrected() {
    CAttributesFixture f;
    // Row 1 is Mage. A vocation is picked up front so that the Return at the end is about the
    // corrected value alone.
    ClickRow(f.Control<CRowListView>(369), 1);
    f.Type(138, QStringLiteral("45"), 110); // MMCap
    QCOMPARE(Texts(f.Messages()), QStringList(QStringLiteral("Please enter an integer between 6 and 40.")));
    // Unlike a refused age, the out-of-range 45 is stored in the character as well as left in the
    // field.
    QCOMPARE(f.m_person.Value("MMCap"), 45);
    f.m_prompter.m_messages.clear();
    f.Type(126, QStringLiteral("17"), 110); // PNCap, unchanged: the pass stops at MMCap again
    QCOMPARE(f.Text(138), QStringLiteral("45"));
    QCOMPARE(f.m_person.Value("MMCap"), 45);

    f.m_prompter.m_messages.clear();
    // 21 is within 6 to 40 and leaves the lower MMPow and MMSpd valid, so the whole pass goes
    // through without a message.
    f.Type(138, QStringLiteral("21"), 110);
    QVERIFY(Texts(f.Messages()).isEmpty());
    QCOMPARE(f.m_person.Value("MMCap"), 21);
    QCOMPARE(f.Text(138), QStringLiteral("21"));
    f.Control<QLineEdit>(138)->setFocus();
    QTest::keyClick(f.Control<QLineEdit>(138), Qt::Key_Return);
    QCOMPARE(f.m_dialog->result(), int(QDialog::Accepted));
}

void CAttributesDlgTest::enterClosesWithoutGenerating() {
    CAttributesFixture f;
    ClickRow(f.Control<CRowListView>(369), 1);
    f.Control<QLineEdit>(138)->setFocus();
    QTest::keyClick(f.Control<QLineEdit>(138), Qt::Key_Return);
    QCOMPARE(f.m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!f.m_dialog->isVisible());
    // Return accepts the dialog even with Mage selected, yet the character gets no vocation.
    QVERIFY(f.m_person.m_vocation.empty());
}

void CAttributesDlgTest::cancelCloses() {
    CAttributesFixture f;
    // Escape takes the same way out as a cancel: the dialog is rejected and the model ends without
    // success.
    QTest::keyClick(f.m_dialog.get(), Qt::Key_Escape);
    QVERIFY(!f.m_dialog->isVisible());
    QCOMPARE(f.m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(f.m_model->Ended() && !f.m_model->EndedOk());
}

// Each row across the Mental, Physical and Spiritual boxes: the trait totals,
// the first pair's sums and the attributes under them, every number box as
// high as a field.
void CAttributesDlgTest::theRowsOfTheThreeBoxesLineUp() {
    CAttributesFixture f;
    // Each triple is one row, ordered Mental, Physical, Spiritual. The first two rows are
    // calculated numbers and 138 starts the editable fields.
    const std::vector<std::array<int, 3>> rows = {{370, 383, 379}, {372, 385, 382}, {138, 132, 123},
                                                  {137, 131, 122}, {139, 133, 124}, {374, 373, 380},
                                                  {129, 126, 120}, {128, 125, 119}, {130, 127, 121}};
    const int height = f.Control<QLineEdit>(138)->height();
    for (const auto& row : rows) {
        const QWidget* first = f.Control<QWidget>(row[0]);
        // The first id is compared with itself too, so its null check runs before its position is
        // used.
        for (int id : row) {
            const QWidget* control = f.Control<QWidget>(id);
            QVERIFY2(control, qPrintable(QString::number(id)));
            QCOMPARE(control->height(), height);
            QCOMPARE(Top(f.m_dialog.get(), control), Top(f.m_dialog.get(), first));
        }
    }
    // The levels of the Physical box, which has the most of them, are as high too.
    for (int id : {384, 375, 376, 371, 381})
        QCOMPARE(f.Control<QWidget>(id)->height(), height);
}

QTEST_MAIN(CAttributesDlgTest)
#include "CAttributesDlgTest.moc"
