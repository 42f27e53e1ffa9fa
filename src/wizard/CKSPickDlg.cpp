/*
 * Offers the available areas of three traits and passes each pick to a CKSPickModel as a trait
 * number and a row. After a pick or Continue, Refresh redraws the lists and counters from the
 * model, and then the dialog checks whether the screen is over. The trait index 0 to 2 is shared
 * by m_lists, m_picks, kPicksIds, kTraitLists and the model's arrays, so their orders must agree.
 */
#include "wizard/CKSPickDlg.h"

#include "screens/CKSPickModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "wizard/ListRows.h"
#include "wizard/ScreenSignals.h"
#include "wizard/TraitLists.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vantarrows {

namespace {
// The labels of the picks left for each trait.
constexpr std::array<int, 3> kPicksIds = {370, 383, 379};
} // namespace

CKSPickDlg::CKSPickDlg(CKSPickModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));
    setObjectName(QStringLiteral("CKSPickDlg"));
    // From the first Steep point screen on, this screen is not shown again.
    setProperty(kStayHiddenProperty, true);

    m_taken = TakenList(this);
    auto* bonuses = new QGroupBox(QStringLiteral("Bonuses"), this);
    auto* bonusForm = new QFormLayout(bonuses);
    // This call supplies the list pointers in m_lists, which Refresh uses without a null check, so
    // it has to come before the first Refresh.
    QGridLayout* lists = TraitListGrid(this, m_lists, [this](int trait, std::size_t row) {
        m_model.OnPick(trait, row);
        Refresh();
        CloseIfEnded(*this, m_model);
    });
    for (std::size_t t = 0; t < 3; ++t) {
        const CTraitList& trait = kTraitLists[t];
        auto* picks = new QLabel(bonuses);
        picks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label's name is made from the list's name: a listName of "mentalList" would give
        // "mentalPicksLabel".
        SetControlId(picks, kPicksIds[t],
                     QString::fromLatin1(trait.listName)
                         .replace(QStringLiteral("List"), QStringLiteral("PicksLabel")));
        bonusForm->addRow(QString::fromLatin1(trait.title), picks);
        m_picks[t] = picks;
    }

    CButtonRow buttons(this);
    buttons.AddLeft(bonuses);
    auto* continueButton = buttons.AddContinue();
    auto* cancel = buttons.AddCancel();

    LayOutBesideTaken(this, m_taken, lists, buttons.Layout());

    connect(continueButton, &QPushButton::clicked, this, [this] {
        // The screen may stay open after Continue, so it is redrawn to show whatever the model
        // holds now.
        m_model.OnContinue();
        Refresh();
        CloseIfEnded(*this, m_model);
    });
    connect(cancel, &QPushButton::clicked, this, &CKSPickDlg::reject);
    Refresh();
}

void CKSPickDlg::Refresh() {
    ShowRows(m_taken, m_model.Taken());
    for (std::size_t t = 0; t < 3; ++t) {
        ShowRows(m_lists[t], m_model.m_available[t]);
        // The model answers for each trait separately, so one list can be closed while the others
        // still take picks.
        m_lists[t]->setEnabled(m_model.ListEnabled(static_cast<int>(t)));
        m_picks[t]->setText(QString::number(m_model.m_picksLeft[t]));
    }
}

// Cuts the connections while this object's members still exist; the child widgets are deleted
// afterwards by the base class.
CKSPickDlg::~CKSPickDlg() {
    DisconnectChildren(this);
}

void CKSPickDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
