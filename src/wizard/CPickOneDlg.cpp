/*
 * Shows a prompt with one list and passes the chosen row to a CPickOneModel. The list is filled
 * once, in the constructor, so a row number stays right only while the model's m_rows keeps its
 * order. There is no Continue button, because the choice itself moves the screen on.
 */
#include "wizard/CPickOneDlg.h"

#include "screens/CPickOneModel.h"
#include "ui/CButtonRow.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "wizard/ListRows.h"
#include "wizard/ScreenSignals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

CPickOneDlg::CPickOneDlg(CPickOneModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QString());
    setObjectName(QStringLiteral("CPickOneDlg"));

    auto* prompt = new QLabel(FromLatin1(m_model.Prompt()), this);
    prompt->setObjectName(QStringLiteral("promptLabel"));
    m_list = new QListWidget(this);
    prompt->setBuddy(m_list);
    SetControlId(m_list, 244, QStringLiteral("pickList"));
    ShowRows(m_list, m_model.m_rows);

    CButtonRow buttons(this);
    auto* cancel = buttons.AddCancel();

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(prompt);
    outer->addWidget(m_list, 1);
    outer->addLayout(buttons.Layout());

    CRowChoice::Connect(m_list, [this](int row) {
        m_model.OnPick(static_cast<std::size_t>(row));
        // The model has the last word: the pick closes the dialog only if it ended the screen.
        CloseIfEnded(*this, m_model);
    });
    connect(cancel, &QPushButton::clicked, this, &CPickOneDlg::reject);
}

// The row handler captures this object, so it is disconnected before the base class takes the list
// down.
CPickOneDlg::~CPickOneDlg() {
    DisconnectChildren(this);
}

void CPickOneDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
