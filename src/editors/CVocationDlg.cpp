/*
 * Builds the vocation screen and keeps its widgets and CVocationModel in step. Trait, race and
 * Boating write straight to the model's members, while list choices and slot removals go through
 * Forward. ReadFields takes in the typed text and numbers; Refresh draws the model's state, but
 * after the first time only when its Shown value has changed. Slots and Steeps are parallel arrays
 * sharing an index, which also gives their control ids and grid places. Build must finish before
 * Open, because reading and refreshing use the widgets it creates.
 */
#include "editors/CVocationDlg.h"

#include "screens/CGenerationContext.h"
#include "ui/CDataExchange.h"
#include "ui/CRowListView.h"
#include "ui/CRowChoice.h"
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
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vantarrows {

namespace {

// With 40 slots this is 20. The count has to be even: a 41st slot would start a third pair of
// columns.
constexpr int kSlotsPerColumn = static_cast<int>(CVocationModel::kSlotCount / 2);

// chars only sizes the field, with three characters to spare; it does not limit what can be typed.
// Numbers are parsed later, when ReadFields passes the field to CDataExchange.
QLineEdit* MakeNumberEdit(QWidget* parent, int id, const QString& name, int chars) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new CLatin1Validator(edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * (chars + 3));
    SetControlId(edit, id, name);
    return edit;
}

// A list box one line high that holds at most one name.
QListWidget* MakeSlot(QWidget* parent, int id, const QString& name) {
    auto* slot = new QListWidget(parent);
    slot->setSelectionMode(QAbstractItemView::NoSelection);
    slot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slot->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // As high as the Steep field beside it, the name centred in it as the Steep is.
    const int line = slot->fontMetrics().height() + 4 + 2 * slot->frameWidth();
    // The temporary line edit exists only to be measured. It is destroyed at the end of this
    // statement, which also takes it off the parent's list of children.
    slot->setFixedHeight(std::max(line, QLineEdit(parent).sizeHint().height()));
    slot->setMinimumWidth(slot->fontMetrics().averageCharWidth() * 20);
    SetControlId(slot, id, name);
    return slot;
}

} // namespace

CVocationDlg::CVocationDlg(CGenerationContext& context, QWidget* parent)
    : CEditorDlg(context, QStringLiteral("CVocationDlg"), QStringLiteral("Vantarrows: Vocations"), parent) {
    Build();
    Open();
}

CVocationDlg::~CVocationDlg() = default;

