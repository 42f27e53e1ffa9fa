// A list box over sorted rows: the model that follows the rows' changes
// agrees with one made afresh from them, and the view over many rows acts
// as a list box does.

#include "QtWidgetTesting.h"
#include "ui/CRowListModel.h"
#include "ui/CRowListView.h"

#include <QPersistentModelIndex>
#include <QBackingStore>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

#include <map>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

class RowListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followingEqualsAFreshList_data();
    void followingEqualsAFreshList();
    void viewOverManyRowsActsAsAListBox();
    void shownAfterAChangeAsPaintedAfresh_data();
    void shownAfterAChangeAsPaintedAfresh();
};

namespace {

using CRows = CSortedRows<int>;

// One step of a screen between two refreshes: "+text" adds a row, "-n"
// removes row n, "refill" fills the rows anew, "many" adds 70 rows one by one,
// "wide" adds a row thousands of characters long.
void Apply(CRows& rows, const QString& step, int& serial) {
    if (step == QStringLiteral("wide")) {
        ++serial;
        rows.Add("Wide" + std::string(5000 + static_cast<std::size_t>(serial), 'e'), serial);
    } else if (step == QStringLiteral("refill")) {
        std::vector<std::string> texts;
        for (const auto& row : rows.Rows())
            texts.push_back(row.text);
        texts.push_back("Refilled");
        rows.Clear();
        rows.AddAll(texts, [&](const std::string& text) { return CRows::Row{text, ++serial}; });
    } else if (step == QStringLiteral("many")) {
        for (int k = 0; k < 70; ++k) {
            ++serial;
            rows.Add("Many " + std::to_string(serial), serial);
        }
    } else if (step.startsWith(QLatin1Char('+'))) {
        rows.Add(step.mid(1).toStdString(), ++serial);
    } else {
        rows.RemoveAt(static_cast<std::size_t>(step.mid(1).toInt()));
    }
}

QStringList TextsOf(const CRows& rows) {
    QStringList texts;
    for (const auto& row : rows.Rows())
        texts << QString::fromStdString(row.text);
    return texts;
}

} // namespace

void RowListTest::followingEqualsAFreshList_data() {
    QTest::addColumn<QStringList>("steps");   // each refresh's steps, separated by "|"
    QTest::addColumn<bool>("followsRowByRow"); // the last refresh told each row's change
    const auto steps = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("one added") << steps("+beta") << true;
    QTest::newRow("added before, same place twice") << steps("+Beta +alpha +ALPHA") << true;
    QTest::newRow("removed first, middle, last") << steps("-0 | -1 | -2") << true;
    QTest::newRow("the widest removed") << steps("+Aaaaaaaaaaaaaaaaaaaaaaaaaaa -0 +Zz") << true;
    QTest::newRow("a row far wider than any added, then removed") << steps("wide +Wider | wide | -5 | -5") << true;
    QTest::newRow("renamed: removed and added") << steps("-1 +Cartography | -4 +Aaa") << true;
    QTest::newRow("past the changes kept") << steps("many -3") << false;
    QTest::newRow("past them, then one") << steps("many | -3") << true;
    QTest::newRow("after a refill") << steps("+x refill") << false;
    QTest::newRow("a refill, then one") << steps("refill | +x") << true;
}

void RowListTest::followingEqualsAFreshList() {
    QFETCH(QStringList, steps);
    QFETCH(bool, followsRowByRow);
    CRows rows;
    int serial = 0;
    for (const char* text : {"Riding", "boating", "Swimming", "Archery", "tracking"})
        rows.Add(text, ++serial);
    CRowListModel model;
    std::array<int, 256> advances{};
    for (std::size_t c = 0; c < advances.size(); ++c)
        advances[c] = 1 + static_cast<int>(c % 7);
    model.SetAdvances(advances);
    model.Follow(rows);

    QStringList refresh;
    steps << QStringLiteral("|");
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const QString& step = steps[k];
        if (step != QStringLiteral("|")) {
            refresh << step;
            continue;
        }
        // Where each row stood, to see that the model moved it as the rows did.
        std::vector<std::pair<QPersistentModelIndex, QString>> held;
        for (int row = 0; row < model.rowCount(); ++row)
            held.emplace_back(model.index(row, 0), model.index(row, 0).data().toString());
        int resets = 0;
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { ++resets; });
        for (const QString& s : refresh)
            Apply(rows, s, serial);
        QVERIFY(model.Follow(rows));
        QVERIFY(!model.Follow(rows));
        model.disconnect(this);

        const QStringList texts = TextsOf(rows);
        QCOMPARE(model.rowCount(), texts.size());
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.index(row, 0).data().toString(), texts[row]);
        if (resets == 0) {
            for (const auto& [index, text] : held)
                if (index.isValid())
                    QCOMPARE(texts[index.row()], text);
                else
                    QVERIFY2(!texts.contains(text), qPrintable(text));
        }
        if (k + 1 == steps.size())
            QCOMPARE(resets == 0, followsRowByRow);

        CRowListModel fresh;
        fresh.SetAdvances(advances);
        fresh.Follow(rows);
        QCOMPARE(model.WidestText(), fresh.WidestText());
        refresh.clear();
    }
}

