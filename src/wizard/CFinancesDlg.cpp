/*
 * Lets four money amounts be typed or re-rolled, with the model holding the values and the edits
 * showing them. The re-roll buttons, ALL and Continue first call ReadEdits and go on only if it
 * succeeds; the rolls then put the model's amounts back on screen through ShowAmounts. Leaving an
 * edit starts a read as well, and m_reading keeps one read from starting inside another. Position
 * i means the same amount in kRows and in m_edits.
 */
#include "wizard/CFinancesDlg.h"

#include "screens/CFinancesModel.h"
#include "ui/CButtonRow.h"
#include "ui/CDataExchange.h"
#include "ui/CFocusLineEdit.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

struct CAmountRow {
    EMoney which;
    int editId;
    int buttonId;
    const char* label;
    const char* editName;
    const char* buttonName;
};

// The constructor creates m_edits[i] from kRows[i], so this order is the screen order, and the
// table must have exactly as many rows as m_edits has places. The letter after & is the keyboard
// mnemonic, such as O in "Cash &On Hand", and should differ from row to row.
const CAmountRow kRows[] = {
    {EMoney::NetWorth, 478, 477, "&Net Worth", "netWorthEdit", "netWorthButton"},
    {EMoney::Cash, 480, 479, "Cash &On Hand", "cashEdit", "cashButton"},
    {EMoney::Bank, 482, 481, "&Bank Account", "bankEdit", "bankButton"},
    {EMoney::Dmi, 484, 483, "&DMI", "dmiEdit", "dmiButton"},
};

} // namespace

CFinancesDlg::CFinancesDlg(CFinancesModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CFinancesDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    // Buttons take no focus from a click, so that pressing one reads a
    // half-typed amount once, through the button itself, and Cancel always
    // cancels.
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const CAmountRow& row = kRows[i];
        auto* button = MakeButton(this, row.buttonId, QString::fromLatin1(row.label),
                                  QString::fromLatin1(row.buttonName));
        button->setFocusPolicy(Qt::TabFocus);
        auto* edit = new CFocusLineEdit(this);
        SetControlId(edit, row.editId, QString::fromLatin1(row.editName));
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")));
        m_edits[i] = edit;
        const int r = static_cast<int>(i);
        grid->addWidget(button, r, 0);
        grid->addWidget(edit, r, 1);
        const EMoney which = row.which;
        connect(button, &QPushButton::clicked, this, [this, which] { OnRoll(which); });
        // Nothing follows a read caused by leaving an edit, so its result is not needed here.
        connect(edit, &CFocusLineEdit::focusLost, this, [this] { ReadEdits(); });
    }

    CButtonRow buttons(this);
    auto* allButton = buttons.AddLeft(473, QStringLiteral("&ALL"), QStringLiteral("allButton"));
    auto* continueButton = buttons.AddContinue();
    // QDialog may choose an auto-default button to be pressed by Enter; this takes Continue out of
    // that choice.
    continueButton->setAutoDefault(false);
    auto* cancelButton = buttons.AddCancel();
    for (QPushButton* button : {allButton, continueButton, cancelButton})
        button->setFocusPolicy(Qt::TabFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Layout());

    connect(allButton, &QPushButton::clicked, this, &CFinancesDlg::OnAll);
    connect(continueButton, &QPushButton::clicked, this, &CFinancesDlg::OnContinue);
    connect(cancelButton, &QPushButton::clicked, this, &CFinancesDlg::reject);

    ShowAmounts();
    m_edits[0]->setFocus();
}

CFinancesDlg::~CFinancesDlg() {
    // The edits lose the focus while the widgets are taken down; by then there
    // is no screen left to read them into.
    for (CFocusLineEdit* edit : m_edits)
        disconnect(edit, nullptr, this, nullptr);
}

// Also returns false without reading when a read is already running or the screen has ended, so
// callers stop in those cases too.
bool CFinancesDlg::ReadEdits() {
    // A message box taking the focus is no reason to read again.
    if (m_reading || m_model.Ended())
        return false;
    m_reading = true;
    // Starts from the model's present amounts, so a place the exchange does not overwrite gets its
    // old value written back below.
    std::array<std::int32_t, 4> amounts{};
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        amounts[i] = m_model.Amount(kRows[i].which);
    // One exchange serves all four edits, so Ok() at the end answers for the whole set.
    CDataExchange exchange(m_model.Prompter());
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        exchange.Int(m_edits[i], amounts[i], CFinancesModel::kMinAmount,
                     CFinancesModel::kMaxAmount);
    // This runs whether or not the exchange succeeded, so an amount it did take is kept even when
    // another was refused.
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_model.SetAmount(kRows[i].which, amounts[i]);
    // Nothing returns between setting and clearing the flag. If it stayed set, each later read
    // would return false and block the rolls and Continue.
    m_reading = false;
    return exchange.Ok();
}

// The typed amounts must reach the model before the roll, because ShowAmounts rewrites all four
// edits and would otherwise discard what was typed in the other three.
void CFinancesDlg::OnRoll(EMoney which) {
    if (!ReadEdits())
        return;
    m_model.OnRoll(which);
    ShowAmounts();
}

void CFinancesDlg::OnAll() {
    if (!ReadEdits())
        return;
    m_model.OnAll();
    ShowAmounts();
}

void CFinancesDlg::OnContinue() {
    if (!ReadEdits())
        return;
    m_model.OnContinue();
    CloseIfEnded(*this, m_model);
}

void CFinancesDlg::ShowAmounts() {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(QString::number(m_model.Amount(kRows[i].which)));
}

void CFinancesDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
