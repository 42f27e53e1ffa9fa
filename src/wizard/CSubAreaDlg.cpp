/*
 * Shows one area's sub-area choice as widgets over a CSubAreaModel, which holds the state of the
 * screen. A chosen row, a toggled radio or Continue goes to the model first, and Refresh then
 * copies the model back into the widgets. Continue and cancelling can also close the dialog,
 * through CloseIfEnded and CancelScreen. The constructor makes and stores its widgets before its
 * closing call to Refresh, because Refresh uses them without a null check.
 */
#include "wizard/CSubAreaDlg.h"

#include "screens/CSubAreaModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

// Rewrites a list only when its rows changed, so that its scrolling stays.
template <typename Rows> void ShowRows(QListWidget* list, const Rows& rows) {
    // The counts are compared first, so the loop below can index rows by widget row without
    // running past the end. With 3 items shown and 4 rows, same starts false and no text is
    // compared.
    bool same = list->count() == static_cast<int>(rows.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == FromLatin1(rows[static_cast<std::size_t>(i)].text);
    if (same)
        return;
    list->clear();
    for (const auto& row : rows)
        list->addItem(FromLatin1(row.text));
}

} // namespace

CSubAreaDlg::CSubAreaDlg(CSubAreaModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CSubAreaDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(new QLabel(QStringLiteral("KS Area:"), this));
    m_areaName = new QLabel(this);
    SetControlId(m_areaName, 445, QStringLiteral("areaNameLabel"));
    areaRow->addWidget(m_areaName, 1);

    m_chosen = new QListWidget(this);
    SetControlId(m_chosen, 446, QStringLiteral("chosenList"));
    // What the player chose so far: shown in full, never picked from.
    m_chosen->setSelectionMode(QAbstractItemView::NoSelection);
    m_chosen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The chosen rows line their Steeps up in two places.
    m_chosen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* group = new QGroupBox(QStringLiteral("Sub-Areas"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_available = new QListWidget(group);
    SetControlId(m_available, 448, QStringLiteral("availableList"));
    m_specialize = new QRadioButton(QStringLiteral("Specialize"), group);
    SetControlId(m_specialize, 447, QStringLiteral("specializeRadio"));
    // A lone radio that the screen unchecks after each choice.
    m_specialize->setAutoExclusive(false);
    groupLayout->addWidget(m_available);
    groupLayout->addWidget(m_specialize);

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_chosen, 1);
    lists->addWidget(group, 1);

    auto* numbers = new QFormLayout;
    m_toGo = new QLabel(this);
    SetControlId(m_toGo, 449, QStringLiteral("toGoLabel"));
    m_toProof = new QLabel(this);
    SetControlId(m_toProof, 450, QStringLiteral("toProofLabel"));
    numbers->addRow(QStringLiteral("Sub Areas to go:"), m_toGo);
    numbers->addRow(QStringLiteral("Number to proof:"), m_toProof);

    CButtonRow bottom(this);
    bottom.AddLeft(numbers);
    auto* continueButton = bottom.AddContinue();
    auto* cancelButton = bottom.AddCancel();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(areaRow);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom.Layout());

    CRowChoice::Connect(m_available, [this](int row) { OnChoose(row); });
    // Runs for a click by the player; the blocker in Refresh keeps the dialog's own unchecking
    // from arriving here.
    connect(m_specialize, &QRadioButton::toggled, this, [this](bool checked) {
        m_model.SetSpecialize(checked);
        Refresh();
    });
    connect(continueButton, &QPushButton::clicked, this, &CSubAreaDlg::OnContinue);
    connect(cancelButton, &QPushButton::clicked, this, &CSubAreaDlg::reject);

    Refresh();
}

// The row must not be negative: the cast would turn -1 into the largest std::size_t.
void CSubAreaDlg::OnChoose(int row) {
    m_model.OnChoose(static_cast<std::size_t>(row));
    Refresh();
}

void CSubAreaDlg::OnContinue() {
    m_model.OnContinue();
    Refresh();
    // Until the model has ended, the dialog stays open with what Refresh has just shown, which may
    // by then be another area.
    CloseIfEnded(*this, m_model);
}

void CSubAreaDlg::Refresh() {
    m_areaName->setText(FromLatin1(m_model.AreaName()));
    ShowRows(m_chosen, m_model.Chosen().Rows());
    ShowRows(m_available, m_model.Available().Rows());
    m_available->setEnabled(m_model.AvailableEnabled());
    {
        // Without the blocker, a setChecked that changes the radio would emit toggled, and the
        // handler would call SetSpecialize and Refresh again from inside this Refresh.
        const QSignalBlocker blocker(m_specialize);
        m_specialize->setChecked(m_model.SpecializeChecked());
    }
    m_specialize->setEnabled(m_model.SpecializeEnabled());
    m_toGo->setText(QString::number(m_model.ToGo()));
    m_toProof->setText(QString::number(m_model.ToProof()));
}

// Escape and the Cancel button both come here; CancelScreen gets the model as well, so this
// override does not close the dialog through QDialog::reject itself.
void CSubAreaDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
