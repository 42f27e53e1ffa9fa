/*
 * Shows the character's final statistics and takes its name. Three tables tie a label and a
 * control id to an index into the model's Shown(), and Column turns each table into a group box
 * once, during construction. On Continue the name goes from the edit through CDataExchange into
 * the model, which then decides whether the screen ends.
 */
#include "wizard/CNameDlg.h"

#include "screens/CNameModel.h"
#include "ui/CButtonRow.h"
#include "ui/CDataExchange.h"
#include "ui/CQtScreenRunner.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

struct CStatisticRow {
    int id;
    // Across the three tables each index from 0 to 31 occurs once: attributes 0 to 17, pairs 18 to
    // 23, trait totals 24 to 26 and levels 27 to 31. Shown() therefore needs at least 32 entries.
    std::size_t index; // into the model's statistics
    const char* label;
};

// Each column: the trait total, its levels, then each pair with its three attributes.
const CStatisticRow kMentalRows[] = {
    {370, 24, "Mental"}, {371, 27, "EL"},   {372, 18, "Mnemonic"},  {138, 0, "MMCAP"},
    {137, 1, "MMPOW"},   {139, 2, "MMSPD"}, {374, 19, "Reasoning"}, {129, 3, "MRCAP"},
    {128, 4, "MRPOW"},   {130, 5, "MRSPD"}};
const CStatisticRow kPhysicalRows[] = {
    {383, 25, "Physical"}, {384, 28, "WL"},   {375, 29, "CL"},    {376, 30, "RL"},
    {385, 20, "Muscular"}, {132, 6, "PMCAP"}, {131, 7, "PMPOW"},  {133, 8, "PMSPD"},
    {373, 21, "Neural"},   {126, 9, "PNCAP"}, {125, 10, "PNPOW"}, {127, 11, "PNSPD"}};
// The EL here is index 31 and the EL of the mental column is index 27; they are separate values
// under the same label.
const CStatisticRow kSpiritualRows[] = {
    {379, 26, "Spiritual"}, {381, 31, "EL"},    {382, 22, "Metaphysical"}, {123, 12, "SMCAP"},
    {122, 13, "SMPOW"},     {124, 14, "SMSPD"}, {380, 23, "Psychic"},      {120, 15, "SPCAP"},
    {119, 16, "SPPOW"},     {121, 17, "SPSPD"}};

// Taking the array by reference lets N be deduced, so the tables can differ in length, here 10, 12
// and 10 rows.
template <std::size_t N>
QGroupBox* Column(const QString& title, const CStatisticRow (&rows)[N], const CNameModel& model,
                  QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    for (const CStatisticRow& row : rows) {
        auto* number = new QLabel(QString::number(model.Shown()[row.index]), box);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A minimum width of five digits keeps small numbers from narrowing the column.
        number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        // The object name comes from the control id, so id 370 gives "statistic370Label"; a
        // repeated id would repeat the name.
        SetControlId(number, row.id, QStringLiteral("statistic%1Label").arg(row.id));
        form->addRow(QString::fromLatin1(row.label), number);
    }
    return box;
}

} // namespace

CNameDlg::CNameDlg(CNameModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CNameDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    auto* columns = new QHBoxLayout;
    columns->addWidget(Column(QStringLiteral("Mental"), kMentalRows, model, this));
    columns->addWidget(Column(QStringLiteral("Physical"), kPhysicalRows, model, this));
    columns->addWidget(Column(QStringLiteral("Spiritual"), kSpiritualRows, model, this));

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Name"), this);
    m_nameEdit = new QLineEdit(FromLatin1(model.Name()), this);
    // The edit is the validator's parent and deletes it.
    m_nameEdit->setValidator(new CLatin1Validator(m_nameEdit));
    SetControlId(m_nameEdit, 476, QStringLiteral("nameEdit"));
    nameLabel->setBuddy(m_nameEdit);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameEdit, 1);

    CButtonRow buttons(this);
    auto* continueButton = buttons.AddContinue(486);
    auto* cancelButton = buttons.AddCancel();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(nameRow);
    layout->addLayout(buttons.Layout());

    connect(continueButton, &QPushButton::clicked, this, &CNameDlg::OnContinue);
    connect(cancelButton, &QPushButton::clicked, this, &CNameDlg::reject);
    m_nameEdit->setFocus();
}

void CNameDlg::OnContinue() {
    // The exchange works on a copy. When it refuses the text, the method returns before SetName
    // and the model keeps its earlier name.
    std::string name = m_model.Name();
    if (!CDataExchange(m_model.Prompter()).Text(m_nameEdit, name))
        return;
    m_model.SetName(std::move(name));
    m_model.OnContinue();
    // A model that has not ended leaves the user on this screen, so the focus goes back to the
    // name for another try.
    if (!m_model.Ended())
        m_nameEdit->setFocus();
    CloseIfEnded(*this, m_model);
}

void CNameDlg::reject() {
    CancelScreen(*this, m_model);
}

} // namespace vantarrows
