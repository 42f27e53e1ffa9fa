/*
 * Drives widgets with key and mouse events sent straight to them, so their handlers have run when
 * a helper returns. The list helpers turn a row into a point of the viewport and click there;
 * DoubleClickText finds its row first and hands it to DoubleClickRow. A failed QVERIFY records the
 * failure and leaves only the helper it stands in, so the calling test runs on.
 */
#include "QtWidgetTesting.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

namespace vantarrows::test {

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    // Going through c_str() ends a text at its first zero byte.
    for (const std::string& text : texts)
        list << QString::fromLatin1(text.c_str());
    return list;
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The character travels as the event's text, with no key code, so one without a key of its
        // own can be typed too.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void TypeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // The first key typed replaces the selection; an empty text types nothing and leaves the old
    // content.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QStringList Rows(const QAbstractItemView* list) {
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString();
    return rows;
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void ClickRow(QAbstractItemView* list, int row) {
    QVERIFY(row >= 0 && row < list->model()->rowCount());
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolling comes before visualRect, whose result is in viewport coordinates and changes with
    // the scroll position.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void DoubleClickRow(QAbstractItemView* list, int row) {
    QVERIFY(row >= 0 && row < list->model()->rowCount());
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void DoubleClickText(QAbstractItemView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    // The -1 asks for all matches, so a text shown twice fails the check below just as a missing
    // one does.
    const auto rows = model->match(model->index(0, 0), Qt::DisplayRole, text, -1, Qt::MatchExactly);
    QVERIFY2(rows.size() == 1, qPrintable(text));
    DoubleClickRow(list, rows.front().row());
}

} // namespace vantarrows::test
