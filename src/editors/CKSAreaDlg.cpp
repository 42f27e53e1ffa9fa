/*
 * Builds the widgets of the K/S area screen and ties them to the model. A choice or click runs one
 * model event through Forward, after which Refresh copies the model's state back into the widgets.
 * Typed text takes the other direction: ReadFields moves the name and sub-areas into the model, on
 * each edit of a sub-area and before a save. Text slot 0 of the model is the name and slot 1 + k
 * is sub-area k, in both directions. Build has to run before Open, whose first Refresh uses every
 * widget.
 */
#include "editors/CKSAreaDlg.h"

#include "screens/CGenerationContext.h"
#include "ui/CDataExchange.h"
#include "ui/CRowListView.h"
#include "ui/CTraitBox.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

// Makes a field for the name or a sub-area. The length limit is the one ReadFields passes on for
// the same field, so the two must stay equal. The validator has the edit as its parent and is
// deleted with it.
QLineEdit* MakeTextEdit(QWidget* parent, int id, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(CKSAreaModel::kTextLimit);
    edit->setValidator(new CLatin1Validator(edit));
    // Wide enough for a usual name at any font size; the layout may widen it.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 22);
    SetControlId(edit, id, name);
    return edit;
}

QComboBox* MakeCombo(QWidget* parent, int id, const QString& name, const std::vector<std::string>& items) {
    auto* combo = new QComboBox(parent);
    for (const auto& item : items)
        combo->addItem(FromLatin1(item));
    // Qt selects the first item when it is added to an empty combo box, so the selection is
    // cleared here, after the loop. The box then shows no choice until Refresh sets one from the
    // model.
    combo->setCurrentIndex(-1);
    SetControlId(combo, id, name);
    return combo;
}

// Sets a combo box from the model without its signals. An index already shown is left alone, and
// -1 leaves the box with no choice.
void ShowIndex(QComboBox* combo, int index) {
    if (combo->currentIndex() != index) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    }
}

// Sets the box to the model's state whatever the click did to it, with its signals blocked so that
// showing a state is not taken for a change.
void ShowChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

} // namespace

CKSAreaDlg::CKSAreaDlg(CGenerationContext& context, QWidget* parent)
    : CEditorDlg(context, QStringLiteral("CKSAreaDlg"), QStringLiteral("Vantarrows: K/S Areas"), parent),
      m_prompter(context.prompter) {
    // Open calls the virtual Refresh, so it belongs in this constructor and not in the base class,
    // where the override could not be reached yet.
    Build();
    Open();
}

// The widgets are held by plain pointers and need no delete: each has the dialog or one of its
// group boxes as parent, and Qt deletes children with their parent.
CKSAreaDlg::~CKSAreaDlg() = default;

