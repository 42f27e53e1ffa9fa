#include "wizard/CPointsDlg.h"

#include "screens/CPointsModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Widgets.h"
#include "wizard/ListRows.h"
#include "wizard/ScreenSignals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

namespace {
struct CTraitList {
    const char* title;
    int id;
    const char* name;
};
constexpr std::array<CTraitList, 3> kTraitLists = {{{"Mental", 435, "mentalList"},
                                                    {"Physical", 436, "physicalList"},
                                                    {"Spiritual", 437, "spiritualList"}}};
} // namespace

CPointsDlg::CPointsDlg(CPointsModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));
    setObjectName(QStringLiteral("CPointsDlg"));

    m_taken = new QListWidget(this);
    SetControlId(m_taken, 440, QStringLiteral("takenList"));
    FitWidth(m_taken, 30);
    CRowChoice::Connect(m_taken, [this](int row) {
        m_model.OnTakenDoubleClick(static_cast<std::size_t>(row));
        Refresh();
    });

    auto* lists = new QGridLayout;
    for (std::size_t t = 0; t < 3; ++t) {
        auto* list = new QListWidget(this);
        SetControlId(list, kTraitLists[t].id, QString::fromLatin1(kTraitLists[t].name));
        lists->addWidget(new QLabel(QString::fromLatin1(kTraitLists[t].title), this), 0,
                         static_cast<int>(t));
        FitWidth(list, 22);
        lists->addWidget(list, 1, static_cast<int>(t));
        m_lists[t] = list;
        const int slot = static_cast<int>(t);
        CRowChoice::Connect(list, [this, slot](int row) {
            m_model.OnAvailableDoubleClick(slot, static_cast<std::size_t>(row));
            Refresh();
        });
    }

    m_points = new QLabel(this);
    m_points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetControlId(m_points, 443, QStringLiteral("pointsLabel"));
    CButtonRow buttons(this);
    auto* continueButton = buttons.AddContinue();
    auto* cancel = buttons.AddCancel();
    buttons.AddLeft(new QLabel(QStringLiteral("Points to Add :"), this));
    buttons.AddLeft(m_points);

    auto* right = new QVBoxLayout;
    right->addLayout(lists, 1);
    right->addLayout(buttons.Layout());
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(m_taken, 1);
    outer->addLayout(right, 2);

    connect(continueButton, &QPushButton::clicked, this, [this] {
        m_model.OnContinue();
        CloseIfEnded(*this, m_model);
    });
    connect(cancel, &QPushButton::clicked, this, &CPointsDlg::reject);
    Refresh();
}

void CPointsDlg::Refresh() {
    ShowRows(m_taken, m_model.m_taken);
    for (std::size_t t = 0; t < 3; ++t) {
        ShowRows(m_lists[t], m_model.m_available[t]);
        m_lists[t]->setEnabled(m_model.m_availableEnabled);
    }
    m_points->setText(QString::number(m_model.m_points));
}

CPointsDlg::~CPointsDlg() {
    DisconnectChildren(this);
}

void CPointsDlg::reject() {
    if (!m_model.Ended())
        m_model.OnCancel();
    CloseIfEnded(*this, m_model);
}

} // namespace vantarrows
