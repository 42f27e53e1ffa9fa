/*
 * Drives the money screen and the name screen of character generation through their real widgets,
 * with dice and message boxes scripted by a fixture. A test queues its rolls, builds a model on
 * the fixture's context and a dialog on that model, then types, clicks or sends shortcuts and
 * compares the edits, the model, the recorded messages and the person. The queue has to be filled
 * before the model is built, because the model rolls its amounts in its constructor. Typed amounts
 * pass from edit to model when the edit loses the focus or a button acts, and from model to person
 * on Continue.
 */
#include "wizard/CFinancesDlg.h"
#include "wizard/CNameDlg.h"

#include "DialogsFixture.h"
#include "screens/CFinancesModel.h"
#include "screens/CNameModel.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vantarrows;
using vantarrows::test::CDialogsFixture;

namespace {

// Edits of net worth, cash on hand, bank account and DMI.
constexpr int kNetWorth = 478;
constexpr int kCash = 480;
constexpr int kBank = 482;
constexpr int kDmi = 484;

// Leaves the focus in the edit, so the new text stays half typed until something else takes the
// focus or a button acts. Retyping a second edit moves the focus out of the first, which makes the
// dialog read the first one.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself: it fills the table for the slot of the same name without the ending, so the two
// names must stay in step.
class CFinancesNameDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void financesShowTheRolledAmounts();
    void financeButtonsRollAgain();
    void leavingAnEditReadsTheAmounts_data();
    void leavingAnEditReadsTheAmounts();
    void financesContinueStoresTypedAmounts();
    void financesCancelWithARefusedAmount();
    void nameShowsTheStatistics();
    void nameIsAskedForUntilGiven();
};

void CFinancesNameDlgTest::financesShowTheRolledAmounts() {
    CDialogsFixture f;
    f.m_person.m_startSec = 9;
    f.m_person.m_moneyFactor = 8.0f;
    // The arguments are count, sides and face: five d10 showing 10 total 50, and five d20 showing
    // 20 total 100. With the dice at their highest faces and a factor of 8, the checks below also
    // show that large amounts appear as plain digits, without grouping or an exponent.
    f.m_dice.ExpectMany(5, 10, 10);
    f.m_dice.ExpectMany(5, 10, 10);
    f.m_dice.ExpectMany(5, 10, 10);
    f.m_dice.ExpectMany(5, 20, 20);
    CFinancesModel model(f.m_context);
    CQtScreenRunner runner;
    CFinancesDlg dialog(model, runner);
    QVERIFY(f.m_dice.Done() && f.m_dice.FailedRolls().empty());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORBISK: Character Generation"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kBank)->text(), QStringLiteral("800000"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kCash)->text(), QStringLiteral("400000"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kDmi)->text(), QStringLiteral("80000"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kNetWorth)->text(), QStringLiteral("16000000"));
    // The ampersands are part of the expected text because they set the Alt shortcuts: Alt+D and
    // Alt+C in the later tests work through "&DMI" and "&Continue".
    const std::pair<int, const char*> buttons[] = {
        {477, "&Net Worth"}, {479, "Cash &On Hand"}, {481, "&Bank Account"}, {483, "&DMI"},
        {473, "&ALL"},       {1, "&Continue"},       {2, "Cancel"}};
    for (const auto& [id, label] : buttons) {
        auto* button = FindControlAs<QPushButton>(&dialog, id);
        QVERIFY2(button, label);
        QCOMPARE(button->text(), QString::fromLatin1(label));
    }
    QVERIFY(FindControlAs<QPushButton>(&dialog, 1)->isDefault());
}

