/*
 * Spends points on areas by passing the chosen row, held or still available, to a CPointsModel and
 * redrawing everything from it. Those choices do not check for the end of the screen; only
 * Continue and Cancel do, so spending the last point leaves the dialog open.
 */
#include "wizard/CPointsDlg.h"

#include "screens/CPointsModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "wizard/ListRows.h"
#include "wizard/ScreenSignals.h"
#include "wizard/TraitLists.h"

#include <QLabel>
#include <QPushButton>

namespace vantarrows {

CPointsDlg::CPointsDlg(CPointsModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));
    setObjectName(QStringLiteral("CPointsDlg"));

    m_taken = TakenList(this);
    CRowChoice::Connect(m_taken, [this](int row) {
        m_model.OnTakenDoubleClick(static_cast<std::size_t>(row));
        Refresh();
    });
    QGridLayout* lists = TraitListGrid(this, m_lists, [this](int trait, std::size_t row) {
        m_model.OnAvailableDoubleClick(trait, row);
        Refresh();
    });

    m_points = new QLabel(this);
    m_points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetControlId(m_points, 443, QStringLiteral("pointsLabel"));
    CButtonRow buttons(this);
    auto* continueButton = buttons.AddContinue();
    auto* cancel = buttons.AddCancel();
    buttons.AddLeft(new QLabel(QStringLiteral("Points to Add :"), this));
    buttons.AddLeft(m_points);

    LayOutBesideTaken(this, m_taken, lists, buttons.Layout());

    connect(continueButton, &QPushButton::clicked, this, [this] {
        m_model.OnContinue();
        CloseIfEnded(*this, m_model);
    });
    connect(cancel, &QPushButton::clicked, this, &CPointsDlg::reject);
    // Comes last because Refresh uses the lists and the points label without null checks.
    Refresh();
}

void CPointsDlg::Refresh() {
    ShowRows(m_taken, m_model.m_taken);
    for (std::size_t t = 0; t < 3; ++t) {
        ShowRows(m_lists[t], m_model.m_available[t]);
        // One flag covers all three traits, so the available lists open and close together, while
        // the taken list is left enabled.
        m_lists[t]->setEnabled(m_model.m_availableEnabled);
    }
    m_points->setText(QString::number(m_model.m_points));
}

// The handlers redraw through this object's members, so they are cut off before those members go
// away.
CPointsDlg::~CPointsDlg() {
    DisconnectChildren(this);
}

void CPointsDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
