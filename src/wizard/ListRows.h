#pragma once
// Shows the rows of a model's list in a list widget, in the model's order,
// without the widget's own signals firing while it is refilled.

#include "screens/CSortedRows.h"
#include "ui/Latin1.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace vantarrows {

// Refills the widget when its rows differ from the model's; selects row
// (-1: none). Nothing the widget does here reaches the model.
template <typename Ref, template <typename> class Store, typename Text>
void ShowRows(QListWidget* list, const CSortedRows<Ref, Store, Text>& rows, int selected = -1) {
    const QSignalBlocker blocker(list);
    bool same = list->count() == static_cast<int>(rows.Size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == FromLatin1(rows[static_cast<std::size_t>(i)].text);
    if (!same) {
        list->clear();
        for (const auto& row : rows.Rows())
            list->addItem(FromLatin1(row.text));
    }
    list->clearSelection();
    if (selected >= 0 && selected < list->count())
        list->setCurrentRow(selected);
    else
        list->setCurrentRow(-1);
}

} // namespace vantarrows