void CKSAreaDlg::Build() {
    // Left: name, trait, attributes and the sub-areas.
    m_name = MakeTextEdit(this, kNameEdit, QStringLiteral("nameEdit"));
    auto* nameLabel = new QLabel(QStringLiteral("Skill Name"), this);
    nameLabel->setBuddy(m_name);

    m_traitBox = new CTraitBox(this);
    // The lambda copies the trait, and Forward runs the event, refreshes the screen and closes it
    // if the model has ended. The combo boxes and check boxes below take the same path.
    connect(m_traitBox, &CTraitBox::traitChosen, this,
            [this](int trait) { Forward([this, trait] { m_model.OnTrait(trait); }); });

    m_attribute1 = MakeCombo(this, kAttribute1, QStringLiteral("attribute1Combo"), CKSAreaModel::Attribute1Items());
    m_attribute2 = MakeCombo(this, kAttribute2, QStringLiteral("attribute2Combo"), CKSAreaModel::Attribute2Items());
    auto* attributeLabel = new QLabel(QStringLiteral("Attribute(s)"), this);
    attributeLabel->setBuddy(m_attribute1);
    // The activated signal comes only from a choice made by the user, also when the same item is
    // chosen again. Setting the index in Refresh does not send it, so showing the model cannot
    // start another event.
    connect(m_attribute1, &QComboBox::activated, this,
            [this](int item) { Forward([this, item] { m_model.OnAttribute1(item); }); });
    connect(m_attribute2, &QComboBox::activated, this,
            [this](int item) { Forward([this, item] { m_model.OnAttribute2(item); }); });

    auto* fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 2);
    fields->addWidget(m_traitBox, 1, 0, 1, 3);
    fields->addWidget(attributeLabel, 2, 0);
    fields->addWidget(m_attribute1, 2, 1);
    fields->addWidget(m_attribute2, 2, 2);

    auto* subAreaBox = new QGroupBox(QStringLiteral("Sub-Areas"), this);
    auto* subAreaGrid = new QGridLayout(subAreaBox);
    // The fields fill the left column first, then the right. With 16 sub-areas perColumn is 8, so
    // k = 9 gives row 9 % 8 = 1 and column 9 / 8 = 1, the second field of the right column.
    constexpr std::size_t perColumn = CKSAreaModel::kSubAreaCount / 2;
    for (std::size_t k = 0; k < CKSAreaModel::kSubAreaCount; ++k) {
        auto* edit = MakeTextEdit(subAreaBox, kSubAreaIds[k],
                                  QStringLiteral("subArea%1Edit").arg(k + 1));
        // The position in this array ties the field to its model text and to its id in
        // kSubAreaIds, so a new order must be made in all of them. The textEdited signal below
        // comes from typing only, not from texts set by Refresh.
        m_subAreas[k] = edit;
        subAreaGrid->addWidget(edit, static_cast<int>(k % perColumn), static_cast<int>(k / perColumn));
        // A change of a sub-area reads the texts into the screen state, nothing more.
        connect(edit, &QLineEdit::textEdited, this, [this] { ReadFields(); });
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(subAreaBox, 1);

    // Right: the Heka and spell-list box, and the cross-study box.
    auto* hekaBox = new QGroupBox(this);
    auto* hekaColumn = new QVBoxLayout(hekaBox);
    m_hekaGenerating = new QCheckBox(QStringLiteral("Heka-Generating"), hekaBox);
    SetControlId(m_hekaGenerating, kHekaGenerating, QStringLiteral("hekaGeneratingCheck"));
    m_hekaAttribute1 = MakeCombo(hekaBox, kHekaAttribute1, QStringLiteral("hekaAttribute1Combo"),
                                 CKSAreaModel::HekaAttribute1Items());
    m_hekaAttribute2 = MakeCombo(hekaBox, kHekaAttribute2, QStringLiteral("hekaAttribute2Combo"),
                                 CKSAreaModel::HekaAttribute2Items());
    m_spellList = new QCheckBox(QStringLiteral("Spell List"), hekaBox);
    SetControlId(m_spellList, kSpellList, QStringLiteral("spellListCheck"));
    hekaColumn->addWidget(m_hekaGenerating);
    hekaColumn->addWidget(m_hekaAttribute1);
    hekaColumn->addWidget(m_hekaAttribute2);
    hekaColumn->addWidget(m_spellList);
    // The check buttons do not toggle by themselves: the model sets them.
    connect(m_hekaGenerating, &QCheckBox::clicked, this, [this] { Forward([this] { m_model.OnHekaGenerating(); }); });
    connect(m_spellList, &QCheckBox::clicked, this, [this] { Forward([this] { m_model.OnSpellList(); }); });
    connect(m_hekaAttribute1, &QComboBox::activated, this,
            [this](int item) { Forward([this, item] { m_model.OnHekaAttribute1(item); }); });
    connect(m_hekaAttribute2, &QComboBox::activated, this,
            [this](int item) { Forward([this, item] { m_model.OnHekaAttribute2(item); }); });

    auto* crossBox = new QGroupBox(this);
    auto* crossColumn = new QVBoxLayout(crossBox);
    m_crossStudies = new QCheckBox(QStringLiteral("Cross-Studies"), crossBox);
    SetControlId(m_crossStudies, kCrossStudies, QStringLiteral("crossStudiesCheck"));
    m_crossStudyList = new CRowListView(crossBox);
    m_crossStudyList->setSelectionMode(QAbstractItemView::SingleSelection);
    SetControlId(m_crossStudyList, kCrossStudyList, QStringLiteral("crossStudyList"));
    crossColumn->addWidget(m_crossStudies);
    crossColumn->addWidget(m_crossStudyList, 1);
    connect(m_crossStudies, &QCheckBox::clicked, this, [this] { Forward([this] { m_model.OnCrossStudies(); }); });
    // The selection, not the current row: tabbing into the list selects nothing.
    connect(m_crossStudyList, &CRowListView::rowSelectionChanged, this, [this] {
        // The row is read before Forward starts, since the Refresh at its end shows the list again
        // from the model.
        const int row = m_crossStudyList->SelectedRow();
        Forward([this, row] { m_model.OnCrossStudy(row); });
    });

    auto* right = new QVBoxLayout;
    right->addWidget(hekaBox);
    right->addWidget(crossBox, 1);

    // Far right: the buttons.
    auto* next = EventButton(kNext, QStringLiteral("&Next"), QStringLiteral("nextButton"), &CKSAreaModel::OnNext);
    auto* prev = EventButton(kPrev, QStringLiteral("&Prev"), QStringLiteral("prevButton"), &CKSAreaModel::OnPrev);
    auto* addNew =
        EventButton(kAddNew, QStringLiteral("&Add New K/S"), QStringLiteral("addNewButton"), &CKSAreaModel::OnAddNew);
    auto* remove =
        EventButton(kDelete, QStringLiteral("&Delete K/S"), QStringLiteral("deleteButton"), &CKSAreaModel::OnDelete);
    // Save is the one button here that reads the fields first. If ReadFields returns false, OnSave
    // is not called and nothing is refreshed, so what was typed stays in the fields.
    auto* save = ReadingButton(kSave, QStringLiteral("&Save KS"), QStringLiteral("saveButton"), &CKSAreaModel::OnSave);
    auto* mainMenu =
        EventButton(kMainMenu, QStringLiteral("Main Menu"), QStringLiteral("mainMenuButton"), &CKSAreaModel::OnMainMenu);
    // Enter pressed in a text field clicks the default button, so it leads to the main menu event
    // and not to a save.
    mainMenu->setDefault(true);
    auto* buttons = ButtonColumn({next, prev, addNew, remove, save}, mainMenu);

    auto* outer = new QHBoxLayout(this);
    // The width beside the buttons is shared 3 to 2, as far as the minimum sizes allow: 1000
    // pixels become about 600 for the left side and 400 for the right.
    outer->addLayout(left, 3);
    outer->addLayout(right, 2);
    outer->addLayout(buttons);
}

