/*
 * Builds the race table screen and moves data between its widgets and the model. List choices,
 * buttons and option boxes run model events through Forward, and the Refresh that follows shows
 * the outcome. Name and ages are typed freely and reach the model only through ReadFields, which
 * is handed to events as a reader. Age fields lie in pairs, from at an even index and to at the
 * odd one after it, and layout, ids and model all rely on that order.
 */
#include "editors/CRaceDlg.h"

#include "screens/CGenerationContext.h"
#include "ui/CDataExchange.h"
#include "ui/CRowListView.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "ui/Widgets.h"

#include <QCheckBox>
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

// Rows "1." to "6." stand in the first column, "7." to "13." in the second.
constexpr int kFirstColumnRows = 6;

} // namespace

CRaceDlg::CRaceDlg(CGenerationContext& context, QWidget* parent)
    : CEditorDlg(context, QStringLiteral("CRaceDlg"), QStringLiteral("Miscellaneous Tables"), parent) {
    // The widgets must exist before Open, which loads the first record and shows it through
    // Refresh.
    Build();
    Open();
}

CRaceDlg::~CRaceDlg() = default;

void CRaceDlg::Build() {
    auto* raceBox = new QGroupBox(QStringLiteral("Race/Ages"), this);

    m_list = new CRowListView(raceBox);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumWidth(m_list->fontMetrics().averageCharWidth() * 24);
    SetControlId(m_list, kRaceList, QStringLiteral("raceList"));
    // The selection, not the current row: tabbing into the list selects nothing.
    connect(m_list, &CRowListView::rowSelectionChanged, this, [this] {
        const int selected = m_list->SelectedRow();
        // No selection gives a negative row. It must stop here, since the cast to an unsigned type
        // would turn it into a huge index.
        if (selected < 0)
            return;
        const auto row = static_cast<std::size_t>(selected);
        Forward([this, row] { m_model.OnSelect(row); });
    });

    m_name = new QLineEdit(raceBox);
    m_name->setMaxLength(CRaceModel::kNameLimit);
    m_name->setValidator(new CLatin1Validator(m_name));
    SetControlId(m_name, kNameEdit, QStringLiteral("nameEdit"));

    auto* ages = new QGridLayout;
    ages->setHorizontalSpacing(6);
    const int ageChars = m_name->fontMetrics().averageCharWidth() * 7;
    for (std::size_t i = 0; i < CRaceModel::kAgeCount; ++i) {
        auto* edit = new QLineEdit(raceBox);
        edit->setValidator(new CLatin1Validator(edit));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(ageChars);
        // Two fields share a bracket number. For i = 5 this is 5 / 2 + 1 = 3, and the odd index
        // makes it "to3Edit" with id 400 + 5 = 405.
        const int bracket = static_cast<int>(i / 2) + 1;
        SetControlId(edit, kFirstAge + static_cast<int>(i),
                     QStringLiteral("%1%2Edit")
                         .arg(i % 2 == 0 ? QStringLiteral("from") : QStringLiteral("to"))
                         .arg(bracket));
        m_ages[i] = edit;
    }
    for (int n = 1; n <= static_cast<int>(CRaceModel::kAgeCount / 2); ++n) {
        // Places bracket n, whose fields are 2n - 2 and 2n - 1. For n = 8 the row is 8 - 1 - 6 = 1
        // and the column 4, so the label stands in column 4 and fields 14 and 15 in columns 5 and
        // 6.
        const int row = n <= kFirstColumnRows ? n - 1 : n - 1 - kFirstColumnRows;
        const int column = n <= kFirstColumnRows ? 0 : 4;
        auto* label = new QLabel(QStringLiteral("%1.").arg(n), raceBox);
        label->setBuddy(m_ages[static_cast<std::size_t>(2 * n - 2)]);
        ages->addWidget(label, row, column, Qt::AlignRight);
        ages->addWidget(m_ages[static_cast<std::size_t>(2 * n - 2)], row, column + 1);
        ages->addWidget(m_ages[static_cast<std::size_t>(2 * n - 1)], row, column + 2);
    }
    // Column 3 holds no widget and is the gap between the two blocks.
    ages->setColumnMinimumWidth(3, m_name->fontMetrics().averageCharWidth() * 3);
    // The second block reaches row 6, so row 7 is empty and takes the spare height, which keeps
    // the age rows together at the top.
    ages->setRowStretch(kFirstColumnRows + 1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_name);
    right->addLayout(ages, 1);

    auto* boxRow = new QHBoxLayout(raceBox);
    boxRow->addWidget(m_list, 1);
    boxRow->addLayout(right);

    // The handler's signature picks the EventButton overload: one that takes a FieldReader gets
    // ReadFields to call when it needs the fields, and one without arguments runs at once.
    auto* add =
        EventButton(kNewRace, QStringLiteral("&New Race"), QStringLiteral("newRaceButton"), &CRaceModel::OnNewRace);
    auto* remove = EventButton(kDeleteRace, QStringLiteral("&Delete Race"), QStringLiteral("deleteRaceButton"),
                               &CRaceModel::OnDeleteRace);
    auto* save =
        EventButton(kSaveRace, QStringLiteral("&Save Race"), QStringLiteral("saveRaceButton"), &CRaceModel::OnSaveRace);
    auto* ok = EventButton(kOk, QStringLiteral("OK"), QStringLiteral("okButton"), &CRaceModel::OnOk);
    ok->setDefault(true);

    auto* optionBox = new QGroupBox(this);
    auto* optionColumn = new QVBoxLayout(optionBox);
    m_addedSteep = new QCheckBox(QStringLiteral("Added Steep Option"), optionBox);
    SetControlId(m_addedSteep, kAddedSteepCheck, QStringLiteral("addedSteepCheck"));
    m_subArea = new QCheckBox(QStringLiteral("Sub-Area Specialization"), optionBox);
    SetControlId(m_subArea, kSubAreaCheck, QStringLiteral("subAreaCheck"));
    optionColumn->addWidget(m_addedSteep);
    optionColumn->addWidget(m_subArea);
    // Each option is written to the race file the moment its box is clicked.
    connect(m_addedSteep, &QCheckBox::clicked, this, [this](bool checked) {
        // The value checked is the state after the click. The reader goes along so that the model
        // can fetch the other fields within the same event.
        Forward([this, checked] {
            m_model.OnOption(CRaceModel::EOption::AddedSteep, checked, Reader());
        });
    });
    connect(m_subArea, &QCheckBox::clicked, this, [this](bool checked) {
        Forward([this, checked] {
            m_model.OnOption(CRaceModel::EOption::SubAreaSpecialization, checked, Reader());
        });
    });

    auto* buttons = new QGridLayout;
    buttons->addWidget(add, 0, 0);
    buttons->addWidget(remove, 0, 1);
    buttons->addWidget(save, 1, 0);
    buttons->addWidget(ok, 1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(buttons);
    bottom->addStretch(1);
    bottom->addWidget(optionBox);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(raceBox, 1);
    outer->addLayout(bottom);
}

bool CRaceDlg::ReadFields() {
    CDataExchange dx(m_model.Prompter());
    dx.Text(m_name, m_model.m_name, CRaceModel::kNameLimit);
    // The options are copied only if the name was read, so a name that fails leaves both as they
    // were in the model.
    if (dx) {
        m_model.m_addedSteepOption = m_addedSteep->isChecked();
        m_model.m_subAreaSpecialization = m_subArea->isChecked();
    }
    // Each range is taken only once the field before it is read.
    for (std::size_t i = 0; i < CRaceModel::kAgeCount; ++i) {
        // The bounds are asked for inside the loop, after the earlier ages are stored, so they can
        // depend on those values. Collecting them all beforehand would use the old ages.
        const auto bounds = m_model.AgeBounds(i);
        dx.Int(m_ages[i], m_model.m_ages[i], bounds.min, bounds.max);
    }
    return dx.Ok();
}

void CRaceDlg::Refresh() {
    m_list->Show(m_model.Rows(), m_model.Selected());

    // The fields go back to the model's state only when the model shows it,
    // so that typing is not undone by an event that shows nothing.
    if (!m_refreshed || m_shown != m_model.Shown()) {
        ShowText(m_name, FromLatin1(m_model.m_name));
        for (std::size_t i = 0; i < CRaceModel::kAgeCount; ++i)
            ShowText(m_ages[i], QString::number(m_model.m_ages[i]));
        // Remembers which showing the fields hold. The first Refresh writes them regardless,
        // because m_shown starts at 0 and the model's count might be 0 as well.
        m_shown = m_model.Shown();
    }
    // The option boxes show the model's state, which a failed write puts back.
    {
        // The blockers last to the end of this scope and silence the boxes while they are set from
        // the model.
        const QSignalBlocker blockSteep(m_addedSteep);
        m_addedSteep->setChecked(m_model.m_addedSteepOption);
        const QSignalBlocker blockSub(m_subArea);
        m_subArea->setChecked(m_model.m_subAreaSpecialization);
    }

    // Comes after the fields are filled, so the name that gets the focus is the current one.
    if (m_model.TakeNameFocusRequest())
        m_name->setFocus(Qt::OtherFocusReason);
    m_refreshed = true;
}

} // namespace vantarrows
