#include "wizard/CSummaryDlg.h"

#include "screens/CCharacterWriter.h"
#include "screens/CSummaryModel.h"
#include "ui/CButtonRow.h"
#include "ui/CDataExchange.h"
#include "ui/CFileDialogs.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CSheetFolder.h"
#include "ui/CSheetPreview.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"
#include "wizard/CLatin1TextEdit.h"

#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace vantarrows {

namespace {

QLineEdit* Shown(const QString& text, int id, const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    // On the window's colour, so it reads as a shown value and not as a field to type in.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    // Wide enough for what it shows, so a composed race text is read whole.
    const QFontMetrics metrics = box->fontMetrics();
    box->setMinimumWidth(std::max(metrics.averageCharWidth() * 14, metrics.horizontalAdvance(text) + 12));
    SetControlId(box, id, name);
    return box;
}

// One labelled box in a grid of label-box pairs.
void Place(QGridLayout* grid, int row, int column, const QString& label, QWidget* box) {
    auto* caption = new QLabel(label, box->parentWidget());
    caption->setBuddy(box);
    grid->addWidget(caption, row, 2 * column);
    grid->addWidget(box, row, 2 * column + 1);
}

} // namespace

CSummaryDlg::CSummaryDlg(CSummaryModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CSummaryDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    auto* physical = new QGroupBox(QStringLiteral("Physical Description"), this);
    physical->setObjectName(QStringLiteral("physicalGroupBox"));
    auto* physicalGrid = new QGridLayout(physical);
    Place(physicalGrid, 0, 0, QStringLiteral("Age:"),
          Shown(QString::number(model.Age()), 489, QStringLiteral("ageEdit"), physical));
    Place(physicalGrid, 0, 1, QStringLiteral("Sex:"),
          Shown(FromLatin1(model.Sex()), 490, QStringLiteral("sexEdit"), physical));
    Place(physicalGrid, 0, 2, QStringLiteral("Race:"),
          Shown(FromLatin1(model.RaceText()), 491, QStringLiteral("raceEdit"), physical));
    Place(physicalGrid, 1, 0, QStringLiteral("Complexion:"),
          LineEdit(ESummaryEdit::Complexion, 494, QStringLiteral("complexionEdit"), physical));
    Place(physicalGrid, 1, 1, QStringLiteral("Attractiveness:"),
          Shown(FromLatin1(model.Attractiveness()), 493, QStringLiteral("attractivenessEdit"), physical));
    Place(physicalGrid, 1, 2, QStringLiteral("Handedness:"),
          Shown(FromLatin1(model.Handedness()), 495, QStringLiteral("handednessEdit"), physical));
    Place(physicalGrid, 2, 0, QStringLiteral("Height:"),
          LineEdit(ESummaryEdit::Height, 496, QStringLiteral("heightEdit"), physical));
    Place(physicalGrid, 2, 1, QStringLiteral("Weight:"),
          LineEdit(ESummaryEdit::Weight, 497, QStringLiteral("weightEdit"), physical));
    Place(physicalGrid, 2, 2, QStringLiteral("Build:"),
          LineEdit(ESummaryEdit::Build, 499, QStringLiteral("buildEdit"), physical));
    Place(physicalGrid, 3, 0, QStringLiteral("Eyes:"),
          LineEdit(ESummaryEdit::Eyes, 498, QStringLiteral("eyesEdit"), physical));
    Place(physicalGrid, 3, 1, QStringLiteral("Hair:"),
          LineEdit(ESummaryEdit::Hair, 500, QStringLiteral("hairEdit"), physical));

    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    background->setObjectName(QStringLiteral("backgroundGroupBox"));
    auto* backgroundGrid = new QGridLayout(background);
    Place(backgroundGrid, 0, 0, QStringLiteral("Birth Date:"),
          LineEdit(ESummaryEdit::BirthDate, 510, QStringLiteral("birthDateEdit"), background));
    Place(backgroundGrid, 0, 1, QStringLiteral("Birth Place:"),
          LineEdit(ESummaryEdit::BirthPlace, 509, QStringLiteral("birthPlaceEdit"), background));
    Place(backgroundGrid, 1, 0, QStringLiteral("Birth Rank:"),
          Shown(FromLatin1(model.BirthRank()), 501, QStringLiteral("birthRankEdit"), background));
    Place(backgroundGrid, 1, 1, QStringLiteral("Citizenship:"),
          LineEdit(ESummaryEdit::Citizenship, 512, QStringLiteral("citizenshipEdit"), background));
    Place(backgroundGrid, 2, 0, QStringLiteral("Background:"),
          TextEdit(ESummaryEdit::Background, 502, QStringLiteral("backgroundEdit"), background));
    Place(backgroundGrid, 2, 1, QStringLiteral("Connections:"),
          TextEdit(ESummaryEdit::Connections, 508, QStringLiteral("connectionsEdit"), background));

    auto* personality = new QGroupBox(QStringLiteral("General Personality"), this);
    personality->setObjectName(QStringLiteral("personalityGroupBox"));
    auto* personalityGrid = new QGridLayout(personality);
    Place(personalityGrid, 0, 0, QStringLiteral("General Personality:"),
          TextEdit(ESummaryEdit::GeneralPersonality, 514, QStringLiteral("generalPersonalityEdit"), personality));
    Place(personalityGrid, 1, 0, QStringLiteral("Quirks:"),
          TextEdit(ESummaryEdit::Quirks, 515, QStringLiteral("quirksEdit"), personality));
    Place(personalityGrid, 2, 0, QStringLiteral("Quote:"),
          TextEdit(ESummaryEdit::Quote, 516, QStringLiteral("quoteEdit"), personality));

    CButtonRow buttons(this);
    auto* mainMenu = buttons.AddLeft(CButtonRow::kCancelId, QStringLiteral("&Main Menu"),
                                     QStringLiteral("mainMenuButton"));
    m_spells = buttons.AddLeft(505, QStringLiteral("&Spells"), QStringLiteral("spellsButton"));
    m_supplies =
        buttons.AddLeft(506, QStringLiteral("S&upplies"), QStringLiteral("suppliesButton"));
    auto* preview = buttons.Add(0, QStringLiteral("Pre&view"), QStringLiteral("previewButton"));
    auto* writeFile =
        buttons.AddDefault(504, QStringLiteral("&Write File"), QStringLiteral("writeFileButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(physical);
    layout->addWidget(background, 1);
    layout->addWidget(personality, 1);
    m_written = new QLabel(this);
    m_written->setObjectName(QStringLiteral("writtenLabel"));
    m_written->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path must not widen the screen; the whole of it is in the tip.
    m_written->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_written);
    layout->addLayout(buttons.Layout());

    connect(mainMenu, &QPushButton::clicked, this, &CSummaryDlg::reject);
    connect(m_spells, &QPushButton::clicked, this, &CSummaryDlg::OnSpells);
    connect(m_supplies, &QPushButton::clicked, this, [this] { m_model.OnSupplies(); });
    connect(preview, &QPushButton::clicked, this, &CSummaryDlg::OnPreview);
    connect(writeFile, &QPushButton::clicked, this, &CSummaryDlg::OnWriteFile);

    Refresh();
}

QLineEdit* CSummaryDlg::LineEdit(ESummaryEdit field, int id, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(FromLatin1(m_model.Edit(field)), parent);
    edit->setValidator(new CLatin1Validator(edit));
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 14);
    SetControlId(edit, id, name);
    m_edits.push_back({field, edit, nullptr});
    return edit;
}

