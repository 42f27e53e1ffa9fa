/*
 * Shows the character's details as combo boxes and one Joss edit, each row with a button that
 * rolls it, and keeps the values in a CDetailsModel. The two row tables drive the constructor,
 * which makes a frame per row and stores each combo in m_boxes under its box number. Rolls and
 * picks call the model and then Refresh, which redraws the fields from it, while typing only sends
 * the text to the model. Continue first reads the Joss as a number and stops if it is refused.
 */
#include "wizard/CDetailsDlg.h"

#include "ui/CButtonRow.h"
#include "ui/CDataExchange.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

using ERoll = CDetailsModel::ERoll;

// One frame of the screen: from its row the constructor makes the field, the roll button and their
// connections. The subgroup has no row of its own and is made along with the race.
struct CTraitRow {
    CDetailsModel::EBox box; // kBoxCount for the Joss edit
    int fieldId;
    const char* fieldName;
    ERoll roll;
    int buttonId;
    const char* label;
    const char* buttonName;
};

// Left column, then right column, each top to bottom.
const CTraitRow kLeftRows[] = {
    {CDetailsModel::kAttract, 451, "attractCombo", ERoll::Attract, 452, "A&ttract",
     "attractButton"},
    {CDetailsModel::kBoxCount, 453, "jossEdit", ERoll::Joss, 454, "&Joss", "jossButton"},
    {CDetailsModel::kRank, 455, "rankCombo", ERoll::Rank, 456, "Ran&k", "rankButton"},
    {CDetailsModel::kHand, 457, "handCombo", ERoll::Hand, 458, "&Hand", "handButton"},
    {CDetailsModel::kBack, 459, "backCombo", ERoll::Back, 460, "&Back", "backButton"},
    {CDetailsModel::kRace, 390, "raceCombo", ERoll::Race, 462, "&Race", "raceButton"},
};
const CTraitRow kRightRows[] = {
    {CDetailsModel::kPolitical, 463, "politicalCombo", ERoll::Political, 464, "Po&litical",
     "politicalButton"},
    {CDetailsModel::kReligion, 465, "religionCombo", ERoll::Religion, 466, "R&eligion",
     "religionButton"},
    {CDetailsModel::kPersonality, 467, "personalityCombo", ERoll::Personality, 468, "&Personality",
     "personalityButton"},
    {CDetailsModel::kConformity, 469, "conformityCombo", ERoll::Conformity, 470, "C&onformity",
     "conformityButton"},
    {CDetailsModel::kInterests, 471, "interestsCombo", ERoll::Interests, 472, "&Interests",
     "interestsButton"},
};

QComboBox* MakeBox(const CDetailsModel::CBox& model, int id, const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    SetControlId(combo, id, name);
    combo->setEditable(model.editable);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(12);
    if (model.editable) {
        // Typed text is the player's own; the list grows only from the tables.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Without this an editable combo would complete the typed text from its list.
        combo->setCompleter(nullptr);
        // The text goes to the model as Latin-1, hence the validator, which the combo owns. The
        // line edit exists only once setEditable(true) has been called.
        combo->lineEdit()->setValidator(new CLatin1Validator(combo));
    }
    return combo;
}

} // namespace