void CFinancesNameDlgTest::financeButtonsRollAgain() {
    CDialogsFixture f;
    f.m_person.m_startSec = 5;
    f.m_person.m_moneyFactor = 0.5f;
    // The queue follows the model's rolling order, with the bank first and DMI third. The bank
    // takes a single d3 at this start: a 1 gives 1 x 1000 x 0.5 = 500.
    f.m_dice.Expect(3, 1);
    f.m_dice.ExpectMany(5, 6, 1);
    f.m_dice.ExpectMany(3, 3, 1);
    f.m_dice.ExpectMany(5, 5, 1);
    CFinancesModel model(f.m_context);
    CQtScreenRunner runner;
    CFinancesDlg dialog(model, runner);
    dialog.show();
    // Focus changes and Alt shortcuts reach the edits and buttons only in an active window, so
    // being merely exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* bank = FindControlAs<QLineEdit>(&dialog, kBank);
    QCOMPARE(bank->text(), QStringLiteral("500"));

    // One button rolls one amount, so a single die is queued: 3 x 1000 x 0.5 = 1500.
    f.m_dice.Expect(3, 3);
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 481), Qt::LeftButton);
    QCOMPARE(bank->text(), QStringLiteral("1500"));

    // A half-typed amount is read before another is rolled.
    Retype(FindControlAs<QLineEdit>(&dialog, kNetWorth), QStringLiteral("123456"));
    // Three d3 showing 3 total 9, and 9 x 10 x 0.5 = 45.
    f.m_dice.ExpectMany(3, 3, 3);
    // A shortcut presses the button with an animated click that is released a moment later, so the
    // result is polled for instead of compared at once.
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(FindControlAs<QLineEdit>(&dialog, kDmi)->text(), QStringLiteral("45"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kNetWorth)->text(), QStringLiteral("123456"));
    QCOMPARE(model.Amount(EMoney::NetWorth), 123456);

    // ALL rolls the four amounts again in the constructor's order and replaces the typed 123456.
    // The bank is 2 x 1000 x 0.5 = 1000 and DMI is 6 x 10 x 0.5 = 30. The two sets of five dice
    // total 10 each, giving 250 for cash and 3750 for net worth.
    f.m_dice.Expect(3, 2);
    f.m_dice.ExpectMany(5, 6, 2);
    f.m_dice.ExpectMany(3, 3, 2);
    f.m_dice.ExpectMany(5, 5, 2);
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 473), Qt::LeftButton);
    QCOMPARE(bank->text(), QStringLiteral("1000"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kCash)->text(), QStringLiteral("250"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kDmi)->text(), QStringLiteral("30"));
    QCOMPARE(FindControlAs<QLineEdit>(&dialog, kNetWorth)->text(), QStringLiteral("3750"));
    QVERIFY(f.m_dice.Done() && f.m_dice.FailedRolls().empty());
    QVERIFY(f.Messages().empty());
}

// The columns hold what is typed, the message expected (empty when the amount is taken) and what
// the model holds afterwards. In the refused rows that is 12, the amount set before the dialog is
// built.
void CFinancesNameDlgTest::leavingAnEditReadsTheAmounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("amount");
    QTest::newRow("a whole number") << "2500"
                                    << "" << 2500;
    QTest::newRow("zero") << "0"
                          << "" << 0;
    // The largest signed 32-bit value is still taken; the row with one more is refused for its
    // range and not as a non-integer.
    QTest::newRow("the largest") << "2147483647"
                                 << "" << 2147483647;
    QTest::newRow("not a number") << "lots"
                                  << "Please enter an integer." << 12;
    QTest::newRow("negative") << "-1"
                              << "Please enter an integer between 0 and 2147483647." << 12;
    QTest::newRow("beyond 32 bits") << "2147483648"
                                    << "Please enter an integer between 0 and 2147483647." << 12;
}

void CFinancesNameDlgTest::leavingAnEditReadsTheAmounts() {
    // QFETCH looks a column up by the variable's name and type, so both must match the addColumn
    // calls.
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, amount);
    CDialogsFixture f;
    f.m_person.m_startSec = 3;
    f.m_person.m_moneyFactor = 1.0f;
    f.m_dice.ExpectMany(5, 3, 1);
    f.m_dice.ExpectMany(3, 3, 1);
    CFinancesModel model(f.m_context);
    // Set after the model has rolled and before the dialog exists, so the edit starts from a known
    // 12 that differs from the typed values.
    model.SetAmount(EMoney::Cash, 12);
    CQtScreenRunner runner;
    CFinancesDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* cash = FindControlAs<QLineEdit>(&dialog, kCash);
    auto* bank = FindControlAs<QLineEdit>(&dialog, kBank);
    Retype(cash, typed);
    // Moving the focus is what makes the dialog read the amount; no button is pressed in this
    // test.
    bank->setFocus();
    if (message.isEmpty()) {
        QVERIFY(f.Messages().empty());
        QCOMPARE(QApplication::focusWidget(), bank);
    } else {
        QCOMPARE(f.Messages(), std::vector<std::string>{message.toStdString()});
        // A refused amount pulls the focus back to its edit and keeps the wrong text there to be
        // corrected, while the model keeps its old value.
        QCOMPARE(QApplication::focusWidget(), cash);
        QCOMPARE(cash->text(), typed);
    }
    QCOMPARE(model.Amount(EMoney::Cash), amount);
}

