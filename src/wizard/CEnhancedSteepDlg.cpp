/*
 * Presents the rows and remaining points of a CEnhancedSteepModel and turns each row selection
 * into spending. A selection goes to the model first, and Refresh then copies the model's rows and
 * points back into the widgets, so the dialog keeps no figures of its own. Continue is passed to
 * the model, which decides whether the screen has ended.
 */
#include "wizard/CEnhancedSteepDlg.h"

#include "screens/CEnhancedSteepModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "wizard/ListRows.h"
#include "wizard/ScreenSignals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

CEnhancedSteepDlg::CEnhancedSteepDlg(CEnhancedSteepModel& model, CScreenRunner& /*runner*/,
                                     QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));
    setObjectName(QStringLiteral("CEnhancedSteepDlg"));

    m_list = new QListWidget(this);
    SetControlId(m_list, 444, QStringLiteral("areaList"));
    m_points = new QLabel(this);
    m_points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetControlId(m_points, 443, QStringLiteral("pointsLabel"));

    auto* pointsRow = new QHBoxLayout;
    pointsRow->addWidget(new QLabel(QStringLiteral("Points to Add :"), this));
    pointsRow->addWidget(m_points);
    pointsRow->addStretch(1);

    CButtonRow buttons(this);
    auto* continueButton = buttons.AddContinue();
    auto* cancel = buttons.AddCancel();

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Enhanced Steep Option"), this));
    outer->addWidget(m_list, 1);
    outer->addLayout(pointsRow);
    outer->addLayout(buttons.Layout());

    // Selecting a row spends on it; the selection is cleared again at once,
    // so the same row can be selected for the next point.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        // A cleared selection raises this signal too. That call has to stop at the empty check,
        // because front() needs at least one item.
        const auto items = m_list->selectedItems();
        if (items.isEmpty())
            return;
        // The model receives the position in the list, so the list has to show m_rows in the
        // model's own order.
        m_model.OnSelect(static_cast<std::size_t>(m_list->row(items.front())));
        Refresh();
    });
    connect(continueButton, &QPushButton::clicked, this, [this] {
        m_model.OnContinue();
        CloseIfEnded(*this, m_model);
    });
    connect(cancel, &QPushButton::clicked, this, &CEnhancedSteepDlg::reject);
    Refresh();
}

void CEnhancedSteepDlg::Refresh() {
    ShowRows(m_list, m_model.m_rows);
    m_points->setText(QString::number(m_model.m_points));
}

// Done here because Qt deletes the child widgets later, in the base class destructor, when the
// members used by the selection handler are already gone.
CEnhancedSteepDlg::~CEnhancedSteepDlg() {
    DisconnectChildren(this);
}

void CEnhancedSteepDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
