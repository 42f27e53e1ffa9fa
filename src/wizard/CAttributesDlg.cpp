/*
 * Builds the attribute screen in code and passes the player's actions to a CAttributesModel, its
 * own or the caller's. Both constructors end in Build, which makes and connects the controls and
 * fills them with a first Refresh. Later events run through Forward, which is given the call on
 * the model, often with ReadFields as a callback for the typed values, and adds Refresh to redraw
 * from the model. m_keepFocusedText carries a failed read over to the next Refresh. The sex goes
 * another way, straight into the model.
 */
#include "wizard/CAttributesDlg.h"

#include "core/Vocabulary.h"
#include "screens/CAttributesModel.h"
#include "ui/CButtonRow.h"
#include "ui/CDataExchange.h"
#include "ui/CFocusLineEdit.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/CRowListView.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "ui/Widgets.h"
#include "wizard/AttributeLayout.h"
#include "wizard/ScreenSignals.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantarrows {

namespace {

// The position in kButtons is the value index, shared with kValueNames, AttributeFieldId and the
// first 18 entries of m_shown. The ids can't be worked out from it: index 0 has 101, index 1 has
// 378, index 2 has 103.
struct CAttributeButton {
    int id;
    const char* label;
};

// Value-index order. The Psychic attributes keep their old "SR" labels.
constexpr std::array<CAttributeButton, 18> kButtons = {{
    {101, "MMCap"},
    {378, "MMPow"},
    {103, "MMSpd"},
    {104, "MRCap"},
    {105, "MRPow"},
    {106, "MRSpd"},
    {107, "PMCap"},
    {108, "PMPow"},
    {109, "PMSpd"},
    {110, "PNCap"},
    {111, "PNPow"},
    {112, "PNSpd"},
    {113, "SMCap"},
    {114, "SMPow"},
    {115, "SMSpd"},
    {116, "SRCap"},
    {117, "SRPow"},
    {118, "SRSpd"},
}};

QLabel* NumberLabel(QWidget* parent, int id, const QString& name) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    SetControlId(label, id, name);
    return label;
}

} // namespace

// The caller keeps the model, which must outlive the dialog.
CAttributesDlg::CAttributesDlg(CAttributesModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    Build();
}

// Members are initialized in the order the class declares them, so m_ownedModel has to stay above
// m_model there: the reference is bound to what the pointer already holds. The model passed in
// must not be null.
CAttributesDlg::CAttributesDlg(std::unique_ptr<CAttributesModel> model, CScreenRunner& /*runner*/,
                               QWidget* parent)
    : QDialog(parent), m_ownedModel(std::move(model)), m_model(*m_ownedModel) {
    Build();
}

// Defined here because unique_ptr needs the complete CAttributesModel to delete it. An owned model
// is destroyed before the base class deletes the controls, so a control still connected could send
// a focusLost to a model that no longer exists.
CAttributesDlg::~CAttributesDlg() {
    DisconnectChildren(this);
}

