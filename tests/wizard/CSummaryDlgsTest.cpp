/*
 * Drives the K/S summary, character summary and spell-picking dialogs with real key presses and
 * clicks, then checks widgets, character and written files. A test builds a CSummaryFixture, then
 * a model on the fixture's context, then a dialog on the model, so the dialog is destroyed first
 * and the context last. Controls are looked up by numeric id. File names, prompt answers and dice
 * rolls are queued before the action that uses them. Where a click opens a nested modal dialog, a
 * zero timer started beforehand acts inside that dialog's event loop, because the click does not
 * return until the dialog closes.
 */
#include "wizard/CKSSummaryDlg.h"
#include "TestFiles.h"
#include "wizard/CSpellPickDlg.h"
#include "wizard/CSummaryDlg.h"

#include "DialogsFixture.h"
#include "screens/CKSSummaryModel.h"
#include "screens/CSpellPickModel.h"
#include "screens/CSummaryModel.h"
#include "sheet/SheetPages.h"
#include "ui/CFileDialogs.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CSheetPreview.h"
#include "ui/ControlIds.h"
#include "ui/print/StandardWriters.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vantarrows;
using vantarrows::test::CDialogsFixture;
using vantarrows::test::TypeText;

using namespace vantarrows::test;

namespace {

namespace fs = std::filesystem;

// The one window title expected of all three dialogs.
const QString kCaption = QStringLiteral("ORBISK: Character Generation");

QString Path(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The late-dialog objects with spell-list areas and a character ready for the summaries.
class CSummaryFixture : public CDialogsFixture {
public:
    // Gives known values to the fields the summary shows. Height, build, hair and the like are not
    // set, as the summary test expects those boxes empty, and m_race is left to be filled by Write
    // File. Registering CSpellPickDlg lets the Spells button open it through this fixture's
    // runner.
    CSummaryFixture() {
        m_person.m_age = 31;
        m_person.m_sex = "Female";
        m_person.m_attract = "Attractive (15)";
        m_person.m_handedness = "Right";
        m_person.m_birthRank = "1st Child";
        m_person.m_raceGroup = "White Race";
        m_person.m_raceSubgroup = "N/W Aeropean";
        m_person.m_personality = "Sober, introverted, sullen";
        m_person.m_religion = "Sunlight";
        m_person.m_conformity = "Neutral, uncaring";
        m_person.m_eyes = "Grey";
        m_person.m_quote = "Never twice.";
        m_runner.Register<CSpellPickModel, CSpellPickDlg>();
    }

    // Stores a skill record that has a spell list, enters it, then selects the matching spell
    // record and fills it. Returns false as soon as a position, a store or the lookup fails, so
    // callers wrap it in QVERIFY before relying on the area.
    bool AddSpellArea(const std::string& name, int spells) {
        if (!m_skills.AllocatePosition())
            return false;
        m_skills.ClearFields();
        m_skills.m_name = name;
        m_skills.m_trait = 'M';
        m_skills.m_attribute1 = "MMCap";
        m_skills.m_spellList = 1;
        if (!m_skills.Store())
            return false;
        m_skills.AddEntry();
        m_spells.Open();
        if (!m_spells.SelectByName(name))
            return false;
        // Deals the spells out level by level: j % 10 is the level, j / 10 the place within it and
        // the letter. For example j = 13 goes to [3][1] as "Spell B4". A count of 20 gives two
        // spells on each of ten levels, 40 gives four; a count that is no multiple of ten leaves
        // the later levels one short.
        for (int j = 0; j < spells; ++j)
            m_spells.m_spells[static_cast<std::size_t>(j % 10)][static_cast<std::size_t>(j / 10)] =
                std::string("Spell ") + static_cast<char>('A' + j / 10) + std::to_string(j % 10 + 1);
        return m_spells.Store();
    }

    // Hides the member of the same name in CDialogsFixture. The base runner's registrations and
    // its m_handlers hook do not apply to this one, which is why the tests below act in nested
    // dialogs through their own timers.
    CQtScreenRunner m_runner;
};

} // namespace

// Each test slot keeps its state in local objects. A slot ending in _data fills the table for the
// slot named without that ending, which QtTest then runs once per row.
class CSummaryDlgsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ksSummaryShowsEachTraitInItsFrame();
    void ksSummaryEndsWithContinueOrCancel_data();
    void ksSummaryEndsWithContinueOrCancel();
    void summaryShowsTheCharacter();
    void writeFileReadsTheBoxesAndWritesTheSheet();
    void writeFileReportsAFailureAndStaysOpen();
    void writeFileWritesTheFormatOfTheChosenFilter_data();
    void writeFileWritesTheFormatOfTheChosenFilter();
    void previewShowsTheSheetAsWriteFileWouldWriteIt();
    void previewPrintsToAPdfFileWithoutAPrinter();
    void multiLineEditsRefuseWhatCannotBeStored();
    void spellsOpensThePickingScreenOnce();
    void mainMenuResetsTheCharacter_data();
    void mainMenuResetsTheCharacter();
    void spellPickShowsAListAndPicksByHand();
    void spellPickLevelsAndRandomPicks();
    void spellPickContinueAsksAndClosesAfterTheLastList();
};