// Many rows, the viewport showing a few: clicks, keys and the selection shown
// by the program all land on the rows meant, and the current row stays in view.
void RowListTest::viewOverManyRowsActsAsAListBox() {
    CRows rows;
    for (int k = 0; k < 5000; ++k)
        rows.Add("Row " + std::to_string(10000 + k), k);
    CRowListView view;
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    int selections = 0;
    connect(&view, &CRowListView::rowSelectionChanged, this, [&] { ++selections; });

    QVERIFY(view.Show(rows, 4000));
    QCOMPARE(selections, 0);
    QCOMPARE(view.SelectedRow(), 4000);
    QCOMPARE(view.CurrentRow(), 4000);
    const QRect shown = view.visualRect(view.model()->index(4000, 0));
    QVERIFY(view.viewport()->rect().contains(shown));
    QCOMPARE(view.indexAt(shown.center()).row(), 4000);

    ClickRow(&view, 4001);
    QCOMPARE(view.SelectedRow(), 4001);
    QCOMPARE(selections, 1);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.SelectedRow(), 4002);
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.SelectedRow(), 4999);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.model()->index(4999, 0))));
    QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.SelectedRow(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    const int page = view.viewport()->height() / view.visualRect(view.model()->index(0, 0)).height();
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.SelectedRow(), page - 1);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.SelectedRow(), 0);

    // A row added above the selection moves it down with its row; the list
    // then stands as shown anew with that row selected.
    rows.Add("Row 0", -1);
    QVERIFY(view.Show(rows, 1));
    QCOMPARE(view.SelectedRow(), 1);
    QCOMPARE(Rows(&view).front(), QStringLiteral("Row 0"));
    rows.RemoveAt(1);
    QVERIFY(view.Show(rows, -1));
    QCOMPARE(view.SelectedRow(), -1);
    QCOMPARE(view.CurrentRow(), -1);
    QCOMPARE(view.Count(), 5000);
}

void RowListTest::shownAfterAChangeAsPaintedAfresh_data() {
    // As above, and "at:n" shows row n selected, "cut:n" leaves the first n
    // rows, "across" scrolls halfway to the right.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("selected");
    const auto steps = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("first removed") << steps("-0") << -1;
    QTest::newRow("one removed in view, one selected below") << steps("-2") << 4;
    QTest::newRow("added at the top") << steps("+Aardvark") << -1;
    QTest::newRow("added in view") << steps("+Row 100003") << 3;
    QTest::newRow("renamed within view") << steps("-1 +Row 100005") << -1;
    QTest::newRow("renamed out of view") << steps("-1 +Row 100045") << -1;
    QTest::newRow("removed below view") << steps("-400") << -1;
    QTest::newRow("the widest added") << steps("+Row_10002_and_a_much_longer_name_than_any") << -1;
    QTest::newRow("scrolled, removed above view") << steps("at:200 -3") << 205;
    QTest::newRow("scrolled, removed in view") << steps("at:200 -202") << 204;
    QTest::newRow("scrolled to the foot, last removed") << steps("at:499 -499") << -1;
    QTest::newRow("few rows: the slider grows") << steps("cut:14 -3") << -1;
    QTest::newRow("few rows: no more scrolling") << steps("cut:12 at:11 -11 -0") << -1;
    QTest::newRow("few rows, then enough to scroll") << steps("cut:10 +Aa +Ab +Ac +Ad") << -1;
    QTest::newRow("wider than the view, first removed") << steps("+Aa_a_much_longer_name_than_any_other_row -0 -0") << -1;
    QTest::newRow("scrolled across, the widest removed") << steps("+Row_100001_a_much_longer_name_than_any_other across -1") << -1;
}

// The list paints only what a change moved: what the window then shows is
// what the list paints afresh.
void RowListTest::shownAfterAChangeAsPaintedAfresh() {
    QFETCH(QStringList, steps);
    QFETCH(int, selected);
    CRows rows;
    int serial = 0;
    for (int k = 0; k < 500; ++k)
        rows.Add("Row " + std::to_string(100000 + 2 * k), ++serial);
    CRowListView view;
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.resize(220, 160);
    // Away from the pointer, which would mark the row under it.
    view.move(QCursor::pos() + QPoint(300, 300));
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.Show(rows, -1);
    QCoreApplication::processEvents();
    for (const QString& step : steps) {
        if (step == QStringLiteral("across")) {
            view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
        } else if (step.startsWith(QStringLiteral("at:"))) {
            view.Show(rows, step.mid(3).toInt());
        } else if (step.startsWith(QStringLiteral("cut:"))) {
            while (rows.Size() > step.mid(4).toUInt()) {
                rows.RemoveAt(rows.Size() - 1);
                view.Show(rows, -1);
            }
        } else {
            Apply(rows, step, serial);
            view.Show(rows, selected);
        }
        QCoreApplication::processEvents();
    }
    // A scroll bar shows exactly while it has room to move.
    for (const QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()})
        QCOMPARE(bar->isVisibleTo(&view), bar->minimum() < bar->maximum());
    // What the window holds, painted bit by bit, against the list painted whole.
    QPaintDevice* store = view.backingStore()->paintDevice();
    QCOMPARE(store->devType(), int(QInternal::Image));
    const QImage shown = static_cast<QImage*>(store)->copy(view.rect());
    const QImage afresh = view.grab().toImage().convertToFormat(shown.format());
    QCOMPARE(shown.size(), afresh.size());
    QVERIFY(shown == afresh);
}

QTEST_MAIN(RowListTest)
#include "RowListTest.moc"
