// Where the save dialog of a sheet starts, and that the folder of a written
// sheet is remembered from one run to the next.

#include "CTempDir.h"
#include "ui/CSheetFolder.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

#include <filesystem>

using namespace vantarrows;
namespace fs = std::filesystem;

// Builds a small home tree in a temporary folder, points the environment at it and asks
// CSheetFolder where a save should start. The rows of the first test vary the remembered folder
// and whether Documents exists; the second test closes the settings and opens them again to stand
// for a new run. Both keep their ini file inside the temporary folder, so the user's own settings
// take no part.
class SheetFolderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startFolder_data();
    void startFolder();
    void rememberedAcrossRuns();
};

namespace {
QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}
} // namespace

void SheetFolderTest::startFolder_data() {
    QTest::addColumn<QString>("remembered"); // relative to the home folder; empty: none
    QTest::addColumn<bool>("documents");     // whether ~/Documents exists
    QTest::addColumn<QString>("expected");   // relative to the home folder
    QTest::newRow("first run: the documents folder") << QString() << true << QStringLiteral("Documents");
    QTest::newRow("the folder last written to") << QStringLiteral("sheets") << true << QStringLiteral("sheets");
    QTest::newRow("a remembered folder that is gone") << QStringLiteral("gone") << true << QStringLiteral("Documents");
    QTest::newRow("no documents folder: home") << QString() << false << QString();
}

void SheetFolderTest::startFolder() {
    QFETCH(QString, remembered);
    QFETCH(bool, documents);
    QFETCH(QString, expected);
    test::CTempDir home;
    qputenv("HOME", QFile::encodeName(Q(home.Path())));
    // Qt reads user-dirs.dirs from here to place the documents folder. The test makes no such
    // folder, so the user's own file cannot move Documents elsewhere.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Q(home / "config")));
    fs::create_directories(home / "sheets");
    if (documents)
        fs::create_directories(home / "Documents");
    QSettings settings(Q(home / "settings.ini"), QSettings::IniFormat);
    CSheetFolder folder(settings);
    // Remember takes the path of the sheet, not its folder: "sheets" passes sheets/hero.vz and
    // expects sheets back.
    if (!remembered.isEmpty())
        folder.Remember(Q(home.Path()) + QLatin1Char('/') + remembered + QStringLiteral("/hero.vz"));
    QCOMPARE(QDir(folder.StartFolder()).canonicalPath(),
             QDir(Q(home.Path()) + QLatin1Char('/') + expected).canonicalPath());
}

void SheetFolderTest::rememberedAcrossRuns() {
    test::CTempDir dir;
    fs::create_directories(dir / "a b");
    {
        // The inner scope matters: the destructor of QSettings writes pending changes to the file
        // before the second one opens it.
        QSettings settings(Q(dir / "settings.ini"), QSettings::IniFormat);
        CSheetFolder(settings).Remember(Q(dir / "a b" / "hero.vz"));
    }
    QSettings settings(Q(dir / "settings.ini"), QSettings::IniFormat);
    QCOMPARE(CSheetFolder(settings).StartFolder(), Q(dir / "a b"));
}

QTEST_MAIN(SheetFolderTest)
#include "SheetFolderTest.moc"