void CSummaryDlgsTest::ksSummaryShowsEachTraitInItsFrame() {
    CSummaryFixture f;
    f.Give(0, "Alchemy", 30);
    f.Give(0, "Lore", 7);
    f.Give(2, "Theology", 105);
    // Specials are added in the order Poisons, Elixirs and expected in that same order below, so
    // the list must not be sorted by name.
    f.m_person.m_ks[0].AddSpecial(std::make_unique<CKSEntry>("Poisons", 40));
    f.m_person.m_ks[0].AddSpecial(std::make_unique<CKSEntry>("Elixirs", 35));
    CKSSummaryModel model(f.m_context);
    CKSSummaryDlg dialog(model, f.m_runner);
    QCOMPARE(dialog.windowTitle(), kCaption);
    // One row per trait, in the order of the trait indexes passed to Give: 0 is Mental, 1
    // Physical, 2 Spiritual. Nothing is given to trait 1, so its row checks that both lists stay
    // empty. A list row is the name, two spaces and the number, without padding.
    const struct {
        const char* frame;
        int areas;
        int specials;
        QStringList areaRows;
        QStringList specialRows;
    } frames[] = {{"Mental", 435, 438, {QStringLiteral("Alchemy  30"), QStringLiteral("Lore  7")},
                   {QStringLiteral("Poisons  40"), QStringLiteral("Elixirs  35")}},
                  {"Physical", 436, 439, {}, {}},
                  {"Spiritual", 437, 440, {QStringLiteral("Theology  105")}, {}}};
    for (const auto& frame : frames) {
        auto* areas = FindControlAs<QListWidget>(&dialog, frame.areas);
        auto* specials = FindControlAs<QListWidget>(&dialog, frame.specials);
        QVERIFY(areas && specials);
        // The frame is reached through the list's direct parent, so the check holds that both
        // lists of a trait sit in the same group box and not merely somewhere in the dialog.
        auto* box = qobject_cast<QGroupBox*>(areas->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), QString::fromLatin1(frame.frame));
        QCOMPARE(specials->parentWidget(), box);
        QCOMPARE(Rows(areas), frame.areaRows);
        QCOMPARE(Rows(specials), frame.specialRows);
    }
    QCOMPARE(FindControlAs<QPushButton>(&dialog, 1)->text(), QStringLiteral("&Continue"));
    QVERIFY(FindControlAs<QPushButton>(&dialog, 1)->isDefault());
    QCOMPARE(FindControlAs<QPushButton>(&dialog, 2)->text(), QStringLiteral("Cancel"));
}

void CSummaryDlgsTest::ksSummaryEndsWithContinueOrCancel_data() {
    // Keys and results are stored as plain int, a type QtTest can already hold and print, and are
    // cast back where they are used.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void CSummaryDlgsTest::ksSummaryEndsWithContinueOrCancel() {
    QFETCH(int, key);
    QFETCH(int, result);
    CSummaryFixture f;
    CKSSummaryModel model(f.m_context);
    CKSSummaryDlg dialog(model, f.m_runner);
    dialog.show();
    // Mnemonics such as Alt+C are matched in the active window, so the key must not be sent before
    // the dialog has become active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key(key), key == Qt::Key_C ? Qt::AltModifier : Qt::NoModifier);
    // Polls instead of checking at once, since a mnemonic clicks its button with a short delay.
    // The result is read after the dialog has closed.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    // The model has to agree with the dialog: EndedOk is true for Enter and Alt+C and false for
    // Escape.
    QCOMPARE(model.EndedOk(), result == QDialog::Accepted);
}

