/*
 * Shows the chosen areas and specializations in two lists per trait and asks only for Continue or
 * Cancel. The constructor fills the lists from the model once and nothing redraws them, so a later
 * change in the model would not appear. Room is given out by the number of rows, through
 * RowsHeight for the minimum and layout stretch for the rest. Both buttons lead to the overridden
 * accept and reject, which leave the outcome to the model.
 */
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

#include <algorithm>

namespace vantarrows {

namespace {

struct CFrame {
    const char* caption;
    const char* name;
    int areasId;
    int specialsId;
};

// The position is the trait number 0 to 2 that is also passed to Areas and Specials, so this order
// has to match the model's.
const CFrame kFrames[] = {
    {"Mental", "mental", 435, 438},
    {"Physical", "physical", 436, 439},
    {"Spiritual", "spiritual", 437, 440},
};

QListWidget* RowList(const std::vector<std::string>& rows, int id, const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    SetControlId(list, id, name);
    // With a fixed-width font, any columns made with spaces line up from row to row.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const std::string& row : rows)
        list->addItem(FromLatin1(row));
    return list;
}

// A box shows up to this many rows without scrolling before the screen is
// made larger; a larger screen gives its room to the boxes by their rows.
constexpr int kRowsShown = 10;

// Tall enough for rows rows of the list.
int RowsHeight(const QListWidget* list, int rows) {
    // sizeHintForRow has no height to give for a row that does not exist, so an empty list is
    // measured by the line height of its font. The frame is added twice, for top and bottom.
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().lineSpacing();
    return row * rows + 2 * list->frameWidth();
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
        auto* areas = RowList(model.Areas(trait), frame.areasId,
                              QString::fromLatin1(frame.name) + QStringLiteral("AreasList"), box);
        auto* specials = RowList(model.Specials(trait), frame.specialsId,
                                 QString::fromLatin1(frame.name) + QStringLiteral("SpecialsList"), box);
        lists->addWidget(areas);
        lists->addWidget(specials);
        // The longer list decides, with at least 3 rows so that an empty trait keeps a visible
        // box. With 14 areas and 5 specializations rows is 14, while the minimum height is capped
        // at 10 rows.
        const int rows = std::max({areas->count(), specials->count(), 3});
        for (QListWidget* list : {areas, specials})
            list->setMinimumHeight(RowsHeight(list, std::min(rows, kRowsShown)));
        // The uncapped count is the stretch factor: boxes of 14 and 3 rows share spare height at
        // about 14 to 3.
        layout->addWidget(box, rows);
    }

    CButtonRow buttons(this);
    auto* continueButton = buttons.AddContinue();
    auto* cancelButton = buttons.AddCancel();
    layout->addLayout(buttons.Layout());

    connect(continueButton, &QPushButton::clicked, this, &CKSSummaryDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CKSSummaryDlg::reject);
    continueButton->setFocus();
}

// QDialog's own accept is not called here, so the model decides whether the screen is over. The
// check keeps OnContinue from running again on a model that has already ended.
void CKSSummaryDlg::accept() {
    if (!m_model.Ended())
        m_model.OnContinue();
    CloseIfEnded(*this, m_model);
}

void CKSSummaryDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
