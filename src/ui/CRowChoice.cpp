#include "ui/CRowChoice.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

#include <algorithm>

namespace vantarrows {

void CRowChoice::Connect(QListWidget* list, std::function<void(int row)> choose) {
    new CRowChoice(list, std::move(choose));
}

CRowChoice::CRowChoice(QListWidget* list, std::function<void(int row)> choose)
    : QObject(list), m_list(list), m_choose(std::move(choose)) {
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Choose(m_list->row(item)); });
}

void CRowChoice::Choose(int row) {
    if (row < 0 || row >= m_list->count())
        return;
    // A copy: choosing may close the screen and take the list with it.
    const auto choose = m_choose;
    choose(row);
}

bool CRowChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool pick = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (!pick || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int row = m_list->currentRow();
    QListWidgetItem* item = row >= 0 ? m_list->item(row) : nullptr;
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return false;
    // As a double-click does, the key makes the row the selected one first.
    if (!item->isSelected())
        m_list->setCurrentRow(row);
    QPointer<QListWidget> list = m_list;
    Choose(row);
    // The rows were refilled: stay at the same place, so the next key goes on from there.
    if (list && list->hasFocus() && list->currentRow() < 0 && list->count() > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
    return true;
}

} // namespace vantarrows