void CSummaryDlgsTest::summaryShowsTheCharacter() {
    CSummaryFixture f;
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    QCOMPARE(dialog.windowTitle(), kCaption);
    QStringList frames;
    // findChildren returns the boxes in the order of the dialog's child list, so the comparison
    // depends on the order in which the frames are created as well as on their titles.
    for (const auto* box : dialog.findChildren<QGroupBox*>())
        frames << box->title();
    QCOMPARE(frames, (QStringList{QStringLiteral("Physical Description"), QStringLiteral("Background"),
                                  QStringLiteral("General Personality")}));

    // Two rows show joined text. Race puts a comma between m_raceGroup and m_raceSubgroup; General
    // Personality strings together personality, religion and conformity, each ended by a full
    // stop, with two spaces between them. Every read-only row has a non-empty text, which the loop
    // below relies on.
    const struct {
        int id;
        const char* label;
        const char* text;
        bool editable;
    } boxes[] = {{489, "Age:", "31", false},
                 {490, "Sex:", "Female", false},
                 {491, "Race:", "White Race, N/W Aeropean", false},
                 {494, "Complexion:", "", true},
                 {493, "Attractiveness:", "Attractive (15)", false},
                 {495, "Handedness:", "Right", false},
                 {496, "Height:", "", true},
                 {497, "Weight:", "", true},
                 {499, "Build:", "", true},
                 {498, "Eyes:", "Grey", true},
                 {500, "Hair:", "", true},
                 {510, "Birth Date:", "", true},
                 {509, "Birth Place:", "", true},
                 {501, "Birth Rank:", "1st Child", false},
                 {512, "Citizenship:", "", true},
                 {502, "Background:", "", true},
                 {508, "Connections:", "", true},
                 {514, "General Personality:", "Sober, introverted, sullen.  Sunlight.  Neutral, uncaring.", true},
                 {515, "Quirks:", "", true},
                 {516, "Quote:", "Never twice.", true}};
    for (const auto& b : boxes) {
        QWidget* box = FindControl(&dialog, b.id);
        QVERIFY2(box, b.label);
        QString text;
        bool editable = false;
        // Single-line and multi-line boxes share no text interface, so both classes are tried. A
        // widget of another class leaves text empty and editable false, a pair that no row
        // expects, so it fails the comparison.
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            text = line->text();
            editable = !line->isReadOnly();
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(box)) {
            text = multi->toPlainText();
            editable = !multi->isReadOnly();
        }
        QCOMPARE(text, QString::fromLatin1(b.text));
        QCOMPARE(editable, b.editable);
        // A shown value sits on the window's colour; a field to type in does not.
        QCOMPARE(box->palette().color(QPalette::Base) == box->palette().color(QPalette::Window), !b.editable);
        bool labelled = false;
        // The caption must be tied to its box as a buddy; a label with the right text merely
        // standing nearby does not count.
        for (const auto* label : dialog.findChildren<QLabel*>())
            labelled = labelled || (label->buddy() == box && label->text() == QString::fromLatin1(b.label));
        QVERIFY2(labelled, b.label);
    }
    const std::pair<int, const char*> buttons[] = {
        {2, "&Main Menu"}, {505, "&Spells"}, {506, "S&upplies"}, {504, "&Write File"}};
    for (const auto& [id, label] : buttons) {
        auto* button = FindControlAs<QPushButton>(&dialog, id);
        QVERIFY2(button, label);
        QCOMPARE(button->text(), QString::fromLatin1(label));
    }
    QVERIFY(FindControlAs<QPushButton>(&dialog, 504)->isDefault());
    // Spells starts enabled even though this test adds no spell area. It is a visit to the picking
    // screen that turns it off, as spellsOpensThePickingScreenOnce checks.
    QVERIFY(FindControl(&dialog, 505)->isEnabled());
    QVERIFY(!FindControl(&dialog, 506)->isEnabled());
}

