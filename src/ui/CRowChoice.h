#pragma once
// Makes a list's "pick this row" act the same from the mouse and from the
// keyboard: a double-click on a row, or Enter, Return or Space while the list
// has the focus and a current row. The key is taken by the list, so it never
// reaches the screen's default button.

#include <QObject>

#include <functional>

class QAbstractItemView;

namespace vantarrows {

class CRowChoice final : public QObject {
    Q_OBJECT
public:
    // choose gets the row; the helper lives as long as the list.
    static void Connect(QAbstractItemView* list, std::function<void(int row)> choose);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CRowChoice(QAbstractItemView* list, std::function<void(int row)> choose);
    void Choose(int row);

    QAbstractItemView* m_list;
    std::function<void(int row)> m_choose;
};

} // namespace vantarrows
