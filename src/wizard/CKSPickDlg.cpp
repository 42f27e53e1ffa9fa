#include "wizard/CKSPickDlg.h"

#include "screens/CKSPickModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Widgets.h"
#include "wizard/ListRows.h"
#include "wizard/ScreenSignals.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

namespace {
struct CTraitList {
    const char* title;
    int listId;
    const char* listName;
    int picksId;
};
constexpr std::array<CTraitList, 3> kTraitLists = {{{"Mental", 435, "mentalList", 370},
                                                    {"Physical", 436, "physicalList", 383},
                                                    {"Spiritual", 437, "spiritualList", 379}}};
} // namespace

CKSPickDlg::CKSPickDlg(CKSPickModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));
    setObjectName(QStringLiteral("CKSPickDlg"));
    // From the first Steep point screen on, this screen is not shown again.
    setProperty(kStayHiddenProperty, true);

    m_taken = new QListWidget(this);
    SetControlId(m_taken, 440, QStringLiteral("takenList"));
    FitWidth(m_taken, 30);

    auto* lists = new QGridLayout;
    auto* bonuses = new QGroupBox(QStringLiteral("Bonuses"), this);
    auto* bonusForm = new QFormLayout(bonuses);
    for (std::size_t t = 0; t < 3; ++t) {
        const CTraitList& trait = kTraitLists[t];
        auto* list = new QListWidget(this);
        SetControlId(list, trait.listId, QString::fromLatin1(trait.listName));
        lists->addWidget(new QLabel(QString::fromLatin1(trait.title), this), 0,
                         static_cast<int>(t));
        FitWidth(list, 22);
        lists->addWidget(list, 1, static_cast<int>(t));
        m_lists[t] = list;
        const int slot = static_cast<int>(t);
        CRowChoice::Connect(list, [this, slot](int row) {
            m_model.OnPick(slot, static_cast<std::size_t>(row));
            Refresh();
            CloseIfEnded(*this, m_model);
        });

        auto* picks = new QLabel(bonuses);
        picks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetControlId(picks, trait.picksId,
                     QString::fromLatin1(trait.listName)
                         .replace(QStringLiteral("List"), QStringLiteral("PicksLabel")));
        bonusForm->addRow(QString::fromLatin1(trait.title), picks);
        m_picks[t] = picks;
    }

    CButtonRow buttons(this);
    buttons.AddLeft(bonuses);
    auto* continueButton = buttons.AddContinue();
    auto* cancel = buttons.AddCancel();

    auto* right = new QVBoxLayout;
    right->addLayout(lists, 1);
    right->addLayout(buttons.Layout());
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(m_taken, 1);
    outer->addLayout(right, 2);

    connect(continueButton, &QPushButton::clicked, this, [this] {
        m_model.OnContinue();
        Refresh();
        CloseIfEnded(*this, m_model);
    });
    connect(cancel, &QPushButton::clicked, this, &CKSPickDlg::reject);
    Refresh();
}

void CKSPickDlg::Refresh() {
    ShowRows(m_taken, m_model.m_taken);
    for (std::size_t t = 0; t < 3; ++t) {
        ShowRows(m_lists[t], m_model.m_available[t]);
        m_lists[t]->setEnabled(m_model.ListEnabled(static_cast<int>(t)));
        m_picks[t]->setText(QString::number(m_model.m_picksLeft[t]));
    }
}

CKSPickDlg::~CKSPickDlg() {
    DisconnectChildren(this);
}

void CKSPickDlg::reject() {
    if (!m_model.Ended())
        m_model.OnCancel();
    CloseIfEnded(*this, m_model);
}

} // namespace vantarrows