void CVocationDlg::Build() {
    // Left, top to bottom: the name, the trait, the SEC fields, the race and
    // Boating, and the list of all K/S areas with the buttons beside it.
    m_name = new QLineEdit(this);
    m_name->setMaxLength(CVocationModel::kNameLimit);
    m_name->setValidator(new CLatin1Validator(m_name));
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 26);
    SetControlId(m_name, kNameEdit, QStringLiteral("nameEdit"));
    auto* nameLabel = new QLabel(QStringLiteral("Vocation"), this);
    nameLabel->setBuddy(m_name);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);

    m_traitBox = new CTraitBox(this);
    // The trait is screen state only: a save takes it.
    connect(m_traitBox, &CTraitBox::traitChosen, this, [this](int trait) { m_model.m_trait = trait; });

    auto* secBox = new QGroupBox(QStringLiteral("SEC"), this);
    auto* secRow = new QHBoxLayout(secBox);
    m_secMin = MakeNumberEdit(secBox, kSecMinEdit, QStringLiteral("secMinEdit"), 2);
    m_secMax = MakeNumberEdit(secBox, kSecMaxEdit, QStringLiteral("secMaxEdit"), 2);
    m_secStart = MakeNumberEdit(secBox, kSecStartEdit, QStringLiteral("secStartEdit"), 2);
    const std::pair<const char*, QLineEdit*> secFields[] = {
        {"Min", m_secMin}, {"Max", m_secMax}, {"Start", m_secStart}};
    for (const auto& [label, edit] : secFields) {
        auto* text = new QLabel(QString::fromLatin1(label), secBox);
        text->setBuddy(edit);
        secRow->addWidget(text);
        secRow->addWidget(edit);
    }
    secRow->addStretch();

    m_race = new QComboBox(this);
    m_race->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_race->setMinimumContentsLength(12);
    m_race->setToolTip(QStringLiteral("Race"));
    SetControlId(m_race, kRaceCombo, QStringLiteral("raceCombo"));
    // activated reports the user's own choices only, so filling the box or setting its row in
    // Refresh does not write m_raceRow.
    connect(m_race, &QComboBox::activated, this, [this](int row) { m_model.m_raceRow = row; });
    m_boating = new QCheckBox(QStringLiteral("Boating"), this);
    SetControlId(m_boating, kBoatingCheck, QStringLiteral("boatingCheck"));
    // Unlike activated, toggled also fires when code calls setChecked, so Refresh has to block
    // this box's signals while it draws.
    connect(m_boating, &QCheckBox::toggled, this, [this](bool on) { m_model.m_boating = on; });
    auto* raceRow = new QHBoxLayout;
    raceRow->addWidget(m_race, 1);
    raceRow->addWidget(m_boating);

    m_ksList = new CRowListView(this);
    m_ksList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ksList->setMinimumWidth(m_ksList->fontMetrics().averageCharWidth() * 26);
    SetControlId(m_ksList, kKSAreaList, QStringLiteral("ksAreaList"));
    // A double-click (or Enter, or Space) on an area puts it into the first free slot.
    CRowChoice::Connect(m_ksList, [this](int row) {
        Forward([this, row] { m_model.OnAddKSArea(static_cast<std::size_t>(row), Reader()); });
    });

    auto* next = EventButton(kNext, QStringLiteral("&Next"), QStringLiteral("nextButton"), &CVocationModel::OnNext);
    auto* prev = EventButton(kPrev, QStringLiteral("&Prev"), QStringLiteral("prevButton"), &CVocationModel::OnPrev);
    auto* add = EventButton(kNew, QStringLiteral("N&ew"), QStringLiteral("newButton"), &CVocationModel::OnNew);
    auto* remove =
        EventButton(kDelete, QStringLiteral("&Delete"), QStringLiteral("deleteButton"), &CVocationModel::OnDelete);
    auto* save = EventButton(kSave, QStringLiteral("&Save"), QStringLiteral("saveButton"), &CVocationModel::OnSave);
    auto* mainMenu = EventButton(kMainMenu, QStringLiteral("Main Menu"), QStringLiteral("mainMenuButton"),
                                 &CVocationModel::OnMainMenu);
    mainMenu->setDefault(true);
    auto* buttons = ButtonColumn({next, prev, add, remove, save}, mainMenu);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_ksList, 1);
    listRow->addLayout(buttons);

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(m_traitBox);
    left->addWidget(secBox);
    left->addLayout(raceRow);
    left->addLayout(listRow, 1);

    // Right: the 40 slots in two columns of 20, each with its Steep.
    auto* slotBox = new QGroupBox(QStringLiteral("Vocation KS Areas"), this);
    auto* slotGrid = new QGridLayout(slotBox);
    slotGrid->setVerticalSpacing(2);
    for (std::size_t k = 0; k < CVocationModel::kSlotCount; ++k) {
        const int id = static_cast<int>(k);
        // Ids run in step with k: slot 25 is 279 + 25 = 304 and its Steep 321 + 25 = 346. Forty
        // slots take 279 to 318 and 321 to 360; two more would bring a Steep onto kBoatingCheck at
        // 362.
        QListWidget* slot =
            MakeSlot(slotBox, kFirstSlot + id, QStringLiteral("slot%1List").arg(id + 1));
        QLineEdit* steep =
            MakeNumberEdit(slotBox, kFirstSteep + id, QStringLiteral("steep%1Edit").arg(id + 1), 4);
        m_slots[k] = slot;
        m_steep[k] = steep;
        // Each column of slots takes two grid columns, name and Steep. Slot 25 lands in row 25 %
        // 20 = 5, with its name in grid column 2 * (25 / 20) = 2 and its Steep in column 3.
        const int row = id % kSlotsPerColumn;
        const int column = 2 * (id / kSlotsPerColumn);
        slotGrid->addWidget(slot, row, column);
        slotGrid->addWidget(steep, row, column + 1);
        // A double-click (or Enter, or Space) on a slot empties it and moves the ones below up.
        CRowChoice::Connect(slot, [this, k](int) { Forward([this, k] { m_model.OnRemoveSlot(k, Reader()); }); });
        // The list box reports a double-click even where it holds no name:
        // that is caught on its viewport, the name itself as a chosen row.
        slot->viewport()->installEventFilter(this);
    }
    // Spare width goes to the two name columns; the Steep columns have no stretch.
    slotGrid->setColumnStretch(0, 1);
    slotGrid->setColumnStretch(2, 1);

    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left, 2);
    outer->addWidget(slotBox, 3);
}

