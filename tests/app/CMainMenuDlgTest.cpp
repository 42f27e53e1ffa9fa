/*
 * Tests the main menu on its own, with small screen factories keyed by button id, and inside a
 * whole CGeneratorApp. Running a screen blocks until it closes, so the tests queue zero-delay
 * timers beforehand to look at the open screen and close it. Qt Test runs the slots in the order
 * the class declares them, and that order matters here.
 */
#include "app/CGeneratorApp.h"
#include "app/CMainMenuDlg.h"
#include "CTempDir.h"
#include "screens/CScriptedPrompter.h"
#include "ui/CFileDialogs.h"
#include "ui/CMessageBox.h"
#include "ui/ControlIds.h"

#include <fstream>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace vantarrows;

class CMainMenuDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // First: a QUIT ends every later modal loop of the test program at once.
    void perUserFolderIsFilledWhenAScreenFirstOpensTheTables();
    void buttonsInOrderWithIdsAndLabels();
    void openCharacterRefusesABadFileNamingTheField();
    void buttonsWithoutScreensAreDisabled();
    void quitAndEscapeEndTheMenu_data();
    void quitAndEscapeEndTheMenu();
    void menuHidesWhileAScreenRunsAndComesBack();
    void quittingAtOnceTouchesNoTableFile();
    void everyScreenButtonIsEnabledInTheApplication();
};

// Walks the expected buttons from top to bottom and checks id, label, rising position and equal
// width.
void CMainMenuDlgTest::buttonsInOrderWithIdsAndLabels() {
    CMainMenuDlg menu({});
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.windowTitle(), QStringLiteral("Vantarrows"));
    const std::pair<int, const char*> expected[] = {
        {122, "Generate Orbisk Character"}, {126, "&Open Character..."}, {124, "Add / Modify K/S Areas"},
        {123, "Add / Modify Spells"},       {125, "Add / Modify Vocations"},
        {391, "Miscellaneous Data Tables"}, {1, "QUIT"}};
    // Starting below zero lets a first button at y 0 pass; a negative width means that none has
    // been measured yet.
    int lastY = -1;
    int width = -1;
    for (const auto& [id, label] : expected) {
        auto* button = FindControlAs<QPushButton>(&menu, id);
        QVERIFY2(button, label);
        QCOMPARE(button->text(), QString::fromLatin1(label));
        QVERIFY(button->y() > lastY);
        lastY = button->y();
        // QUIT is left out of the width comparison and is checked for centring instead.
        if (id != 1) {
            if (width >= 0)
                QCOMPARE(button->width(), width);
            width = button->width();
        }
    }
    auto* quit = FindControlAs<QPushButton>(&menu, 1);
    QVERIFY(quit->isDefault());
    auto* top = FindControlAs<QPushButton>(&menu, 122);
    // Halving whole pixels can round the two centres apart, so a difference of one is allowed.
    QVERIFY(qAbs((quit->x() + quit->width() / 2) - (top->x() + top->width() / 2)) <= 1);
}

void CMainMenuDlgTest::openCharacterRefusesABadFileNamingTheField() {
    test::CTempDir dir;
    const std::filesystem::path bad = dir / "bad.vzc";
    // The format name matches, so that the version is what gets refused.
    std::ofstream(bad) << R"({"format": "vantarrows-character", "version": 9})";
    CScriptedPrompter script;
    // The script is a local object, so it is taken out again below before it goes out of scope.
    CMessageBox::SetScript(&script);
    CGeneratorApp app(1, {dir.Path(), CDataLocation::ESource::Given});
    app.InitInstance();
    QStringList shown;
    // No screen should open here. If one did, it would be recorded and then rejected from its own
    // event loop, so the test would fail instead of hanging.
    app.Runner().m_onShow = [&](QDialog& dialog) {
        shown << dialog.objectName();
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    };
    CFileDialogs::SetNextOpenFileName(QString::fromStdString(bad.string()));
    QTest::mouseClick(app.MainMenu()->Button(CMainMenuDlg::kOpenCharacter), Qt::LeftButton);
    // A cancelled dialog opens nothing and says nothing.
    CFileDialogs::SetNextOpenFileName(QString());
    app.MainMenu()->RunScreen(CMainMenuDlg::kOpenCharacter);
    CMessageBox::SetScript(nullptr);
    QVERIFY(shown.isEmpty());
    // Counted after both attempts: the bad file gives one message and the cancelled dialog adds
    // none.
    QCOMPARE(script.m_messages.size(), std::size_t{1});
    const std::string& text = script.m_messages[0].text;
    QVERIFY2(text.find("bad.vzc cannot be opened") != std::string::npos, text.c_str());
    QVERIFY2(text.find("field \"version\" is 9: the file was written by a newer program") != std::string::npos,
             text.c_str());
    QVERIFY(app.MainMenu()->isVisible());
    QVERIFY(app.Person().m_name.empty());
}

void CMainMenuDlgTest::buttonsWithoutScreensAreDisabled() {
    // Only button 124 is given a screen, so 122 must be disabled, while QUIT needs none to work.
    CMainMenuDlg menu({{124, [](QWidget*) { return std::make_unique<QDialog>(); }}});
    QVERIFY(FindControl(&menu, 124)->isEnabled());
    QVERIFY(!FindControl(&menu, 122)->isEnabled());
    QVERIFY(FindControl(&menu, 1)->isEnabled());
}