CDetailsDlg::CDetailsDlg(CDetailsModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CDetailsDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    // Generic because the arrays differ in length, six rows and five; taken by reference they keep
    // their size for the range loop.
    const auto makeColumn = [this](const auto& rows) {
        auto* column = new QVBoxLayout;
        for (const CTraitRow& row : rows) {
            auto* frame = new QGroupBox(this);
            auto* inner = new QVBoxLayout(frame);
            auto* line = new QHBoxLayout;
            inner->addLayout(line);
            auto* button = MakeButton(frame, row.buttonId, QString::fromLatin1(row.label),
                                      QString::fromLatin1(row.buttonName));
            const ERoll roll = row.roll;
            connect(button, &QPushButton::clicked, this, [this, roll] { OnRoll(roll); });
            if (row.box == CDetailsModel::kBoxCount) {
                m_jossEdit = new QLineEdit(frame);
                SetControlId(m_jossEdit, row.fieldId, QString::fromLatin1(row.fieldName));
                m_jossEdit->setAlignment(Qt::AlignRight);
                // textEdited comes from the player's editing and not from setText, so Refresh
                // can't feed its own text back to the model.
                connect(m_jossEdit, &QLineEdit::textEdited, this,
                        [this](const QString& text) { m_model.SetJossText(ToLatin1(text)); });
                line->addWidget(m_jossEdit, 1);
            } else {
                const CDetailsModel::EBox box = row.box;
                QComboBox* combo = MakeBox(m_model.Box(box), row.fieldId,
                                           QString::fromLatin1(row.fieldName), frame);
                m_boxes[static_cast<std::size_t>(box)] = combo;
                // activated comes from the player's choice and not from setCurrentIndex. The
                // refresh goes over all boxes, so whatever else the model changed with the pick
                // shows too.
                connect(combo, &QComboBox::activated, this, [this, box](int index) {
                    m_model.OnPick(box, index);
                    Refresh();
                });
                if (combo->isEditable())
                    connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                            [this, box](const QString& text) {
                                // No refresh here: the text is already on the screen and the
                                // player may still be typing.
                                m_model.OnEditText(box, ToLatin1(text));
                            });
                line->addWidget(combo, 1);
            }
            line->addWidget(button);
            if (row.box == CDetailsModel::kRace) {
                // The subgroup sits under its race group and is rolled with it.
                const CDetailsModel::EBox sub = CDetailsModel::kSubgroup;
                QComboBox* subgroup =
                    MakeBox(m_model.Box(sub), 461, QStringLiteral("subgroupCombo"), frame);
                m_boxes[static_cast<std::size_t>(sub)] = subgroup;
                connect(subgroup, &QComboBox::activated, this, [this, sub](int index) {
                    m_model.OnPick(sub, index);
                    Refresh();
                });
                // Relies on the model having the subgroup editable, since lineEdit() is null
                // otherwise.
                connect(
                    subgroup->lineEdit(), &QLineEdit::textEdited, this,
                    [this, sub](const QString& text) { m_model.OnEditText(sub, ToLatin1(text)); });
                inner->addWidget(subgroup);
            }
            column->addWidget(frame);
        }
        column->addStretch(1);
        return column;
    };

    auto* columns = new QHBoxLayout;
    columns->addLayout(makeColumn(kLeftRows));
    columns->addLayout(makeColumn(kRightRows));

    CButtonRow buttons(this);
    auto* allButton = buttons.AddLeft(473, QStringLiteral("&ALL"), QStringLiteral("allButton"));
    auto* continueButton = buttons.AddContinue();
    auto* cancelButton = buttons.AddCancel();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Layout());

    connect(allButton, &QPushButton::clicked, this, &CDetailsDlg::OnAll);
    connect(continueButton, &QPushButton::clicked, this, &CDetailsDlg::OnContinue);
    connect(cancelButton, &QPushButton::clicked, this, &CDetailsDlg::reject);

    // Every box must have its combo by now, as Refresh uses all entries of m_boxes without a null
    // test.
    Refresh();
}

void CDetailsDlg::OnRoll(CDetailsModel::ERoll roll) {
    m_model.OnRoll(roll);
    Refresh();
}

void CDetailsDlg::OnAll() {
    m_model.OnAll();
    Refresh();
}

// The number is read into a local, so it reaches the model's OnContinue only after passing the
// check. A refusal returns at once, with nothing redrawn.
void CDetailsDlg::OnContinue() {
    std::int16_t joss = m_model.Joss();
    if (!CDataExchange(m_model.Prompter())
             .Int(m_jossEdit, joss, CDetailsModel::kJossMin, CDetailsModel::kJossMax))
        return;
    m_model.OnContinue(joss);
    CloseIfEnded(*this, m_model);
}

void CDetailsDlg::Refresh() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        QComboBox* combo = m_boxes[i];
        const CDetailsModel::CBox& box = m_model.Box(static_cast<CDetailsModel::EBox>(i));
        const QSignalBlocker blocker(combo);
        // A list is rebuilt only when its entries differ. The count is compared first: with 5 rows
        // on the screen and 6 entries, no text is looked at.
        bool same = combo->count() == static_cast<int>(box.entries.size());
        for (int row = 0; same && row < combo->count(); ++row)
            same = combo->itemText(row) == FromLatin1(box.entries[static_cast<std::size_t>(row)]);
        if (!same) {
            combo->clear();
            for (const std::string& entry : box.entries)
                combo->addItem(FromLatin1(entry));
        }
        // The index is set before the text, because setCurrentIndex puts the entry's own text into
        // the edit field and would overwrite what the player typed. An index of -1 selects no
        // entry.
        combo->setCurrentIndex(box.selected);
        // Equal text is left alone, since setting it again would move the cursor to the end.
        if (combo->isEditable() && combo->currentText() != FromLatin1(box.text))
            combo->setEditText(FromLatin1(box.text));
    }
    const QString joss = FromLatin1(m_model.JossText());
    if (m_jossEdit->text() != joss)
        m_jossEdit->setText(joss);
}

void CDetailsDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