// One exchange object carries the whole pass, so the result covers the name and all the sub-areas
// together. The edit handler of the sub-areas ignores the result; the save button depends on it.
bool CKSAreaDlg::ReadFields() {
    CDataExchange dx(m_prompter);
    dx.Text(m_name, m_model.Text(0), CKSAreaModel::kTextLimit);
    for (std::size_t k = 0; k < CKSAreaModel::kSubAreaCount; ++k)
        dx.Text(m_subAreas[k], m_model.Text(1 + k), CKSAreaModel::kTextLimit);
    return dx.Ok();
}

void CKSAreaDlg::Refresh() {
    // Texts go back into the fields only when the model shows them, so that
    // typing is not undone by an unrelated event.
    if (!m_refreshed || m_textsShown != m_model.TextsShown()) {
        ShowText(m_name, m_model.Text(0));
        for (std::size_t k = 0; k < CKSAreaModel::kSubAreaCount; ++k)
            ShowText(m_subAreas[k], m_model.Text(1 + k));
        // Keeps the model's count for the next comparison. If 3 was kept and the model now says 4,
        // the texts are written and 4 is kept; an event that leaves it at 4 does not touch them.
        m_textsShown = m_model.TextsShown();
    }

    // A click has already flipped the box when the event runs, so this also takes the flip back
    // when the model did not accept it.
    ShowChecked(m_spellList, m_model.SpellListChecked());
    ShowChecked(m_hekaGenerating, m_model.HekaGeneratingChecked());
    ShowChecked(m_crossStudies, m_model.CrossStudiesChecked());

    {
        m_traitBox->Show(m_model.Trait());
    }

    ShowIndex(m_attribute1, m_model.Attribute1());
    ShowIndex(m_attribute2, m_model.Attribute2());
    ShowIndex(m_hekaAttribute1, m_model.HekaAttribute1());
    ShowIndex(m_hekaAttribute2, m_model.HekaAttribute2());
    // Whether a box can be used is asked again after each event, so an event that changes this
    // needs no widget code of its own.
    m_hekaAttribute1->setEnabled(m_model.HekaAttribute1Enabled());
    m_hekaAttribute2->setEnabled(m_model.HekaAttribute2Enabled());

    m_crossStudyList->Show(m_model.CrossStudyRows(), m_model.CrossStudyRow());
    m_crossStudyList->setEnabled(m_model.CrossStudyListEnabled());

    // Done after the texts and the enabled states are set, so the focus arrives in a name field
    // that already shows its current text.
    if (m_model.TakeNameFocusRequest())
        m_name->setFocus(Qt::OtherFocusReason);
    // The first Refresh has to write the texts even if the model's count equals the 0 that
    // m_textsShown starts with; from here on the count alone decides.
    m_refreshed = true;
}

} // namespace vantarrows