void CMainMenuDlgTest::quitAndEscapeEndTheMenu_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("QUIT") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Close") << 2;
}

void CMainMenuDlgTest::quitAndEscapeEndTheMenu() {
    QFETCH(int, how);
    CMainMenuDlg menu({});
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy spy(&menu, &CMainMenuDlg::quitRequested);
    if (how == 0)
        FindControlAs<QPushButton>(&menu, 1)->click();
    else if (how == 1)
        QTest::keyClick(&menu, Qt::Key_Escape);
    else
        menu.close();
    // Exactly one: a route that passes through more than one handler must not ask to quit twice.
    QCOMPARE(spy.count(), 1);
    QVERIFY(!menu.isVisible());
}

void CMainMenuDlgTest::menuHidesWhileAScreenRunsAndComesBack() {
    // The flags start with the values that fail, so the test also fails if the factory or its
    // timer never runs.
    bool menuVisibleDuringScreen = true;
    bool screenDestroyed = false;
    // The factory is written before the menu is complete, so it reaches the menu through this
    // pointer, which is set before the click.
    CMainMenuDlg* menuPtr = nullptr;
    bool menuVisibleWhileMade = true;
    CMainMenuDlg menu({{391, [&](QWidget* owner) {
                            // A screen that reports as it starts shows its box with the menu gone.
                            menuVisibleWhileMade = menuPtr->isVisible();
                            auto screen = std::make_unique<QDialog>(owner);
                            QObject::connect(screen.get(), &QObject::destroyed,
                                             [&] { screenDestroyed = true; });
                            // Fires once the screen's event loop is running. With the screen as
                            // its context, it is dropped if the screen is destroyed first.
                            QTimer::singleShot(0, screen.get(), [&, s = screen.get()] {
                                menuVisibleDuringScreen = menuPtr->isVisible();
                                s->reject();
                            });
                            return screen;
                        }}});
    menuPtr = &menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QRect before = menu.geometry();
    // Returns only after the screen has run and closed, so the checks can follow directly.
    FindControlAs<QPushButton>(&menu, 391)->click();
    QVERIFY(!menuVisibleWhileMade);
    QVERIFY(!menuVisibleDuringScreen);
    QVERIFY(menu.isVisible());
    QVERIFY(screenDestroyed);
    QCOMPARE(menu.geometry(), before);
}

void CMainMenuDlgTest::quittingAtOnceTouchesNoTableFile() {
    test::CTempDir dir;
    test::CWorkingDir inside(dir.Path());
    {
        // The inner scope destroys the application before the folder is examined, so a file
        // written during shutdown would be caught too.
        CGeneratorApp app(1);
        app.InitInstance();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainMenu()));
        FindControlAs<QPushButton>(app.MainMenu(), CMainMenuDlg::kQuit)->click();
    }
    QVERIFY(std::filesystem::is_empty(dir.Path()));
}

void CMainMenuDlgTest::everyScreenButtonIsEnabledInTheApplication() {
    test::CTempDir dir;
    test::CWorkingDir inside(dir.Path());
    CGeneratorApp app(1);
    app.InitInstance();
    for (const int id : {122, 126, 124, 123, 125, 391, 1})
        QVERIFY(FindControl(app.MainMenu(), id)->isEnabled());
}

// Covers both halves of the rule: starting alone leaves the per-user folder unmade, and running a
// screen that needs the tables fills it from the starter set.
void CMainMenuDlgTest::perUserFolderIsFilledWhenAScreenFirstOpensTheTables() {
    test::CTempDir dir;
    const std::filesystem::path folder = dir / "home/.local/share/vantarrows";
    const CDataLocation::CChoice perUser{folder, CDataLocation::ESource::PerUser};
    const auto starter = [] { return std::optional<std::filesystem::path>(VANTARROWS_STARTER_TABLES); };
    {
        // Starting and ending at once makes no folder.
        CGeneratorApp app(1, perUser);
        app.SetStarterFinder(starter);
        app.InitInstance();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainMenu()));
    }
    QVERIFY(!std::filesystem::exists(folder));

    CGeneratorApp app(1, perUser);
    app.SetStarterFinder(starter);
    app.InitInstance();
    // Stays at -1 if the timer below never runs, and the final check then fails.
    int vocations = -1;
    // Queued before RunScreen, which does not return while the screen is open. It counts the
    // vocations with the tables loaded and then closes the screen.
    QTimer::singleShot(0, [&] {
        vocations = static_cast<int>(app.Context().vocations.m_index.size());
        QApplication::activeModalWidget()->close();
    });
    app.MainMenu()->RunScreen(CMainMenuDlg::kVocations);
    // Compares sizes only; a copy with other contents of the same length would pass.
    for (const char* table : {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"})
        QVERIFY2(std::filesystem::file_size(folder / table) ==
                     std::filesystem::file_size(std::filesystem::path(VANTARROWS_STARTER_TABLES) / table),
                 table);
    QVERIFY(vocations > 0);
}

QTEST_MAIN(CMainMenuDlgTest)
#include "CMainMenuDlgTest.moc"