void CSummaryDlgsTest::writeFileReadsTheBoxesAndWritesTheSheet() {
    CSummaryFixture f;
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* height = FindControlAs<QLineEdit>(&dialog, 496);
    height->setFocus();
    QTest::keyClicks(height, QStringLiteral("Tall"));
    auto* personality = FindControlAs<QPlainTextEdit>(&dialog, 514);
    personality->setFocus();
    // The box starts with the joined text, so selecting it all makes the typed text replace it
    // instead of being inserted into it.
    personality->selectAll();
    QTest::keyClicks(personality, QStringLiteral("Grim."));

    // The name is given without its extension; the save dialog adds "vz".
    CFileDialogs::SetNextFileName(Path(f.m_dir / "hero"));
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.m_person.m_height, std::string("Tall"));
    // The whole content of the box becomes m_personality. The fixture never sets m_race, so the
    // next check shows that Write File also stores the joined race, although its box is read-only.
    QCOMPARE(f.m_person.m_personality, std::string("Grim."));
    QCOMPARE(f.m_person.m_race, std::string("White Race, N/W Aeropean"));
    const std::string sheet = ReadBytes(f.m_dir / "hero.vz");
    // The line end is part of the search, so nothing may follow "Grim." on its line; religion and
    // conformity must not be joined on again.
    QVERIFY(sheet.find("Personality: Grim.\r\n") != std::string::npos);
    // The screen says where the sheet went.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("writtenLabel"))->text(),
             QStringLiteral("The character sheet was written to ") + Path(f.m_dir / "hero.vz") + QStringLiteral("."));
    QVERIFY(sheet.find("Quote: Never twice.\r\n") != std::string::npos);

    // Enter is Write File too; a second sheet is the same as the first.
    CFileDialogs::SetNextFileName(Path(f.m_dir / "again.vz"));
    // Return has to be pressed in a single-line box, which passes the key on to the dialog and so
    // to its default button. In a multi-line box it would start a new line, as the Quote test
    // shows.
    height->setFocus();
    QTest::keyClick(height, Qt::Key_Return);
    QCOMPARE(ReadBytes(f.m_dir / "again.vz"), sheet);

    // A cancelled save dialog writes nothing.
    CFileDialogs::SetNextFileName(QString());
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    // An empty name stands for a cancelled save dialog. If the extension were added to it all the
    // same, the result would be a file called just ".vz".
    QVERIFY(!fs::exists(f.m_dir / ".vz"));
    QVERIFY(dialog.isVisible());
    QVERIFY(f.Messages().empty());
}

void CSummaryDlgsTest::writeFileReportsAFailureAndStaysOpen() {
    CSummaryFixture f;
    // The directory "missing" does not exist, so the file cannot be opened for writing. The last
    // checks make sure that the failed attempt neither creates the directory nor shows the text
    // about a written sheet.
    const fs::path target = f.m_dir / "missing" / "hero.vz";
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    CFileDialogs::SetNextFileName(Path(target));
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!model.Ended());
    QCOMPARE(f.Messages().size(), std::size_t{1});
    QVERIFY(f.Messages()[0].find(target.string()) != std::string::npos);
    QVERIFY(!fs::exists(target.parent_path()));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("writtenLabel"))->text().isEmpty());
}

void CSummaryDlgsTest::writeFileWritesTheFormatOfTheChosenFilter_data() {
    // The format column is the position of the chosen filter in the writer list: 0 is the plain
    // sheet, 1 the PDF. The extension is added to a name that has none, so "hero" with 1 becomes
    // "hero.pdf", while "hero.txt" with 1 keeps its name and still holds a PDF.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("plain sheet, extension added") << "hero" << 0 << "hero.vz" << false;
    QTest::newRow("PDF, extension added") << "hero" << 1 << "hero.pdf" << true;
    // The filter decides, whatever the name ends with.
    QTest::newRow("PDF under another name") << "hero.txt" << 1 << "hero.txt" << true;
}

