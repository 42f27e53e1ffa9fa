// Dialogs larger than the screen get a scroll area and a size that fits;
// dialogs that fit are left as they are.

#include "ui/CScreenFitter.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

using namespace vantarrows;

class ScreenFitterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fitsTheScreen_data();
    void fitsTheScreen();
};

namespace {

// A dialog whose contents need at least the given size, with a field below
// them and a default button, as the screens have.
struct CBigDialog {
    explicit CBigDialog(QSize contents) {
        auto* filler = new QWidget(&dialog);
        filler->setMinimumSize(contents);
        edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("lastEdit"));
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(filler);
        layout->addWidget(edit);
        layout->addWidget(ok);
    }
    QDialog dialog;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
};

} // namespace

void ScreenFitterTest::initTestCase() {
    CScreenFitter::Install();
}

void ScreenFitterTest::fitsTheScreen_data() {
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::addColumn<QSize>("contents");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("fits") << QSize(room.width() / 2, room.height() / 2) << false;
    QTest::newRow("too wide") << QSize(room.width() * 2, 100) << true;
    QTest::newRow("too tall") << QSize(200, room.height() * 2) << true;
    QTest::newRow("too wide and too tall") << QSize(room.width() * 3, room.height() * 3) << true;
}

void ScreenFitterTest::fitsTheScreen() {
    QFETCH(QSize, contents);
    QFETCH(bool, scrolls);
    CBigDialog big(contents);
    QDialog& dialog = big.dialog;
    QLayout* const ownLayout = dialog.layout();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QRect room = dialog.screen()->availableGeometry();
    QVERIFY2(room.contains(dialog.frameGeometry()), "the dialog is off the screen");
    QVERIFY(dialog.minimumSize().width() <= room.width() && dialog.minimumSize().height() <= room.height());
    QCOMPARE(CScreenFitter::IsFitted(dialog), scrolls);
    QCOMPARE(dialog.findChildren<QScrollArea*>().size(), scrolls ? 1 : 0);
    if (!scrolls) {
        QCOMPARE(dialog.layout(), ownLayout);
        return;
    }

    // The controls moved with their layout: still the dialog's, shown, and
    // reachable by scrolling.
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lastEdit")), big.edit);
    QCOMPARE(big.edit->window(), &dialog);
    QVERIFY(big.edit->isVisible());
    QVERIFY(big.ok->isDefault());
    auto* area = dialog.findChild<QScrollArea*>();
    area->ensureWidgetVisible(big.edit);
    const QRect shown(big.edit->mapTo(area->viewport(), QPoint(0, 0)), big.edit->size());
    QVERIFY(area->viewport()->rect().intersects(shown));

    // Fitting again changes nothing.
    const QRect before = dialog.geometry();
    CScreenFitter::Fit(dialog);
    QCOMPARE(dialog.geometry(), before);
    QCOMPARE(dialog.findChildren<QScrollArea*>().size(), 1);
}

QTEST_MAIN(ScreenFitterTest)
#include "ScreenFitterTest.moc"