void CFinancesNameDlgTest::financesContinueStoresTypedAmounts() {
    CDialogsFixture f;
    f.m_person.m_startSec = 2;
    f.m_person.m_moneyFactor = 1.0f;
    f.m_dice.ExpectMany(3, 5, 1);
    f.m_dice.ExpectMany(5, 5, 1);
    CFinancesModel model(f.m_context);
    CQtScreenRunner runner;
    // Ties the model type to its dialog, so that Run(model) can build and show the right screen.
    runner.Register<CFinancesModel, CFinancesDlg>();
    // Run blocks in the dialog's own event loop, so the user's actions are queued first. The zero
    // timer fires once that loop turns, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&f] {
        auto* dialog = qobject_cast<CFinancesDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* netWorth = FindControlAs<QLineEdit>(dialog, kNetWorth);
        Retype(netWorth, QStringLiteral("12x"));
        QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
        // Waits for the shortcut's delayed click, then the next line checks that the bad text was
        // reported once, with no second message from the focus change.
        QTRY_COMPARE(f.Messages().size(), std::size_t{1});
        QCOMPARE(f.Messages(), std::vector<std::string>{"Please enter an integer."});
        QVERIFY(dialog->isVisible());
        Retype(netWorth, QStringLiteral("123456"));
        // This takes the focus from net worth, which is read then. The 7 itself is still half
        // typed when Return presses the default button, so Continue has to read it before it
        // stores the amounts.
        Retype(FindControlAs<QLineEdit>(dialog, kDmi), QStringLiteral("7"));
        QTest::keyClick(netWorth, Qt::Key_Return);
    });
    QVERIFY(runner.Run(model));
    QCOMPARE(f.m_person.m_netWorth, 123456u);
    // Cash and bank were not typed in, so they are stored as they were rolled.
    QCOMPARE(f.m_person.m_cash, 60u);
    QCOMPARE(f.m_person.m_bank, 0u);
    QCOMPARE(f.m_person.m_dmi, 7u);
}

void CFinancesNameDlgTest::financesCancelWithARefusedAmount() {
    CDialogsFixture f;
    f.m_person.m_startSec = 0;
    // A value that the model does not own: it must survive, since amounts reach the person on
    // Continue and not while the screen is open.
    f.m_person.m_cash = 99;
    CFinancesModel model(f.m_context);
    CQtScreenRunner runner;
    CFinancesDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Retype(FindControlAs<QLineEdit>(&dialog, kCash), QStringLiteral("abc"));
    // The click can take the focus from the edit holding "abc", yet no complaint about the number
    // may come up. No answer is scripted, and the prompter then agrees to the question, so the
    // dialog closes.
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 2), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // The amount is not read: only the question before the character is lost comes.
    QCOMPARE(f.Messages(), std::vector<std::string>{"Discard this character?"});
    QCOMPARE(f.m_person.m_cash, 99u);
}