void CSummaryDlgsTest::writeFileWritesTheFormatOfTheChosenFilter() {
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(QString, written);
    QFETCH(bool, pdf);
    CSummaryFixture f;
    f.m_person.m_name = "Ysolde";
    const CWriterList writers = StandardWriters();
    // The context keeps a pointer to the list, so the list must outlive the model and the dialog;
    // declaring it before them ensures that. It is set before the model is built and asked for its
    // writers.
    f.m_context.writers = &writers;
    CSummaryModel model(f.m_context, f.m_runner);
    QCOMPARE(model.Writers()[0].Extension(), std::string("vz"));
    CSummaryDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Written without naming a filter, this sheet is the reference for both kinds of row: the
    // plain row must match it byte for byte, and the PDF rows take their expected page count from
    // it.
    CFileDialogs::SetNextFileName(Path(f.m_dir / "plain.vz"));
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    const std::string plain = ReadBytes(f.m_dir / "plain.vz");
    QVERIFY(plain.find("Name     : Ysolde") != std::string::npos);

    CFileDialogs::SetNextFileName(Path(f.m_dir / name.toStdString()), format);
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    QVERIFY(f.Messages().empty());
    const fs::path target = f.m_dir / written.toStdString();
    const std::string bytes = ReadBytes(target);
    if (!pdf) {
        QCOMPARE(bytes, plain);
        return;
    }
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    QVERIFY(bytes.rfind("%PDF-", 0) == 0);
    // Needs the pdfinfo program on the search path. If it cannot be started, waitForFinished
    // returns false and the test fails.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Path(target)});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Title:\\s+Ysolde\\n"))),
             qPrintable(out));
    // The plain sheet split into pages gives the number the PDF must have, so a sheet of two pages
    // looks for "Pages:" followed by 2.
    const auto pages = QStringLiteral("Pages:\\s+%1\\n").arg(SplitSheetPages(plain).size());
    QVERIFY2(out.contains(QRegularExpression(pages)), qPrintable(out));
}

void CSummaryDlgsTest::previewShowsTheSheetAsWriteFileWouldWriteIt() {
    CSummaryFixture f;
    f.m_person.m_name = "Ysolde";
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    // show() leaves a dialog non-modal, unlike exec(), so the modality is set by hand and the
    // preview opens above a modal screen.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* preview = dialog.findChild<QPushButton*>(QStringLiteral("previewButton"));
    QVERIFY(preview);
    QCOMPARE(preview->text(), QStringLiteral("Pre&view"));
    QVERIFY(!preview->isDefault());
    auto* personality = FindControlAs<QPlainTextEdit>(&dialog, 514);
    personality->setFocus();
    personality->selectAll();
    QTest::keyClicks(personality, QStringLiteral("Grim."));

    // These start with values that the checks below refuse, so the test cannot pass if the timer
    // never reaches the preview. The lambda may capture them by reference because it runs while
    // the click is still in progress.
    int pageCount = -1;
    bool hasPrint = false;
    QString title;
    // Started before the click, because the click stays in the preview's event loop until the
    // preview closes. The timer fires in that loop, copies out what is needed while the preview is
    // alive, and rejects it so that the click can return.
    QTimer::singleShot(0, &dialog, [&] {
        auto* shown = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(shown);
        auto* pages = shown->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        pageCount = pages->pageCount();
        hasPrint = shown->findChild<QAction*>(QStringLiteral("printAction")) != nullptr;
        title = shown->printer()->docName();
        shown->reject();
    });
    QTest::mouseClick(preview, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // The texts typed on the summary are on the previewed sheet, as on the written one.
    QCOMPARE(f.m_person.m_personality, std::string("Grim."));
    CFileDialogs::SetNextFileName(Path(f.m_dir / "hero.vz"));
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    const std::string sheet = ReadBytes(f.m_dir / "hero.vz");
    QVERIFY(sheet.find("Personality: Grim.") != std::string::npos);
    // The page count was noted while the preview was open, but it can be compared only now that
    // the same character has been written and its sheet split into pages.
    QCOMPARE(pageCount, int(SplitSheetPages(sheet).size()));
    QVERIFY(hasPrint);
    QCOMPARE(title, QStringLiteral("Ysolde"));
    QVERIFY(f.Messages().empty());
}

void CSummaryDlgsTest::previewPrintsToAPdfFileWithoutAPrinter() {
    // The message and the route to a file checked below apply where no printer is installed, so a
    // machine that has one skips the test.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is set up here");
    CSummaryFixture f;
    f.m_person.m_name = "Ysolde";
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const fs::path target = f.m_dir / "printed.pdf";
    bool printDialogSeen = false;
    bool previewClosed = false;
    // Two event loops are nested here. The outer timer runs in the preview's loop and starts the
    // inner timer before triggering Print, since trigger() does not return until the print dialog
    // closes. The inner timer then runs in the print dialog's loop.
    QTimer::singleShot(0, &dialog, [&] {
        auto* shown = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(shown);
        QTimer::singleShot(0, shown, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(print);
            printDialogSeen = true;
            // Where the print dialog offers no printer it prints to a file.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            // Format and file name have to be set before the dialog is accepted, because printing
            // goes ahead with the printer's settings once it returns.
            print->printer()->setOutputFileName(Path(target));
            print->done(QDialog::Accepted);
        });
        shown->findChild<QAction*>(QStringLiteral("printAction"))->trigger();
        // After a print the preview is expected to have closed by itself. The outcome is kept
        // first, and rejecting a preview that is still open lets the click return, so the check
        // below fails instead of the test hanging.
        previewClosed = !shown->isVisible();
        if (!previewClosed)
            shown->reject();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("previewButton")),
                      Qt::LeftButton);
    QVERIFY(printDialogSeen);
    QVERIFY(previewClosed);
    QCOMPARE(f.Messages(), std::vector<std::string>{CSheetPreview::kNoPrinter});
    QVERIFY(ReadBytes(target).rfind("%PDF-", 0) == 0);
}

