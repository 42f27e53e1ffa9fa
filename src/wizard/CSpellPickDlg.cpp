/*
 * Lets spells be picked by hand or at random: the combo box selects a level, one list offers
 * spells and the other shows those received. Each handler calls the model and then Refresh, which
 * is the one place where the widgets are filled from it. Refresh also writes to the combo box,
 * whose signal leads back to Refresh, so it blocks that signal while doing so.
 */
#include "wizard/CSpellPickDlg.h"

#include "screens/CSpellPickModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "wizard/ListRows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantarrows {

CSpellPickDlg::CSpellPickDlg(CSpellPickModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CSpellPickDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    m_title = new QLabel(this);
    SetControlId(m_title, 511, QStringLiteral("titleLabel"));
    m_level = new QComboBox(this);
    SetControlId(m_level, 257, QStringLiteral("levelComboBox"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_level);

    m_available = new QListWidget(this);
    SetControlId(m_available, 509, QStringLiteral("availableList"));
    m_received = new QListWidget(this);
    SetControlId(m_received, 512, QStringLiteral("receivedList"));
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_available, 1);
    lists->addWidget(m_received, 1);

    m_total = new QLabel(this);
    SetControlId(m_total, 387, QStringLiteral("totalLabel"));
    m_byHand = new QLabel(this);
    SetControlId(m_byHand, 514, QStringLiteral("byHandLabel"));
    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Total Spells:"), m_total);
    numbers->addRow(QStringLiteral("Spells to Pick:"), m_byHand);

    CButtonRow bottom(this);
    bottom.AddLeft(numbers);
    auto* randomButton =
        bottom.Add(513, QStringLiteral("&Pick Random"), QStringLiteral("pickRandomButton"));
    auto* continueButton = bottom.AddContinue();
    auto* cancelButton = bottom.AddCancel();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom.Layout());

    connect(m_level, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.OnLevelSelected(index);
        Refresh();
    });
    CRowChoice::Connect(m_available, [this](int row) { OnPickByHand(row); });
    connect(randomButton, &QPushButton::clicked, this, [this] {
        m_model.OnPickRandom();
        Refresh();
    });
    connect(continueButton, &QPushButton::clicked, this, &CSpellPickDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CSpellPickDlg::reject);

    // The handlers are already connected, but the blocker inside Refresh keeps this first fill
    // from reaching the model as a level choice.
    Refresh();
}

void CSpellPickDlg::OnPickByHand(int row) {
    m_model.OnPickByHand(static_cast<std::size_t>(row));
    Refresh();
}

// Replaces QDialog's accept without calling it, so Continue does not close the dialog by itself.
// The redraw comes first because the model may carry on with this screen in a new state.
void CSpellPickDlg::accept() {
    m_model.OnContinue();
    Refresh();
    CloseIfEnded(*this, m_model);
}

void CSpellPickDlg::reject() {
    CancelScreen(*this, m_model);
}

void CSpellPickDlg::Refresh() {
    m_title->setText(FromLatin1(m_model.Title()));
    {
        // Without the blocker clear, addItem and setCurrentIndex could emit currentIndexChanged,
        // which would call OnLevelSelected and Refresh again from inside this method. Its scope
        // ends with the combo box work.
        const QSignalBlocker blocker(m_level);
        const auto& rows = m_model.LevelRows();
        // The counts are compared first and then the texts, up to the first difference. With two
        // rows against one item the counts already differ, so the loop does not run.
        bool same = m_level->count() == static_cast<int>(rows.size());
        for (int i = 0; same && i < m_level->count(); ++i)
            same = m_level->itemText(i) == FromLatin1(rows[static_cast<std::size_t>(i)]);
        // Refresh can be running inside the combo box's own signal; items that already match are
        // left alone instead of being torn down at that moment.
        if (!same) {
            m_level->clear();
            for (const std::string& row : rows)
                m_level->addItem(FromLatin1(row));
        }
        // Set even when the items are unchanged, so the box follows the model if its level is not
        // the one the user selected.
        m_level->setCurrentIndex(m_model.SelectedLevel());
    }
    ShowRows(m_available, m_model.Available());
    // The model decides when picking by hand is open; the received list has no such switch.
    m_available->setEnabled(m_model.AvailableEnabled());
    ShowRows(m_received, m_model.Received());
    m_total->setText(QString::number(m_model.Total()));
    m_byHand->setText(QString::number(m_model.ByHand()));
}

} // namespace vantarrows
