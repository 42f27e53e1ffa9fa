/*
 * Builds the spell list screen and moves its state between the widgets and CSpellListModel. A
 * chosen level is forwarded to the model, ReadFields copies the edits into the model's slots, and
 * Refresh copies the model's state back. Texts are rewritten only when the model's TextsShown
 * value differs from the one last drawn. Build has to run before Open, because ReadFields and
 * Refresh dereference the widgets it creates.
 */
#include "editors/CSpellListDlg.h"

#include "screens/CGenerationContext.h"
#include "ui/CDataExchange.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace vantarrows {

CSpellListDlg::CSpellListDlg(CGenerationContext& context, QWidget* parent)
    : CEditorDlg(context, QStringLiteral("CSpellListDlg"), QStringLiteral("Vantarrows: Spell Lists"), parent),
      m_prompter(context.prompter) {
    Build();
    Open();
}

CSpellListDlg::~CSpellListDlg() = default;

void CSpellListDlg::Build() {
    auto* listBox = new QGroupBox(QStringLiteral("Spell List"), this);
    m_listName = new QLabel(listBox);
    m_listName->setTextFormat(Qt::PlainText);
    m_listName->setMinimumWidth(m_listName->fontMetrics().averageCharWidth() * 30);
    SetControlId(m_listName, kListName, QStringLiteral("listNameLabel"));
    m_level = new QComboBox(listBox);
    for (const auto& item : CSpellListModel::LevelItems())
        m_level->addItem(FromLatin1(item));
    // Adding items to an empty combo box makes the first one current, so the choice is cleared
    // here; Refresh then sets the index the model gives.
    m_level->setCurrentIndex(-1);
    SetControlId(m_level, kLevel, QStringLiteral("levelCombo"));
    auto* levelLabel = new QLabel(QStringLiteral("Level"), listBox);
    levelLabel->setBuddy(m_level);
    // activated fires for a user's choice only, not for setCurrentIndex, so Refresh does not come
    // back through here.
    connect(m_level, &QComboBox::activated, this,
            [this](int level) { Forward([this, level] { m_model.OnLevel(level); }); });

    auto* listGrid = new QGridLayout(listBox);
    listGrid->addWidget(m_listName, 0, 0, 1, 2);
    listGrid->addWidget(levelLabel, 1, 0);
    listGrid->addWidget(m_level, 1, 1);
    listGrid->setColumnStretch(1, 1);

    auto* next = EventButton(kNext, QStringLiteral("&Next"), QStringLiteral("nextButton"), &CSpellListModel::OnNext);
    auto* prev = EventButton(kPrev, QStringLiteral("&Prev"), QStringLiteral("prevButton"), &CSpellListModel::OnPrev);
    auto* save = ReadingButton(kSave, QStringLiteral("&Save"), QStringLiteral("saveButton"), &CSpellListModel::OnSave);
    auto* mainMenu = ReadingButton(kMainMenu, QStringLiteral("Main Menu"), QStringLiteral("mainMenuButton"),
                                   &CSpellListModel::OnMainMenu);
    mainMenu->setDefault(true);

    auto* buttons = new QGridLayout;
    buttons->addWidget(next, 0, 0);
    buttons->addWidget(prev, 1, 0);
    buttons->addWidget(save, 0, 1);
    buttons->addWidget(mainMenu, 1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(listBox, 1);
    top->addLayout(buttons);

    auto* spellBox = new QGroupBox(this);
    auto* spellGrid = new QGridLayout(spellBox);
    constexpr std::size_t perColumn = 7;
    for (std::size_t slot = 0; slot < CSpellListModel::kSlotCount; ++slot) {
        auto* edit = new QLineEdit(spellBox);
        edit->setMaxLength(CSpellListModel::kTextLimit);
        edit->setValidator(new CLatin1Validator(edit));
        // Wide enough for a whole name of the longest the field takes.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * CSpellListModel::kTextLimit +
                              2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        SetControlId(edit, kSpellIds[slot], QStringLiteral("spell%1Edit").arg(slot + 1));
        // Slots fill a column before starting the next: slot 9 goes to row 9 % 7 = 2 of column 9 /
        // 7 = 1.
        spellGrid->addWidget(edit, static_cast<int>(slot % perColumn), static_cast<int>(slot / perColumn));
        m_spells[slot] = edit;
    }

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(spellBox, 1);
}

// The loop has no early exit: each slot goes through the same exchange, whose one result is asked
// for at the end.
bool CSpellListDlg::ReadFields() {
    CDataExchange dx(m_prompter);
    for (std::size_t slot = 0; slot < CSpellListModel::kSlotCount; ++slot)
        dx.Text(m_spells[slot], m_model.Text(slot), CSpellListModel::kTextLimit);
    return dx.Ok();
}

void CSpellListDlg::Refresh() {
    // m_refreshed forces the first fill, since m_textsShown starts at 0 and could already equal
    // the model's value. While the two are equal, text typed but not yet read is left alone.
    if (!m_refreshed || m_textsShown != m_model.TextsShown()) {
        m_listName->setText(FromLatin1(m_model.ListName()));
        for (std::size_t slot = 0; slot < CSpellListModel::kSlotCount; ++slot) {
            const QString shown = FromLatin1(m_model.Text(slot));
            // setText moves the cursor to the end and drops the undo history, so a field that is
            // already right is skipped.
            if (m_spells[slot]->text() != shown)
                m_spells[slot]->setText(shown);
        }
        m_textsShown = m_model.TextsShown();
    }
    // The level is compared on every refresh, apart from the texts, so a choice the model did not
    // take is put back.
    if (m_level->currentIndex() != m_model.Level()) {
        const QSignalBlocker block(m_level);
        m_level->setCurrentIndex(m_model.Level());
    }
    m_refreshed = true;
}

} // namespace vantarrows