void CSummaryDlgsTest::multiLineEditsRefuseWhatCannotBeStored() {
    CSummaryFixture f;
    // Empties the fixture's quote, so that the box holds nothing but what is typed here.
    f.m_person.m_quote.clear();
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* quote = FindControlAs<QPlainTextEdit>(&dialog, 516);
    quote->setFocus();
    // The box drops U+65E5 as it is typed but keeps the spaces on both sides of it, hence the two
    // spaces in the expected text. U+00EB is kept, and Return adds a line break.
    TypeText(quote, QStringLiteral("Zo\u00EB \u65E5 sings"));
    QTest::keyClick(quote, Qt::Key_Return);
    TypeText(quote, QStringLiteral("twice"));
    QCOMPARE(quote->toPlainText(), QStringLiteral("Zo\u00EB  sings\ntwice"));
    // Even a cancelled save reads the boxes into the character first, which lets the test see the
    // stored text without writing a file.
    CFileDialogs::SetNextFileName(QString());
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 504), Qt::LeftButton);
    // U+00EB is stored as the single byte EB, not as a UTF-8 pair, and the line break as a bare
    // newline.
    QCOMPARE(f.m_person.m_quote, std::string("Zo\xEB  sings\ntwice"));
}

void CSummaryDlgsTest::spellsOpensThePickingScreenOnce() {
    CSummaryFixture f;
    QVERIFY(f.AddSpellArea("Hexes", 20));
    f.Give(0, "Hexes", 20);
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    bool seen = false;
    bool summaryHidden = false;
    // Runs inside the picking screen that the click on Spells opens. The summary must be hidden at
    // that moment; cancelling the picking screen lets the click return and brings the summary
    // back.
    QTimer::singleShot(0, &dialog, [&] {
        auto* pick = qobject_cast<CSpellPickDlg*>(QApplication::activeModalWidget());
        QVERIFY(pick);
        seen = true;
        summaryHidden = !dialog.isVisible();
        QCOMPARE(FindControlAs<QLabel>(pick, 511)->text(), QStringLiteral("Hexes  20"));
        QTest::mouseClick(FindControlAs<QPushButton>(pick, 2), Qt::LeftButton);
    });
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 505), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(summaryHidden);
    QVERIFY(dialog.isVisible());
    // One visit uses the button up, even one that was cancelled with nothing picked. The spell
    // book still has its one list, for the one spell area the character holds.
    QVERIFY(!FindControl(&dialog, 505)->isEnabled());
    QCOMPARE(f.m_person.m_spellBook.size(), std::size_t{1});
}

