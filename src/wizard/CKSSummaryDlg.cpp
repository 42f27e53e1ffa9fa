#include "wizard/CKSSummaryDlg.h"

#include "screens/CKSSummaryModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

struct CFrame {
    const char* caption;
    const char* name;
    int areasId;
    int specialsId;
};

const CFrame kFrames[] = {
    {"Mental", "mental", 435, 438},
    {"Physical", "physical", 436, 439},
    {"Spiritual", "spiritual", 437, 440},
};

QListWidget* RowList(const std::vector<std::string>& rows, int id, const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    SetControlId(list, id, name);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const std::string& row : rows)
        list->addItem(FromLatin1(row));
    return list;
}

} // namespace

CKSSummaryDlg::CKSSummaryDlg(CKSSummaryModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CKSSummaryDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    auto* layout = new QVBoxLayout(this);
    for (int trait = 0; trait < 3; ++trait) {
        const CFrame& frame = kFrames[trait];
        auto* box = new QGroupBox(QString::fromLatin1(frame.caption), this);
        box->setObjectName(QString::fromLatin1(frame.name) + QStringLiteral("GroupBox"));
        auto* lists = new QHBoxLayout(box);
        lists->addWidget(RowList(model.Areas(trait), frame.areasId,
                                 QString::fromLatin1(frame.name) + QStringLiteral("AreasList"), box));
        lists->addWidget(RowList(model.Specials(trait), frame.specialsId,
                                 QString::fromLatin1(frame.name) + QStringLiteral("SpecialsList"), box));
        layout->addWidget(box, 1);
    }

    CButtonRow buttons(this);
    auto* continueButton = buttons.AddContinue();
    auto* cancelButton = buttons.AddCancel();
    layout->addLayout(buttons.Layout());

    connect(continueButton, &QPushButton::clicked, this, &CKSSummaryDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CKSSummaryDlg::reject);
    continueButton->setFocus();
}

void CKSSummaryDlg::accept() {
    if (!m_model.Ended())
        m_model.OnContinue();
    CloseIfEnded(*this, m_model);
}

void CKSSummaryDlg::reject() {
    if (!m_model.Ended())
        m_model.OnCancel();
    CloseIfEnded(*this, m_model);
}

} // namespace vantarrows
