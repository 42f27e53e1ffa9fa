/*
 * Builds the summary screen from a table: the constructor turns each entry of kBoxes into a
 * read-only value or an editable field and places it in the frame of its group. Editable fields
 * are also recorded in m_edits. Typed text stays in the widgets until ReadBoxes carries it into
 * the model, so writing and previewing both start with ReadBoxes and stop if it reports a refusal.
 * Refresh updates just the written text and two buttons, so a change to a value box's source after
 * construction does not show.
 */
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

// A box of the summary: where it stands, its id and name, and either the
// value it shows or the field typed into it, on one line or on several.
struct CSummaryBoxLayout {
    // Index into kGroups, which is also the position in the constructor's groups array.
    std::size_t group;
    int row;
    // Counts label-box pairs, not grid columns; Place does the conversion.
    int column;
    const char* label;
    int id;
    const char* name;
    // Null marks an editable box. When it is set, Box ignores field and multiline.
    QString (*shown)(const CSummaryModel&);
    ESummaryEdit field{};
    bool multiline = false;
};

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
    // The larger of 14 average characters and the text plus 12 pixels. With an average of 7 pixels
    // the floor is 98, so a text 150 pixels wide gets 162 and one of 40 pixels gets 98.
    box->setMinimumWidth(std::max(metrics.averageCharWidth() * 14, metrics.horizontalAdvance(text) + 12));
    SetControlId(box, id, name);
    return box;
}

// One labelled box in a grid of label-box pairs.
void Place(QGridLayout* grid, int row, int column, const QString& label, QWidget* box) {
    auto* caption = new QLabel(label, box->parentWidget());
    caption->setBuddy(box);
    // Each pair takes two grid columns: column 0 uses 0 and 1, column 2 uses 4 and 5.
    grid->addWidget(caption, row, 2 * column);
    grid->addWidget(box, row, 2 * column + 1);
}

struct CGroupLayout {
    const char* title;
    const char* name;
};

// The order matters: kBoxes refers to these entries by index, and the constructor adds the frames
// to the layout by the same numbers.
constexpr CGroupLayout kGroups[] = {{"Physical Description", "physicalGroupBox"},
                                  {"Background", "backgroundGroupBox"},
                                  {"General Personality", "personalityGroupBox"}};

QString AgeText(const CSummaryModel& model) {
    return QString::number(model.Age());
}

// Makes a plain function out of a getter that returns a string, so that its address fits
// CSummaryBoxLayout::shown. Age is a number and needs AgeText instead.
template <const std::string& (CSummaryModel::*Text)() const>
QString TextOf(const CSummaryModel& model) {
    return FromLatin1((model.*Text)());
}

// The summary's boxes by group, in the order they are made.
constexpr CSummaryBoxLayout kBoxes[] = {
    {0, 0, 0, "Age:", 489, "ageEdit", AgeText},
    {0, 0, 1, "Sex:", 490, "sexEdit", TextOf<&CSummaryModel::Sex>},
    {0, 0, 2, "Race:", 491, "raceEdit", TextOf<&CSummaryModel::RaceText>},
    {0, 1, 0, "Complexion:", 494, "complexionEdit", nullptr, ESummaryEdit::Complexion},
    {0, 1, 1, "Attractiveness:", 493, "attractivenessEdit", TextOf<&CSummaryModel::Attractiveness>},
    {0, 1, 2, "Handedness:", 495, "handednessEdit", TextOf<&CSummaryModel::Handedness>},
    {0, 2, 0, "Height:", 496, "heightEdit", nullptr, ESummaryEdit::Height},
    {0, 2, 1, "Weight:", 497, "weightEdit", nullptr, ESummaryEdit::Weight},
    {0, 2, 2, "Build:", 499, "buildEdit", nullptr, ESummaryEdit::Build},
    {0, 3, 0, "Eyes:", 498, "eyesEdit", nullptr, ESummaryEdit::Eyes},
    {0, 3, 1, "Hair:", 500, "hairEdit", nullptr, ESummaryEdit::Hair},
    {1, 0, 0, "Birth Date:", 510, "birthDateEdit", nullptr, ESummaryEdit::BirthDate},
    {1, 0, 1, "Birth Place:", 509, "birthPlaceEdit", nullptr, ESummaryEdit::BirthPlace},
    {1, 1, 0, "Birth Rank:", 501, "birthRankEdit", TextOf<&CSummaryModel::BirthRank>},
    {1, 1, 1, "Citizenship:", 512, "citizenshipEdit", nullptr, ESummaryEdit::Citizenship},
    {1, 2, 0, "Background:", 502, "backgroundEdit", nullptr, ESummaryEdit::Background, true},
    {1, 2, 1, "Connections:", 508, "connectionsEdit", nullptr, ESummaryEdit::Connections, true},
    {2, 0, 0, "General Personality:", 514, "generalPersonalityEdit", nullptr,
     ESummaryEdit::GeneralPersonality, true},
    {2, 1, 0, "Quirks:", 515, "quirksEdit", nullptr, ESummaryEdit::Quirks, true},
    {2, 2, 0, "Quote:", 516, "quoteEdit", nullptr, ESummaryEdit::Quote, true},
};

} // namespace

