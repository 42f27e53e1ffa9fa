/*
 * Checks the Qt layer beneath the screens: message boxes, reading edit fields into values, control
 * numbers, focus, Latin-1 text, the save dialog, ending a modal loop and choosing list rows. A
 * modal call blocks until its dialog closes, so those tests first queue a zero timer, whose code
 * runs inside the dialog's event loop, looks at it and closes it. What it saw goes into captured
 * locals, which are compared after the call returns. The message script and the next file name are
 * set through static functions and reach beyond one object, so a test must not leave a script
 * behind.
 */
#include "screens/CScriptedPrompter.h"
#include "ui/CDataExchange.h"
#include "ui/CFileDialogs.h"
#include "ui/CFocusLineEdit.h"
#include "ui/CMessageBox.h"
#include "ui/CQtScreenRunner.h"
#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Latin1.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace vantarrows;

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself: it fills the table for the slot of the same name, which then runs once for
// each row.
class PlatformLayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageBoxCaptionAndButtons();
    void questionHasYesNoAndQuestionIcon();
    void scriptedMessagesNeverShowABox();
    void dataExchangeStopsAtFirstFailure_data();
    void dataExchangeStopsAtFirstFailure();
    void dataExchangeTextLimit();
    void controlIdsAreFound();
    void focusLostOnlyOnRealFocusChange();
    void latin1Boundary();
    void saveFileNameFromTheTestHook();
    void saveDialogsFilterDecidesTheFormat_data();
    void saveDialogsFilterDecidesTheFormat();
    void closeIfEndedEndsTheModalLoop_data();
    void closeIfEndedEndsTheModalLoop();
    void rowChoiceFromKeysAndDoubleClick_data();
    void rowChoiceFromKeysAndDoubleClick();
};

void PlatformLayerTest::messageBoxCaptionAndButtons() {
    CMessageBox boxes;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    // Queued before Show, since nothing after Show runs until the box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside a lambda QVERIFY returns from the lambda alone. The failure is recorded, but the
        // outer function goes on.
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        box->accept();
    });
    boxes.Show("Cannot open skill.lst");
    // Show was called without a caption, so the program's own one is used.
    QCOMPARE(title, QStringLiteral("Vantarrow"));
    QCOMPARE(text, QStringLiteral("Cannot open skill.lst"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        box->accept();
    });
    boxes.Show("Done", "Saved");
    QCOMPARE(title, QStringLiteral("Saved"));

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        box->accept();
    });
    // A blank caption has to be asked for with this constant, because leaving the caption out
    // gives the default title.
    boxes.Show("Untitled", kBlankCaption);
    QVERIFY(title.isEmpty());
}

void PlatformLayerTest::questionHasYesNoAndQuestionIcon() {
    CMessageBox boxes;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        icon = box->icon();
        buttons = box->standardButtons();
        // Clicks the real button, so the result of Ask comes from the choice of No and not from
        // the box merely being closed.
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!boxes.Ask("Delete this record?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
}

void PlatformLayerTest::scriptedMessagesNeverShowABox() {
    CScriptedPrompter script;
    // The answer is queued before the question, as a scripted Ask has no one to wait for.
    script.AddAnswer(false);
    CMessageBox::SetScript(&script);
    CMessageBox boxes;
    // No timer is queued here, so a real box would block the test at this point.
    boxes.Show("one");
    QVERIFY(!boxes.Ask("two?", "Q"));
    // The script is a local object. Its pointer has to be cleared before the function ends, or
    // later boxes would go to a destroyed script. The checks come afterwards because a failing one
    // returns at once.
    CMessageBox::SetScript(nullptr);
    QCOMPARE(script.m_messages.size(), size_t{2});
    // Messages and questions share one list in the order they came, so the question is entry 1.
    QCOMPARE(script.m_messages[1].caption, std::string("Q"));
}

void PlatformLayerTest::dataExchangeStopsAtFirstFailure_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("message");
    // The index of the field that must be refused, or -1 when all three are accepted. firstValue
    // is what the first variable must hold afterwards.
    QTest::addColumn<int>("failedField");
    QTest::addColumn<int>("firstValue");
    QTest::newRow("all good") << "3" << "5" << "7" << "" << -1 << 3;
    QTest::newRow("not a number") << "3" << "x" << "7" << "Please enter an integer." << 1 << 3;
    // An empty field is an error and is not read as 0; the expected 0 is the value the variable
    // started with.
    QTest::newRow("empty") << "" << "5" << "7" << "Please enter an integer." << 0 << 0;
    QTest::newRow("below range") << "4" << "0" << "7" << "Please enter an integer between 1 and 9." << 1 << 4;
    QTest::newRow("above range") << "4" << "5" << "10" << "Please enter an integer between 1 and 9." << 2 << 4;
    // 70000 does not fit the 16-bit target and is refused, not cut to its low bits. The message
    // gives the range of the type, as this field has no range of its own.
    QTest::newRow("beyond 16 bits") << "70000" << "5" << "7" << "Please enter an integer between -32768 and 32767." << 0 << 0;
}