bool CVocationDlg::ReadFields() {
    CDataExchange dx(m_model.Prompter());
    dx.Text(m_name, m_model.m_name, CVocationModel::kNameLimit);
    // Each range is taken only once the fields before it are read.
    const auto min = CVocationModel::SecMinBounds();
    dx.Int(m_secMin, m_model.m_secMin, min.min, min.max);
    const auto max = m_model.SecMaxBounds();
    dx.Int(m_secMax, m_model.m_secMax, max.min, max.max);
    const auto start = m_model.SecStartBounds();
    dx.Int(m_secStart, m_model.m_secStart, start.min, start.max);
    // Steeps are read for all slots, also those without a name, and unlike the SEC fields no range
    // is passed for them.
    for (std::size_t k = 0; k < CVocationModel::kSlotCount; ++k)
        dx.Int(m_steep[k], m_model.m_steep[k]);
    return dx.Ok();
}

// Finds the slot whose viewport got the double-click and removes it if the click hit no item. The
// result is the base class's, not a plain true, so the list box still gets its event unless the
// base stops it.
bool CVocationDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t k = 0; k < CVocationModel::kSlotCount; ++k) {
            QListWidget* slot = m_slots[k];
            // Entries can be null here: Build installs the filters inside its loop, while the
            // later slots are still to be made.
            if (slot == nullptr || watched != slot->viewport())
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A double-click on a name already arrives through CRowChoice. Without the itemAt test
            // it would remove twice, and the second removal would hit the entry that had just
            // moved up. The position is relative to the viewport, as itemAt expects.
            if (mouse->button() == Qt::LeftButton &&
                slot->itemAt(mouse->position().toPoint()) == nullptr)
                Forward([this, k] { m_model.OnRemoveSlot(k, Reader()); });
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Draws in three steps: the lists that are filled once, the fields if the model's state is to be
// shown again, and then the focus.
void CVocationDlg::Refresh() {
    // The areas and races are loaded on the first call only; later refreshes just move the current
    // race row.
    if (!m_refreshed) {
        m_ksList->Show(m_model.KSRows(), -1);
        // The first item added to an empty box becomes current. The blocker keeps that from being
        // signalled, and the drawing below, which always runs on this first call, sets the model's
        // row.
        const QSignalBlocker blockRace(m_race);
        QStringList races;
        for (const auto& row : m_model.RaceRows().Rows())
            races.append(FromLatin1(row.text));
        m_race->addItems(races);
    }

    // The fields go back to the model's state only when the model shows it,
    // so that typing is not undone by an event that shows nothing.
    if (!m_refreshed || m_shown != m_model.Shown()) {
        ShowText(m_name, FromLatin1(m_model.m_name));
        ShowText(m_secMin, QString::number(m_model.m_secMin));
        ShowText(m_secMax, QString::number(m_model.m_secMax));
        ShowText(m_secStart, QString::number(m_model.m_secStart));
        {
            const QSignalBlocker block(m_race);
            m_race->setCurrentIndex(m_model.m_raceRow);
        }
        {
            const QSignalBlocker block(m_boating);
            m_boating->setChecked(m_model.m_boating);
        }
        // The clamp applies to the value handed to the box and does not itself alter m_trait: 5
        // goes in as 2, and -1 as 0.
        m_traitBox->Show(std::clamp(m_model.m_trait, 0, 2));
        for (std::size_t k = 0; k < CVocationModel::kSlotCount; ++k) {
            QListWidget* slot = m_slots[k];
            const QString name = FromLatin1(m_model.m_slots[k]);
            // An empty name matches an empty list, any other name a list holding just that item. A
            // slot that already matches keeps its item instead of having it deleted and made anew.
            const bool same = name.isEmpty() ? slot->count() == 0
                                             : slot->count() == 1 && slot->item(0)->text() == name;
            if (!same) {
                slot->clear();
                if (!name.isEmpty()) {
                    // Passing the slot as parent appends the item and makes the list its owner, so
                    // the next clear() deletes it.
                    auto* item = new QListWidgetItem(name, slot);
                    // The row takes the full height inside the frame, so the single name fills the
                    // box.
                    item->setSizeHint(QSize(slot->fontMetrics().horizontalAdvance(name) + 8,
                                            slot->height() - 2 * slot->frameWidth()));
                }
            }
            ShowText(m_steep[k], QString::number(m_model.m_steep[k]));
        }
        m_shown = m_model.Shown();
    }

    // This stands outside the Shown test, so a focus request is carried out even when no field was
    // redrawn.
    switch (m_model.TakeFocusRequest()) {
    case CVocationModel::EFocus::Name:
        m_name->setFocus(Qt::OtherFocusReason);
        break;
    case CVocationModel::EFocus::Race:
        m_race->setFocus(Qt::OtherFocusReason);
        break;
    case CVocationModel::EFocus::None:
        break;
    }
    // Set last, because both first-time tests above depend on it.
    m_refreshed = true;
}

} // namespace vantarrows