// Makes the widget for one table entry. The test for shown comes first, since a value box carries
// a default field that must not be bound for editing.
QWidget* CSummaryDlg::Box(const CSummaryBoxLayout& box, QWidget* parent) {
    const QString name = QString::fromLatin1(box.name);
    if (box.shown)
        return Shown(box.shown(m_model), box.id, name, parent);
    if (box.multiline)
        return TextEdit(box.field, box.id, name, parent);
    return LineEdit(box.field, box.id, name, parent);
}

CSummaryDlg::CSummaryDlg(CSummaryModel& model, CScreenRunner& /*runner*/, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("CSummaryDlg"));
    setWindowTitle(QStringLiteral("ORBISK: Character Generation"));

    // Each group in its turn, so that its boxes are made (and tabbed through) in order.
    QGroupBox* groups[std::size(kGroups)] = {};
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        auto* group = new QGroupBox(QString::fromLatin1(kGroups[g].title), this);
        group->setObjectName(QString::fromLatin1(kGroups[g].name));
        auto* grid = new QGridLayout(group);
        for (const CSummaryBoxLayout& box : kBoxes) {
            // The group number decides the frame and not the position in the table, but within a
            // frame the table order is the order in which boxes are made.
            if (box.group == g)
                Place(grid, box.row, box.column, QString::fromLatin1(box.label), Box(box, group));
        }
        groups[g] = group;
    }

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
    layout->addWidget(groups[0]);
    // The second and third frames hold the multi-line boxes, so they share any spare height and
    // the physical description keeps its own.
    layout->addWidget(groups[1], 1);
    layout->addWidget(groups[2], 1);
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

// Makes a one-line field that starts with the model's text, and binds it for ReadBoxes. The
// validator has the edit as its parent and is destroyed with it.
QLineEdit* CSummaryDlg::LineEdit(ESummaryEdit field, int id, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(FromLatin1(m_model.Edit(field)), parent);
    edit->setValidator(new CLatin1Validator(edit));
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 14);
    SetControlId(edit, id, name);
    // Exactly one of the two widget pointers is set in each entry; ReadBoxes tells the kinds apart
    // by testing line, and uses text unchecked when line is null.
    m_edits.push_back({field, edit, nullptr});
    return edit;
}

CLatin1TextEdit* CSummaryDlg::TextEdit(ESummaryEdit field, int id, const QString& name, QWidget* parent) {
    auto* edit = new CLatin1TextEdit(parent);
    edit->SetLatin1(m_model.Edit(field));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the next box instead of typing a tab character, so the keyboard can leave a
    // multi-line field.
    edit->setTabChangesFocus(true);
    SetControlId(edit, id, name);
    m_edits.push_back({field, nullptr, edit});
    return edit;
}

// Goes through the bound edits in the order they were made. The loop has no early exit of its own:
// the exchange keeps the outcome, and Ok gives it at the end.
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

// Reads the boxes, asks for a file and a format, and leaves the writing to the model. A refused
// box ends it before the file dialog opens.
void CSummaryDlg::OnWriteFile() {
    if (!ReadBoxes())
        return;
    // One filter per format the summary writes; the filter chosen decides the format.
    const CWriterList& writers = m_model.Writers();
    // Filled in the order of the writers, so the index of the chosen format is also the index of
    // its writer: format 1 means writers[1].
    QList<CSaveFormat> formats;
    for (std::size_t i = 0; i < writers.Size(); ++i)
        formats.append({FromLatin1(writers[i].Description()), FromLatin1(writers[i].Extension())});
    QSettings settings;
    CSheetFolder folder(settings);
    const CSaveChoice choice = CFileDialogs::GetSaveFileName(
        this, formats, QString::fromLatin1(CSummaryModel::kInitialName), folder.StartFolder());
    std::filesystem::path chosen;
    // With no path chosen, the model is still called, with an empty path. Otherwise encodeName
    // gives the name in the bytes the file system uses.
    if (!choice.path.isEmpty())
        chosen = std::filesystem::path(QFile::encodeName(choice.path).toStdString());
    // The folder is remembered only when the model reports success, so a failed write does not
    // change where the next dialog starts.
    if (m_model.OnWriteFile(chosen, static_cast<std::size_t>(choice.format)))
        folder.Remember(choice.path);
    Refresh();
}

void CSummaryDlg::OnPreview() {
    if (!ReadBoxes())
        return;
    // The boxes are read first so that the pages hold what is typed now; no value here means there
    // is nothing to preview.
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

// Does not call QDialog::accept, so Enter writes the sheet and leaves the summary open.
void CSummaryDlg::accept() {
    OnWriteFile();
}

// The model hears of it first, and the dialog closes only if the model has then ended.
void CSummaryDlg::reject() {
    m_model.OnMainMenu();
    CloseIfEnded(*this, m_model);
}

void CSummaryDlg::Refresh() {
    m_written->setText(FromLatin1(m_model.WrittenText()));
    // Taken from the label, so it must follow setText or the tip would show the previous text.
    m_written->setToolTip(m_written->text());
    m_spells->setEnabled(m_model.SpellsEnabled());
    m_supplies->setEnabled(m_model.SuppliesEnabled());
}

} // namespace vantarrows
