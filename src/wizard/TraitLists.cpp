/*
 * Makes the widgets shared by the trait screens and arranges them. A caller makes the taken list
 * and the trait grid first, then hands both to LayOutBesideTaken, which installs the finished
 * layout on the dialog.
 */
#include "wizard/TraitLists.h"

#include "ui/CRowChoice.h"
#include "ui/ControlIds.h"
#include "ui/Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vantarrows {

QListWidget* TakenList(QWidget* dialog) {
    auto* taken = new QListWidget(dialog);
    SetControlId(taken, 440, QStringLiteral("takenList"));
    FitWidth(taken, 30);
    return taken;
}

QGridLayout* TraitListGrid(QWidget* dialog, std::array<QListWidget*, 3>& lists,
                           const std::function<void(int trait, std::size_t row)>& choose) {
    auto* grid = new QGridLayout;
    for (std::size_t t = 0; t < lists.size(); ++t) {
        const CTraitList& trait = kTraitLists[t];
        auto* list = new QListWidget(dialog);
        SetControlId(list, trait.listId, QString::fromLatin1(trait.listName));
        grid->addWidget(new QLabel(QString::fromLatin1(trait.title), dialog), 0,
                        static_cast<int>(t));
        FitWidth(list, 22);
        grid->addWidget(list, 1, static_cast<int>(t));
        lists[t] = list;
        const int slot = static_cast<int>(t);
        // Both captures are copies, because the callback runs long after this function and its
        // loop variable are gone. The slot, 0 to 2, tells choose which trait list was used.
        CRowChoice::Connect(list, [choose, slot](int row) { choose(slot, static_cast<std::size_t>(row)); });
    }
    return grid;
}

void LayOutBesideTaken(QWidget* dialog, QListWidget* taken, QLayout* lists, QLayout* buttons) {
    auto* right = new QVBoxLayout;
    right->addLayout(lists, 1);
    right->addLayout(buttons);
    // Passing the dialog installs this as its top layout, so the dialog must not have one yet.
    auto* outer = new QHBoxLayout(dialog);
    outer->addWidget(taken, 1);
    outer->addLayout(right, 2);
}

} // namespace vantarrows
