/*
 * Builds the age screen from the shared trait-box table and shows the state of a CAgeModel, which
 * it only refers to and which must outlive it. Events go through Forward to the model, which is
 * handed ReadAge as a callback where the typed age matters; Refresh goes along with them to copy
 * the model's numbers, captions and enabled states to the controls. m_numbers is indexed by the
 * same slots as the model's m_shown, so Refresh needs to know nothing of the layout.
 */
#include "wizard/CAgeDlg.h"

#include "screens/CAgeModel.h"
#include "ui/CDataExchange.h"
#include "ui/CFocusLineEdit.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "ui/Widgets.h"
#include "wizard/AttributeLayout.h"
#include "wizard/ScreenSignals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace vantarrows {

namespace {

// In value-index order, three to a pair: pair 3 holds indices 9 to 11, PNCAP to PNSPD.
constexpr std::array<const char*, 18> kLabels = {
    "MMCAP", "MMPOW", "MMSPD", "MRCAP", "MRPOW", "MRSPD", "PMCAP", "PMPOW", "PMSPD",
    "PNCAP", "PNPOW", "PNSPD", "SMCAP", "SMPOW", "SMSPD", "SPCAP", "SPPOW", "SPSPD"};

QLabel* NumberLabel(QWidget* parent, int id) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Room for five digits, so the column keeps its width while numbers of up to that length
    // change.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    SetControlId(label, id, QStringLiteral("value%1Label").arg(id));
    return label;
}

} // namespace

CAgeDlg::CAgeDlg(CAgeModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));
    setObjectName(QStringLiteral("CAgeDlg"));

    // The rows of the three boxes line up, each as high as a number.
    const int rowHeight = std::unique_ptr<QLabel>(NumberLabel(this, 0))->sizeHint().height();
    auto* columns = new QHBoxLayout;
    for (const CTraitBoxLayout& trait : kTraitBoxLayouts) {
        auto* box = new QGroupBox(QString::fromLatin1(trait.title), this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        // An attribute's slot is its value index; the head and pair numbers bring theirs from the
        // table. The row is captured by reference and moves on once both the label and the number
        // are placed.
        const auto add = [&](const char* label, int id, int slot) {
            grid->addWidget(new QLabel(QString::fromLatin1(label), box), row, 0);
            m_numbers[static_cast<std::size_t>(slot)] = NumberLabel(box, id);
            grid->addWidget(m_numbers[static_cast<std::size_t>(slot)], row++, 1);
        };
        for (int h = 0; h < trait.headCount; ++h)
            add(trait.head[static_cast<std::size_t>(h)].label,
                trait.head[static_cast<std::size_t>(h)].id,
                trait.head[static_cast<std::size_t>(h)].slot);
        // Jumps over the head rows a box doesn't use: Mental has two, so its pairs start at row 4
        // and not at row 2.
        row = kHeadRows;
        for (std::size_t p = 0; p < 2; ++p) {
            add(trait.pairs[p].label, trait.pairs[p].id, trait.pairs[p].slot);
            for (int k = 0; k < 3; ++k) {
                const int index = 3 * trait.pairIndex[p] + k;
                add(kLabels[static_cast<std::size_t>(index)], AttributeFieldId(index), index);
            }
        }
        EvenTraitRows(grid, trait.headCount, rowHeight);
        columns->addWidget(box);
    }

    auto* ageBox = new QGroupBox(QStringLiteral("Age"), this);
    auto* ageRow = new QHBoxLayout(ageBox);
    m_ageEdit = new CFocusLineEdit(ageBox);
    SetControlId(m_ageEdit, 432, QStringLiteral("ageEdit"));
    ageRow->addWidget(m_ageEdit);

    auto* bonusBox = new QGroupBox(QStringLiteral("Trait Bonus"), this);
    auto* bonusGrid = new QGridLayout(bonusBox);
    for (int k = 0; k < CAgeModel::kBonusCount; ++k) {
        auto* button =
            MakeButton(bonusBox, 434 + k, QString(), QStringLiteral("bonus%1Button").arg(k));
        // 434 to 436 down the left column, 437 to 439 down the right one.
        bonusGrid->addWidget(button, k % 3, k / 3);
        m_bonus[static_cast<std::size_t>(k)] = button;
        connect(button, &QPushButton::clicked, this, [this, k] {
            Forward([this, k] { m_model.OnBonus(k); });
            // The click may have disabled its own button; the keyboard focus then passes to the
            // next control that can take it.
            if (!focusWidget() || !focusWidget()->isEnabled())
                focusNextChild();
        });
    }

    auto* continueButton = new QPushButton(QStringLiteral("Continue"), this);
    SetControlId(continueButton, 386, QStringLiteral("continueButton"));
    // Enter can press Continue while the focus is still in the age field, so OnContinue is given
    // ReadAge too and doesn't depend on an earlier focusLost.
    continueButton->setDefault(true);

    auto* right = new QVBoxLayout;
    right->addWidget(ageBox);
    right->addWidget(bonusBox);
    right->addStretch(1);
    right->addWidget(continueButton);

    auto* outer = new QHBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addLayout(right);

    connect(m_ageEdit, &CFocusLineEdit::focusLost, this,
            [this] { Forward([this] { m_model.OnAgeLostFocus([this] { return ReadAge(); }); }); });
    connect(continueButton, &QPushButton::clicked, this,
            [this] { Forward([this] { m_model.OnContinue([this] { return ReadAge(); }); }); });

    Refresh();
    m_ageEdit->setFocus();
}

template <typename Event> void CAgeDlg::Forward(Event&& event) {
    ForwardEvent(*this, m_model, m_busy, event, [this] { Refresh(); });
}

// The bounds are asked of the model at each read. The result goes back to the model, and a refusal
// also tells the next Refresh to leave the text alone.
bool CAgeDlg::ReadAge() {
    const bool ok = CDataExchange(m_model.Prompter())
                        .Int(m_ageEdit, m_model.m_age, m_model.AgeMin(), m_model.AgeMax())
                        .Ok();
    // A refused age stays in the field for the player to correct.
    m_keepAgeText = !ok;
    return ok;
}

void CAgeDlg::Refresh() {
    if (!m_keepAgeText)
        m_ageEdit->setText(QString::number(m_model.m_age));
    // The typed text is spared for one refresh only; the one after it shows the model's age again.
    m_keepAgeText = false;
    for (std::size_t slot = 0; slot < m_numbers.size(); ++slot)
        if (m_numbers[slot])
            m_numbers[slot]->setText(QString::number(m_model.m_shown[slot]));
    for (std::size_t k = 0; k < m_bonus.size(); ++k) {
        m_bonus[k]->setText(FromLatin1(m_model.m_bonusCaption[k]));
        m_bonus[k]->setEnabled(m_model.m_bonusEnabled[k]);
    }
}

CAgeDlg::~CAgeDlg() {
    // The base class deletes the child controls after this body. Cut off first, they can't send a
    // late focusLost into a dialog that is half gone.
    DisconnectChildren(this);
}

void CAgeDlg::reject() {
    CancelScreen(*this, m_model, &CAgeModel::OnClose);
}

} // namespace vantarrows