CLatin1TextEdit* CSummaryDlg::TextEdit(ESummaryEdit field, int id, const QString& name, QWidget* parent) {
    auto* edit = new CLatin1TextEdit(parent);
    edit->SetLatin1(m_model.Edit(field));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setTabChangesFocus(true);
    SetControlId(edit, id, name);
    m_edits.push_back({field, nullptr, edit});
    return edit;
}

bool CSummaryDlg::ReadBoxes() {
    CDataExchange exchange(m_model.Prompter());
    for (const CBoundEdit& bound : m_edits) {
        if (bound.line)
            exchange.Text(bound.line, m_model.Edit(bound.field));
        else
            exchange.Text(bound.text->toPlainText(), bound.text, m_model.Edit(bound.field));
    }
    return exchange.Ok();
}

void CSummaryDlg::OnWriteFile() {
    if (!ReadBoxes())
        return;
    // One filter per format the summary writes; the filter chosen decides the format.
    const CWriterList& writers = m_model.Writers();
    QList<CSaveFormat> formats;
    for (std::size_t i = 0; i < writers.Size(); ++i)
        formats.append({FromLatin1(writers[i].Description()), FromLatin1(writers[i].Extension())});
    QSettings settings;
    CSheetFolder folder(settings);
    const CSaveChoice choice = CFileDialogs::GetSaveFileName(
        this, formats, QString::fromLatin1(CSummaryModel::kInitialName), folder.StartFolder());
    std::filesystem::path chosen;
    if (!choice.path.isEmpty())
        chosen = std::filesystem::path(QFile::encodeName(choice.path).toStdString());
    if (m_model.OnWriteFile(chosen, static_cast<std::size_t>(choice.format)))
        folder.Remember(choice.path);
    Refresh();
}

void CSummaryDlg::OnPreview() {
    if (!ReadBoxes())
        return;
    const std::optional<std::vector<CSheetPage>> pages = m_model.OnPreview();
    if (!pages)
        return;
    CSheetPreview(CSheetPainter(*pages, FromLatin1(m_model.CharacterName())), m_model.Prompter())
        .Run(this);
}

void CSummaryDlg::OnSpells() {
    m_model.OnSpells();
    Refresh();
}

void CSummaryDlg::accept() {
    OnWriteFile();
}

void CSummaryDlg::reject() {
    m_model.OnMainMenu();
    CloseIfEnded(*this, m_model);
}

void CSummaryDlg::Refresh() {
    m_written->setText(FromLatin1(m_model.WrittenText()));
    m_written->setToolTip(m_written->text());
    m_spells->setEnabled(m_model.SpellsEnabled());
    m_supplies->setEnabled(m_model.SuppliesEnabled());
}

} // namespace vantarrows
