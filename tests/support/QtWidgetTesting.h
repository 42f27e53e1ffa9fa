#pragma once
// Driving and reading the widgets of a dialog under test as a user does:
// typing, clicking and double-clicking list rows, reading rows and items.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <string>
#include <vector>

namespace vantarrows::test {

QStringList Strings(std::initializer_list<const char*> texts);
// Latin-1 texts as Qt strings.
QStringList Texts(const std::vector<std::string>& texts);

// Types text as key presses carrying it, characters beyond ASCII included.
void TypeText(QWidget* widget, const QString& text);
// Focuses the edit, selects what it holds and types text over it.
void TypeOver(QLineEdit* edit, const QString& text);

// The rows of a list box of one column, top to bottom.
QStringList Rows(const QAbstractItemView* list);
QStringList Items(const QComboBox* combo);

// Clicks a row of a list box, scrolled into view.
void ClickRow(QAbstractItemView* list, int row);
// Double-clicks a row as the mouse does: a click, then the second press
// that makes it a double-click.
void DoubleClickRow(QAbstractItemView* list, int row);
// Double-clicks the one row that shows text.
void DoubleClickText(QAbstractItemView* list, const QString& text);

} // namespace vantarrows::test