void PlatformLayerTest::dataExchangeStopsAtFirstFailure() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, message);
    QFETCH(int, failedField);
    QFETCH(int, firstValue);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QLineEdit* edits[3];
    const QString texts[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        edits[i] = new QLineEdit(texts[i], &window);
        layout->addWidget(edits[i]);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus starts on the third field, so a failure in the first or second must move it.
    edits[2]->setFocus();

    CScriptedPrompter prompter;
    std::int16_t a = 0, b = 0, c = 0;
    CDataExchange dx(prompter);
    // The calls are chained, and after one failure the later ones do nothing. In the "below range"
    // row a becomes 4, the 0 is outside 1 to 9, and c keeps its initial 0 although the field holds
    // 7.
    dx.Int(edits[0], a).Int(edits[1], b, 1, 9).Int(edits[2], c, 1, 9);
    QCOMPARE(dx.Ok(), failedField < 0);
    QCOMPARE(int(a), firstValue);
    if (failedField < 0) {
        QVERIFY(prompter.m_messages.empty());
        QCOMPARE(int(c), 7);
        return;
    }
    // Exactly one message per exchange, for the field that stopped it.
    QCOMPARE(prompter.m_messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(prompter.m_messages[0].text), message);
    QVERIFY(prompter.m_messages[0].caption.empty());
    QCOMPARE(QApplication::focusWidget(), edits[failedField]);
    if (failedField < 2)
        QCOMPARE(int(c), 0); // fields after the failure are not read
}

void PlatformLayerTest::dataExchangeTextLimit() {
    CScriptedPrompter prompter;
    QLineEdit edit(QStringLiteral("abcdef"));
    std::string value = "old";
    CDataExchange dx(prompter);
    dx.Text(&edit, value, 5);
    QVERIFY(!dx.Ok());
    // A refused text leaves the old value whole; it is not shortened to fit.
    QCOMPARE(value, std::string("old"));
    QCOMPARE(prompter.m_messages.at(0).text, std::string("Please enter no more than 5 characters."));
    // A new exchange is needed, since the first one has failed and reads nothing more. The limit
    // is inclusive: six characters are refused and five pass.
    CDataExchange again(prompter);
    edit.setText(QStringLiteral("abcde"));
    again.Text(&edit, value, 5);
    QVERIFY(again.Ok());
    QCOMPARE(value, std::string("abcde"));
}

void PlatformLayerTest::controlIdsAreFound() {
    QWidget root;
    auto* button = new QPushButton(&root);
    SetControlId(button, 122, QStringLiteral("generateButton"));
    QCOMPARE(FindControl(&root, 122), button);
    QCOMPARE(FindControlAs<QPushButton>(&root, 122), button);
    // A number that no child carries gives a null pointer, so callers can test for it.
    QCOMPARE(FindControl(&root, 5), nullptr);
    QCOMPARE(ControlId(button), 122);
    QCOMPARE(button->objectName(), QStringLiteral("generateButton"));
}

void PlatformLayerTest::focusLostOnlyOnRealFocusChange() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new CFocusLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt delivers keyboard focus within the active window, so the window is made active before
    // focus is moved.
    QApplication::setActiveWindow(&window);
    QSignalSpy spy(edit, &CFocusLineEdit::focusLost);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12"));
    // Return must not count as leaving the field. QLineEdit's own editingFinished signal would
    // fire here, which is the difference this class makes.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    other->setFocus();
    QCOMPARE(spy.count(), 1);
}

