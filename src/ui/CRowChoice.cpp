#include "ui/CRowChoice.h"

#include "ui/Widgets.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace vantarrows {

namespace {

int RowCount(const QAbstractItemView* list) { return list->model() ? list->model()->rowCount() : 0; }

} // namespace

void CRowChoice::Connect(QAbstractItemView* list, std::function<void(int row)> choose) {
    new CRowChoice(list, std::move(choose));
}

CRowChoice::CRowChoice(QAbstractItemView* list, std::function<void(int row)> choose)
    : QObject(list), m_list(list), m_choose(std::move(choose)) {
    list->installEventFilter(this);
    connect(list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { Choose(index.row()); });
}

void CRowChoice::Choose(int row) {
    if (row < 0 || row >= RowCount(m_list))
        return;
    // A copy: choosing may close the screen and take the list with it.
    const auto choose = m_choose;
    choose(row);
}

bool CRowChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_list || event->type() != QEvent::KeyPress || !m_list->model())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool pick = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (!pick || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const QModelIndex current = m_list->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    if (row < 0 || !(m_list->model()->flags(current) & Qt::ItemIsEnabled))
        return false;
    // As a double-click does, the key makes the row the selected one first.
    if (!m_list->selectionModel()->isSelected(current))
        SetCurrentRow(m_list, row);
    QPointer<QAbstractItemView> list = m_list;
    Choose(row);
    // The rows were refilled: stay at the same place, so the next key goes on from there.
    if (list && list->hasFocus() && !list->currentIndex().isValid() && RowCount(list) > 0)
        SetCurrentRow(list, std::min(row, RowCount(list) - 1));
    return true;
}

} // namespace vantarrows