void CFinancesNameDlgTest::nameShowsTheStatistics() {
    CDialogsFixture f;
    // The 27 values become 10 to 36 and the five levels below 91 to 95. No two are equal, so a
    // label wired to the wrong statistic shows a wrong number.
    for (std::size_t i = 0; i < f.m_person.m_value.size(); ++i)
        f.m_person.m_value[i] = static_cast<std::int16_t>(10 + i);
    f.m_person.m_mentalEL = 91;
    f.m_person.m_wl = 92;
    f.m_person.m_cl = 93;
    f.m_person.m_rl = 94;
    f.m_person.m_spiritualEL = 95;
    CNameModel model(f.m_context);
    CQtScreenRunner runner;
    CNameDlg dialog(model, runner);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORBISK: Character Generation"));
    // Control id, the value it shows (index + 10 for the 27 values), its label.
    const struct {
        int id;
        int value;
        const char* label;
    } shown[] = {
        {370, 34, "Mental"},       {371, 91, "EL"},    {372, 28, "Mnemonic"},  {138, 10, "MMCAP"},
        {137, 11, "MMPOW"},        {139, 12, "MMSPD"}, {374, 29, "Reasoning"}, {129, 13, "MRCAP"},
        {128, 14, "MRPOW"},        {130, 15, "MRSPD"}, {383, 35, "Physical"},  {384, 92, "WL"},
        {375, 93, "CL"},           {376, 94, "RL"},    {385, 30, "Muscular"},  {132, 16, "PMCAP"},
        {131, 17, "PMPOW"},        {133, 18, "PMSPD"}, {373, 31, "Neural"},    {126, 19, "PNCAP"},
        {125, 20, "PNPOW"},        {127, 21, "PNSPD"}, {379, 36, "Spiritual"}, {381, 95, "EL"},
        {382, 32, "Metaphysical"}, {123, 22, "SMCAP"}, {122, 23, "SMPOW"},     {124, 24, "SMSPD"},
        {380, 33, "Psychic"},      {120, 25, "SPCAP"}, {119, 26, "SPPOW"},     {121, 27, "SPSPD"}};
    QCOMPARE(int(std::size(shown)), 32);
    for (const auto& s : shown) {
        auto* number = FindControlAs<QLabel>(&dialog, s.id);
        QVERIFY2(number, qPrintable(QString::number(s.id)));
        QCOMPARE(number->text(), QString::number(s.value));
        QString label;
        // The caption is the sibling label whose buddy is the number. If none is found, the text
        // stays empty and the comparison fails. This is what tells the two "EL" captions apart.
        for (const QLabel* l : number->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == number)
                label = l->text();
        QCOMPARE(label, QString::fromLatin1(s.label));
    }
    QStringList titles;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        titles << box->title();
    QCOMPARE(titles, (QStringList{QStringLiteral("Mental"), QStringLiteral("Physical"),
                                  QStringLiteral("Spiritual")}));
    QCOMPARE(FindControlAs<QPushButton>(&dialog, 486)->text(), QStringLiteral("&Continue"));
    QVERIFY(FindControlAs<QPushButton>(&dialog, 486)->isDefault());
    QCOMPARE(FindControlAs<QPushButton>(&dialog, 2)->text(), QStringLiteral("Cancel"));
}

void CFinancesNameDlgTest::nameIsAskedForUntilGiven() {
    CDialogsFixture f;
    CNameModel model(f.m_context);
    CQtScreenRunner runner;
    CNameDlg dialog(model, runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* name = FindControlAs<QLineEdit>(&dialog, 476);
    QVERIFY(name);
    // The name is still empty, so Continue must ask for one and leave the screen open.
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 486), Qt::LeftButton);
    QCOMPARE(f.Messages(), std::vector<std::string>{"Please give your character a name."});
    QCOMPARE(f.m_prompter.m_messages[0].caption, std::string());
    QVERIFY(dialog.isVisible());

    // Characters a Latin-1 text cannot hold are refused as they are typed.
    vantarrows::test::TypeText(name, QStringLiteral("Z\u00f6e\u0416"));
    QCOMPARE(name->text(), QStringLiteral("Z\u00f6e"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The name is stored as Latin-1, one byte per character. The literal is split because "e" is a
    // hex digit: written together, \xf6e would be read as one escape too large for a char.
    QCOMPARE(f.m_person.m_name, std::string("Z\xf6"
                                            "e"));
}

// Makes a main with a QApplication, which widgets need. The .moc include has to follow because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CFinancesNameDlgTest)
#include "CFinancesNameDlgTest.moc"