void PlatformLayerTest::latin1Boundary() {
    QVERIFY(IsStorable(QStringLiteral("Caf\u00e9 Noir")));
    QVERIFY(!IsStorable(QStringLiteral("\u03a9mega")));
    // A tab lies within the Latin-1 range and is refused all the same, as a control character.
    QVERIFY(!IsStorable(QStringLiteral("tab\there")));
    const std::string bytes = ToLatin1(QStringLiteral("Caf\u00e9"));
    // One byte per character: U+00E9 becomes the single byte E9, not the two bytes of UTF-8.
    QCOMPARE(bytes, std::string("Caf\xe9"));
    QCOMPARE(FromLatin1(bytes), QStringLiteral("Caf\u00e9"));
    CLatin1Validator validator;
    QString text = QStringLiteral("\u4e2d");
    int pos = 0;
    // Invalid, and not Intermediate, makes a line edit reject the keystroke at once.
    QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
}

void PlatformLayerTest::saveFileNameFromTheTestHook() {
    // The name set here is used as if typed, so no dialog opens. The default extension is added to
    // a bare name, while "hero.txt" below keeps its own.
    CFileDialogs::SetNextFileName(QStringLiteral("/tmp/hero"));
    QCOMPARE(CFileDialogs::GetSaveFileName(nullptr, QStringLiteral("vz"), QStringLiteral("*.vz")),
             QStringLiteral("/tmp/hero.vz"));
    CFileDialogs::SetNextFileName(QStringLiteral("/tmp/hero.txt"));
    QCOMPARE(CFileDialogs::GetSaveFileName(nullptr, QStringLiteral("vz"), QStringLiteral("*.vz")),
             QStringLiteral("/tmp/hero.txt"));
    // An empty name must stay empty; with the extension added it would become ".vz" and look like
    // a choice.
    CFileDialogs::SetNextFileName(QString());
    QVERIFY(CFileDialogs::GetSaveFileName(nullptr, QStringLiteral("vz"), QStringLiteral("*.vz")).isEmpty());
}

void PlatformLayerTest::saveDialogsFilterDecidesTheFormat_data() {
    // How many times Down is pressed in the filter box, counted from the first filter.
    QTest::addColumn<int>("filterDowns");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("the default") << 0 << "hero" << 0 << "hero.vz";
    QTest::newRow("PDF chosen") << 1 << "hero" << 1 << "hero.pdf";
    // The format follows the filter and not the extension, so "hero.txt" is still written as PDF.
    QTest::newRow("PDF chosen, own extension kept") << 1 << "hero.txt" << 1 << "hero.txt";
}

// The real dialog: one filter per format, the first selected; the filter
// the player picks decides the format and the extension a bare name gets.
void PlatformLayerTest::saveDialogsFilterDecidesTheFormat() {
    QFETCH(int, filterDowns);
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(QString, name);
    // A new, empty folder, so that no file of the chosen name exists and Qt has no reason to ask
    // about replacing one.
    QTemporaryDir folder;
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        QCOMPARE(dialog->selectedNameFilter(), filters.value(0));
        // These are the object names inside Qt's own dialog, so the test depends on the widget
        // dialog; a native one has no such children.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int i = 0; i < filterDowns; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        // Save, as the button does.
        static_cast<QDialog*>(dialog)->accept();
    });
    const CSaveChoice choice =
        CFileDialogs::GetSaveFileName(nullptr,
                                      {{QStringLiteral("Character sheet"), QStringLiteral("vz")},
                                       {QStringLiteral("PDF document"), QStringLiteral("pdf")}},
                                      QStringLiteral("*.vz"), folder.path());
    QCOMPARE(filters, (QStringList{QStringLiteral("Character sheet (*.vz)"),
                                   QStringLiteral("PDF document (*.pdf)")}));
    QCOMPARE(choice.format, format);
    QCOMPARE(choice.path, QDir(folder.path()).filePath(name));
}

namespace {
// The smallest model that CloseIfEnded accepts. Ending it with OK or Cancel comes from the base
// class.
class CTestModel : public CScreenModel {
public:
    const char* DialogName() const override { return "QDialog"; }
};
} // namespace

void PlatformLayerTest::closeIfEndedEndsTheModalLoop_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::newRow("shown, OK") << false << true << int(QDialog::Accepted);
    QTest::newRow("shown, Cancel") << false << false << int(QDialog::Rejected);
    // As a runner keeps a screen that drives a chain: hidden, still in its loop.
    QTest::newRow("hidden, OK") << true << true << int(QDialog::Accepted);
    QTest::newRow("hidden, Cancel") << true << false << int(QDialog::Rejected);
}

