#pragma once
// Small helpers every screen uses to make and refresh its widgets.

#include "ui/ControlIds.h"
#include "ui/Latin1.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <string>

namespace vantarrows {

// A push button with its control id and object name; it never becomes the
// default button just by taking the focus.
inline QPushButton* MakeButton(QWidget* parent, int id, const QString& label, const QString& name) {
    auto* button = new QPushButton(label, parent);
    button->setAutoDefault(false);
    SetControlId(button, id, name);
    return button;
}

// Sets an edit's text only when it differs, so the cursor and selection of
// an unchanged field stay where the player left them.
inline void ShowText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

inline void ShowText(QLineEdit* edit, const std::string& latin1) { ShowText(edit, FromLatin1(latin1)); }

// Makes a row of a list current as a list widget does: where the list
// selects one row, the current row is the selected one.
inline void SetCurrentRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    switch (list->selectionMode()) {
    case QAbstractItemView::SingleSelection:
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        break;
    case QAbstractItemView::NoSelection:
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        break;
    default:
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::SelectCurrent);
        break;
    }
}

// Makes a list wide enough for about chars characters of the current font,
// so that K/S area names are not cut at any font size.
inline void FitWidth(QListWidget* list, int chars) {
    const int text = list->fontMetrics().averageCharWidth() * chars;
    list->setMinimumWidth(text + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
}

} // namespace vantarrows