void CAttributesDlg::Build() {
    setWindowTitle(QStringLiteral("Vantarrows: Character Generation"));
    setObjectName(QStringLiteral("CAttributesDlg"));
    // Once it has started the chain, the screen stays hidden until it closes.
    setProperty(kStayHiddenProperty, true);

    m_vocationList = new CRowListView(this);
    m_vocationList->setSelectionMode(QAbstractItemView::SingleSelection);
    SetControlId(m_vocationList, 369, QStringLiteral("vocationList"));

    auto* secBox = new QGroupBox(this);
    auto* secRow = new QHBoxLayout(secBox);
    // No default button: Enter is the screen's OK (see keyPressEvent).
    auto* secButton = MakeButton(secBox, 364, QStringLiteral("SEC"), QStringLiteral("secButton"));
    m_secEdit = new CFocusLineEdit(secBox);
    SetControlId(m_secEdit, 365, QStringLiteral("secEdit"));
    secRow->addWidget(secButton);
    secRow->addWidget(m_secEdit);

    auto* sexBox = new QGroupBox(QStringLiteral("Sex"), this);
    auto* sexRow = new QHBoxLayout(sexBox);
    m_male = new QRadioButton(QStringLiteral("Male"), sexBox);
    SetControlId(m_male, 367, QStringLiteral("maleRadioButton"));
    m_female = new QRadioButton(QStringLiteral("Female"), sexBox);
    SetControlId(m_female, 368, QStringLiteral("femaleRadioButton"));
    sexRow->addWidget(m_male);
    sexRow->addWidget(m_female);

    auto* left = new QVBoxLayout;
    left->addWidget(m_vocationList, 1);
    left->addWidget(secBox);
    left->addWidget(sexBox);

    // Every row of the three boxes is as high as a button, every number as
    // high as a field, whatever the font.
    const int fieldHeight = CFocusLineEdit(this).sizeHint().height();
    // The widgets measured are temporaries with this dialog as parent, which gives them its font;
    // each is destroyed at the end of its statement.
    const int rowHeight = std::max(fieldHeight, QPushButton(QStringLiteral("MMCap"), this).sizeHint().height());
    auto* columns = new QHBoxLayout;
    for (const CTraitBoxLayout& trait : kTraitBoxLayouts) {
        auto* box = new QGroupBox(QString::fromLatin1(trait.title), this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        // Stores the label under its slot for Refresh, which finds the value at the same slot of
        // m_shown. Only the second addWidget moves row on, so the text and the number share a row.
        const auto addNumber = [&](const CShownNumber& n) {
            grid->addWidget(new QLabel(QString::fromLatin1(n.label), box), row, 0);
            QLabel* number = NumberLabel(box, n.id, QStringLiteral("value%1Label").arg(n.id));
            number->setFixedHeight(fieldHeight);
            m_numbers[static_cast<std::size_t>(n.slot)] = number;
            grid->addWidget(number, row++, 1);
        };
        for (int h = 0; h < trait.headCount; ++h)
            addNumber(trait.head[static_cast<std::size_t>(h)]);
        row = kHeadRows;
        for (std::size_t p = 0; p < 2; ++p) {
            addNumber(trait.pairs[p]);
            for (int k = 0; k < 3; ++k) {
                // For the second Spiritual pair, pairIndex 5, the indices run from 15 to 17; index
                // 15 gets button 116, labelled SRCap, and field 120.
                const int index = 3 * trait.pairIndex[p] + k;
                const CAttributeButton& b = kButtons[static_cast<std::size_t>(index)];
                // The object names are cut from the first five characters of the value's name, not
                // from the label, so each of the 18 names must have at least five.
                auto* button = MakeButton(
                    box, b.id, QString::fromLatin1(b.label),
                    QString::fromLatin1(kValueNames[static_cast<std::size_t>(index)].data(), 5) +
                        QStringLiteral("Button"));
                auto* field = new CFocusLineEdit(box);
                SetControlId(
                    field, AttributeFieldId(index),
                    QString::fromLatin1(kValueNames[static_cast<std::size_t>(index)].data(), 5) +
                        QStringLiteral("Edit"));
                m_fields[static_cast<std::size_t>(index)] = field;
                grid->addWidget(button, row, 0);
                grid->addWidget(field, row++, 1);
                // The index is captured by value, since the loop variable is gone by the time of a
                // click.
                connect(button, &QPushButton::clicked, this, [this, index] {
                    Forward([this, index] { m_model.OnAttributeButton(index); });
                });
                connect(field, &CFocusLineEdit::focusLost, this, [this, index] {
                    Forward([this, index] {
                        m_model.OnAttributeLostFocus(index, [this] { return ReadFields(); });
                    });
                });
            }
        }
        EvenTraitRows(grid, trait.headCount, rowHeight);
        columns->addWidget(box);
    }

    auto* bottom = new QGridLayout;
    m_vocationName = new QLabel(this);
    SetControlId(m_vocationName, 388, QStringLiteral("vocationLabel"));
    m_traitWord = new QLabel(this);
    SetControlId(m_traitWord, 389, QStringLiteral("traitLabel"));
    m_total = NumberLabel(this, 387, QStringLiteral("totalLabel"));
    bottom->addWidget(new QLabel(QStringLiteral("Vocation   :"), this), 0, 0);
    bottom->addWidget(m_vocationName, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Vocational Trait  :"), this), 1, 0);
    bottom->addWidget(m_traitWord, 1, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Total  :"), this), 0, 2);
    bottom->addWidget(m_total, 0, 3);
    bottom->setColumnStretch(1, 1);

    CButtonRow buttons(this);
    auto* reRoll = buttons.Add(366, QStringLiteral("&Re-Roll"), QStringLiteral("reRollButton"));
    auto* continueButton =
        buttons.Add(386, QStringLiteral("&Continue"), QStringLiteral("continueButton"));
    auto* cancel = buttons.AddCancel();

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(columns, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(bottom);
    outer->addLayout(buttons.Layout());

    connect(secButton, &QPushButton::clicked, this,
            [this] { Forward([this] { m_model.OnSecButton(); }); });
    connect(m_secEdit, &CFocusLineEdit::focusLost, this, [this] {
        Forward([this] { m_model.OnSecLostFocus([this] { return ReadFields(); }); });
    });
    connect(reRoll, &QPushButton::clicked, this,
            [this] { Forward([this] { m_model.OnReRoll(); }); });
    connect(continueButton, &QPushButton::clicked, this,
            [this] { Forward([this] { m_model.OnContinue([this] { return ReadFields(); }); }); });
    connect(cancel, &QPushButton::clicked, this, &CAttributesDlg::reject);
    // Serves both list connections below. The row is read from the list when the signal comes,
    // which is why the number CRowChoice passes is ignored.
    const auto selected = [this] {
        // A list that lost its selection (Ctrl+click) chose nothing.
        const int row = m_vocationList->SelectedRow();
        if (row < 0)
            return;
        Forward([this, row] { m_model.OnVocationSelected(row, [this] { return ReadFields(); }); });
    };
    connect(m_vocationList, &CRowListView::rowSelectionChanged, this, selected);
    CRowChoice::Connect(m_vocationList, [selected](int) { selected(); });
    // Radio buttons with the same parent exclude each other, so the state of Male tells both. The
    // choice is only stored, with no redraw, and so doesn't go through Forward.
    connect(m_male, &QRadioButton::toggled, this, [this](bool on) { m_model.m_male = on; });

    Refresh();
}

// A prompt opened during a read takes the focus from a field, whose focusLost can then arrive here
// in the middle of the first event. All events of the screen share m_busy for that reason.
template <typename Event> void CAttributesDlg::Forward(Event&& event) {
    ForwardEvent(*this, m_model, m_busy, event, [this] { Refresh(); });
}

// Reads the SEC, the vocation and then the attributes, and stops at the first that fails. Values
// stored before the failure stay in the model, as nothing is rolled back here.
bool CAttributesDlg::ReadFields() {
    CDataExchange exchange(m_model.Prompter());
    exchange.Int(m_secEdit, m_model.m_sec, CAttributesModel::kSecMin, CAttributesModel::kSecMax);
    if (exchange) {
        // A row deselected with Ctrl+click can still be the current one, so the selection is
        // tested as well; with no row selected the vocation becomes the empty string.
        const QModelIndex current = m_vocationList->currentIndex();
        m_model.m_selectedVocation = current.isValid() && m_vocationList->selectionModel()->isSelected(current)
                                         ? ToLatin1(current.data().toString())
                                         : std::string();
    }
    // Each pair's Cap, then its Pow and Spd under the Cap just read. A value
    // out of bounds is taken all the same: it stays in the character, and on
    // the screen, until it is corrected, and Continue refuses it until then.
    for (int i = 0; i < 18 && exchange; ++i)
        exchange.IntKept(m_fields[static_cast<std::size_t>(i)],
                     m_model.m_shown[static_cast<std::size_t>(i)], CAttributesModel::kAttributeMin,
                     m_model.AttributeMax(i));
    // The field that failed keeps what was typed, for the player to correct.
    m_keepFocusedText = !exchange.Ok();
    return exchange.Ok();
}

void CAttributesDlg::Refresh() {
    if (m_model.Ended())
        return;
    // The field to spare is found by its focus, so this relies on the failed field having the
    // focus at this point. Without a failed read keep is null and all fields are rewritten.
    const QWidget* keep = m_keepFocusedText ? QApplication::focusWidget() : nullptr;
    m_keepFocusedText = false;
    m_vocationList->Show(m_model.m_vocations, m_model.m_selectedRow);
    if (m_secEdit != keep)
        m_secEdit->setText(QString::number(m_model.m_sec));
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] != keep)
            m_fields[i]->setText(QString::number(m_model.m_shown[i]));
    // The attributes stand in edit fields on this screen and put no label into m_numbers, hence
    // the null test.
    for (std::size_t slot = 0; slot < m_numbers.size(); ++slot)
        if (m_numbers[slot])
            m_numbers[slot]->setText(QString::number(m_model.m_shown[slot]));
    m_total->setText(QString::number(m_model.Total()));
    m_vocationName->setText(FromLatin1(m_model.m_vocationName));
    m_traitWord->setText(FromLatin1(m_model.m_traitWord));
    // Checking Female unchecks Male, which would emit toggled too, so blocking Male covers both
    // cases. The wanted button is checked, rather than the other unchecked, because an exclusive
    // radio button can't be switched off by itself.
    const QSignalBlocker male(m_male);
    (m_model.m_male ? m_male : m_female)->setChecked(true);
}

void CAttributesDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is the screen's OK: the fields are read and, when they pass,
        // the screen closes without generating.
        Forward([this] { m_model.OnOk([this] { return ReadFields(); }); });
        // The base class mustn't see Enter as well, since QDialog would look for a default button
        // to click.
        return;
    }
    // QDialog turns Escape into a call of reject, the same way out as the Cancel button.
    QDialog::keyPressEvent(event);
}

void CAttributesDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