void PlatformLayerTest::closeIfEndedEndsTheModalLoop() {
    QFETCH(bool, hidden);
    QFETCH(bool, ok);
    QFETCH(int, result);
    QDialog screen;
    CTestModel model;
    bool stayedOpen = false;
    QTimer::singleShot(0, &screen, [&] {
        // The model has not ended yet, so this first call must leave the dialog open.
        CloseIfEnded(screen, model);
        stayedOpen = screen.isVisible();
        // Calls the QWidget version by name, because QDialog's own setVisible(false) would end the
        // modal loop and leave nothing to test.
        if (hidden)
            screen.QWidget::setVisible(false);
        ok ? model.EndOk() : model.EndCancel();
        CloseIfEnded(screen, model);
    });
    // Ends a loop the helper failed to end, so that the failure shows as one.
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &screen, [&] {
        stuck = true;
        // Closing ends the loop by hiding the dialog, which has no effect on one already hidden.
        // It is therefore shown again first, with the attribute that keeps it off the screen. The
        // result -1 differs from both expected results.
        screen.setAttribute(Qt::WA_DontShowOnScreen, true);
        screen.show();
        screen.done(-1);
    });
    guard.start(10000);
    const int got = screen.exec();
    guard.stop();
    QVERIFY(stayedOpen);
    QVERIFY(!stuck);
    QCOMPARE(got, result);
}

void PlatformLayerTest::rowChoiceFromKeysAndDoubleClick_data() {
    // The row current before the key press, with -1 for none. chosen is the row the handler must
    // receive, or -1 when it must not be called.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("defaultFired");
    QTest::newRow("Return") << 1 << int(Qt::Key_Return) << 0 << 1 << false;
    QTest::newRow("keypad Enter") << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 2 << false;
    QTest::newRow("Space") << 0 << int(Qt::Key_Space) << 0 << 0 << false;
    // Without a current row the key is the screen's.
    QTest::newRow("no current row") << -1 << int(Qt::Key_Return) << 0 << -1 << true;
    // With Ctrl held, Return neither chooses a row nor presses the default button.
    QTest::newRow("Ctrl+Return") << 1 << int(Qt::Key_Return) << int(Qt::ControlModifier) << -1 << false;
    QTest::newRow("a letter") << 1 << int(Qt::Key_A) << 0 << -1 << false;
}

// Each chosen row leaves the list, as a pick does on the screens.
void PlatformLayerTest::rowChoiceFromKeysAndDoubleClick() {
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, chosen);
    QFETCH(bool, defaultFired);
    QDialog screen;
    auto* list = new QListWidget(&screen);
    list->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    auto* next = new QPushButton(QStringLiteral("Next"), &screen);
    // The default button shows where Return ended up: it is pressed when the list leaves the key
    // to the dialog, and must stay untouched when the list has used it.
    next->setDefault(true);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(list);
    layout->addWidget(next);
    QList<int> rows;
    CRowChoice::Connect(list, [&](int row) {
        rows << row;
        // takeItem hands the item over to the caller, so it has to be deleted here. The list thus
        // shrinks while the choice is still being handled.
        delete list->takeItem(row);
    });
    QSignalSpy fired(next, &QPushButton::clicked);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    list->setFocus();
    list->setCurrentRow(current);
    QTest::keyClick(list, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(rows, chosen < 0 ? QList<int>{} : QList<int>{chosen});
    QCOMPARE(fired.count(), defaultFired ? 1 : 0);
    if (chosen >= 0 && list->count() > 0) {
        // The next key goes on from the same place.
        QCOMPARE(list->currentRow(), std::min(chosen, list->count() - 1));
        QVERIFY(list->currentItem()->isSelected());
    }

    rows.clear();
    const QPoint at = list->visualItemRect(list->item(0)).center();
    // A real double click starts with a plain click, which must choose nothing. The list of rows
    // therefore ends with a single 0, from the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(rows, QList<int>{0});
}

// Supplies main with a QApplication. The moc output is included below because the class with
// Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(PlatformLayerTest)
#include "PlatformLayerTest.moc"