void CSummaryDlgsTest::mainMenuResetsTheCharacter_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Main Menu") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("closing the window") << 2;
}

void CSummaryDlgsTest::mainMenuResetsTheCharacter() {
    QFETCH(int, how);
    CSummaryFixture f;
    // Gives the character an area and a name, so that the reset has something to clear.
    f.Give(0, "Lore", 10);
    f.m_person.m_name = "Ysolde";
    CSummaryModel model(f.m_context, f.m_runner);
    CSummaryDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Three ways out that must end alike: the Alt+M mnemonic, Escape and the window's close event.
    // Each has to give Rejected and clear the character, and the first one closes after a short
    // delay, hence the polling below.
    if (how == 0)
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
    else if (how == 1)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(f.m_person.m_name.empty());
    QVERIFY(f.m_person.m_ks[0].IsEmpty());
}

void CSummaryDlgsTest::spellPickShowsAListAndPicksByHand() {
    CSummaryFixture f;
    QVERIFY(f.AddSpellArea("Hexes", 20)); // two spells on each level
    f.Give(0, "Hexes", 20);                // total 4, 2 by hand
    CSpellPickModel model(f.m_context);
    CSpellPickDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), kCaption);
    QCOMPARE(FindControlAs<QLabel>(&dialog, 511)->text(), QStringLiteral("Hexes  20"));
    // A steep of 20 opens level 1 alone to picking by hand; the random-pick test shows 25 opening
    // level 2 as well.
    QCOMPARE(Items(FindControlAs<QComboBox>(&dialog, 257)), QStringList{QStringLiteral("Level 1")});
    auto* available = FindControlAs<QListWidget>(&dialog, 509);
    auto* received = FindControlAs<QListWidget>(&dialog, 512);
    auto* total = FindControlAs<QLabel>(&dialog, 387);
    auto* byHand = FindControlAs<QLabel>(&dialog, 514);
    QCOMPARE(Rows(available), (QStringList{QStringLiteral("Spell A1"), QStringLiteral("Spell B1")}));
    QCOMPARE(total->text(), QStringLiteral("4"));
    QCOMPARE(byHand->text(), QStringLiteral("2"));
    QVERIFY(available->isEnabled());
    const std::pair<int, const char*> buttons[] = {{513, "&Pick Random"}, {1, "&Continue"}, {2, "Cancel"}};
    for (const auto& [id, label] : buttons)
        QCOMPARE(FindControlAs<QPushButton>(&dialog, id)->text(), QString::fromLatin1(label));
    QVERIFY(FindControlAs<QPushButton>(&dialog, 1)->isDefault());

    // Row 1 is Spell B1. A pick by hand moves the spell across and takes one from both counters: 4
    // and 2 become 3 and 1.
    DoubleClickRow(available, 1);
    QCOMPARE(Rows(available), QStringList{QStringLiteral("Spell A1")});
    QCOMPARE(Rows(received), QStringList{QStringLiteral("[1] Spell B1")});
    QCOMPARE(total->text(), QStringLiteral("3"));
    QCOMPARE(byHand->text(), QStringLiteral("1"));
    DoubleClickRow(available, 0);
    QCOMPARE(byHand->text(), QStringLiteral("0"));
    QVERIFY(!available->isEnabled());
    // B1 was picked before A1 yet stands after it, so the received list does not follow the order
    // of picking.
    QCOMPARE(Rows(received), (QStringList{QStringLiteral("[1] Spell A1"), QStringLiteral("[1] Spell B1")}));
}

void CSummaryDlgsTest::spellPickLevelsAndRandomPicks() {
    CSummaryFixture f;
    QVERIFY(f.AddSpellArea("Hexes", 40)); // four spells on each level
    f.Give(0, "Hexes", 25);                // levels 3, total 10, 5 by hand
    CSpellPickModel model(f.m_context);
    CSpellPickDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* level = FindControlAs<QComboBox>(&dialog, 257);
    QCOMPARE(Items(level), (QStringList{QStringLiteral("Level 1"), QStringLiteral("Level 2")}));
    // Index 1 is Level 2. The choice is made before the random picks because the final check reads
    // what is left of that level.
    level->setCurrentIndex(1);
    auto* available = FindControlAs<QListWidget>(&dialog, 509);
    QCOMPARE(Rows(available).first(), QStringLiteral("Spell A2"));

    // Ten picks over levels 1 to 3 (weights 3, 2, 1): four of level 1, then
    // level 3 until its four are gone; once levels 1 and 3 are empty level 2 is rolled.
    for (int k = 0; k < 4; ++k) {
        // The weights add up to six: a roll of 1 to 3 means level 1, 4 or 5 level 2, and 6 level
        // 3. The second die has as many sides as the level has spells left, so it shrinks from 4
        // to 1, and it is rolled even for the last spell.
        f.m_dice.Expect(6, 1);
        f.m_dice.Expect(4 - k, 1);
    }
    for (int k = 0; k < 4; ++k) {
        f.m_dice.Expect(6, 6);
        f.m_dice.Expect(4 - k, 1);
    }
    f.m_dice.Expect(6, 2); // level 1: empty, roll again
    // The 5 means level 2, and 4 of 4 takes Spell D2. The next roll of 4 means level 2 again,
    // where 1 of 3 takes Spell A2, leaving B2 and C2 for the check below.
    f.m_dice.Expect(6, 5);
    f.m_dice.Expect(4, 4);
    f.m_dice.Expect(6, 4);
    f.m_dice.Expect(3, 1);
    // A mnemonic clicks its button a moment later, as a click that shows.
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(f.m_dice.Done());
    // Prints each mismatched roll first, because the QVERIFY after it could say no more than that
    // the list was not empty.
    for (const std::string& failure : f.m_dice.FailedRolls())
        qWarning("%s", failure.c_str());
    QVERIFY(f.m_dice.FailedRolls().empty());
    QCOMPARE(Rows(FindControlAs<QListWidget>(&dialog, 512)).size(), 10);
    QCOMPARE(FindControlAs<QLabel>(&dialog, 387)->text(), QStringLiteral("0"));
    // The random picks spend the whole total of ten, so nothing is left to pick by hand either,
    // and the list is disabled although two spells remain in it.
    QCOMPARE(FindControlAs<QLabel>(&dialog, 514)->text(), QStringLiteral("0"));
    QCOMPARE(Rows(available), (QStringList{QStringLiteral("Spell B2"), QStringLiteral("Spell C2")}));
    QVERIFY(!available->isEnabled());
}

void CSummaryDlgsTest::spellPickContinueAsksAndClosesAfterTheLastList() {
    CSummaryFixture f;
    QVERIFY(f.AddSpellArea("Hexes", 20));
    f.Give(0, "Hexes", 20);
    CSpellPickModel model(f.m_context);
    CSpellPickDlg dialog(model, f.m_runner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    DoubleClickRow(FindControlAs<QListWidget>(&dialog, 509), 0);
    // The answer is queued before Return is pressed, since the question appears while the key is
    // handled. One of four picks is made, so Continue has to ask; the answer no keeps the screen
    // open.
    f.m_prompter.AddAnswer(false);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.Messages(), std::vector<std::string>{"Spells still left to pick.  Continue anyway"});
    QVERIFY(f.m_prompter.m_messages[0].question);
    f.m_prompter.AddAnswer(true);
    QTest::mouseClick(FindControlAs<QPushButton>(&dialog, 1), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    // Continuing past the last list ends the dialog with Rejected, the same result as leaving it,
    // so a caller cannot tell the two apart by the result.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.m_person.m_spellBook.size(), std::size_t{1});
    // One pick gives a count of two: the spell is at index 1, after another entry, and its stored
    // name begins with a space.
    QCOMPARE(f.m_person.m_spellBook[0]->Count(), std::size_t{2});
    QCOMPARE(f.m_person.m_spellBook[0]->Items()[1]->m_name, std::string(" Spell A1"));
}

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file; without it the class's meta-object would
// be undefined at link time.
QTEST_MAIN(CSummaryDlgsTest)
#include "CSummaryDlgsTest.moc"
