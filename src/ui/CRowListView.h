#pragma once
// A list box of a screen model's sorted rows that costs the same whatever
// the number of rows: all rows take one size (as high as a row, as wide as
// the widest), so where a row stands is a product, never a layout of every
// row, and following an added or removed row touches that row alone. It
// looks and acts as a list box of one column does: clicking, the keyboard,
// selection, the current row, scrolling by rows.

#include "screens/CSortedRows.h"
#include "ui/CRowListModel.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

namespace vantarrows {

class CRowListView final : public QAbstractItemView {
    Q_OBJECT
public:
    explicit CRowListView(QWidget* parent = nullptr);

    // Shows rows, following what changed since they were last shown. When
    // they changed, the list stands as one filled anew (nothing current, at
    // its top) with the row selected, if any, made current and scrolled to;
    // true then. Selected() is kept either way. The list's signals stay
    // silent meanwhile.
    template <typename Rows>
    bool Show(const Rows& rows, int selected) {
        const QSignalBlocker blocker(this);
        const bool changed = m_model->Follow(rows);
        if (changed) {
            RowsChanged(m_model->FirstChanged());
            ShowFromTop();
        }
        ShowSelected(selected);
        return changed;
    }

    int Count() const { return m_model->rowCount(); }
    // The row current or selected; -1 for none.
    int CurrentRow() const;
    int SelectedRow() const;
    // As a list widget makes a row current: it is also selected where the
    // list selects one row.
    void SetCurrentRow(int row);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

Q_SIGNALS:
    // The selection changed, by the person or by the program.
    void rowSelectionChanged();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowFromTop();
    void ShowSelected(int row);
    void Measure();
    // The rows from first on may stand otherwise: the scroll bars follow,
    // and what of them is in view is painted anew.
    void RowsChanged(int first);
    // The size of every row; empty while there is none.
    QSize RowSize() const;
    bool ScrollsByRow() const { return verticalScrollMode() == ScrollPerItem; }
    // How many whole rows the viewport shows.
    int RowsPerPage() const;
    int RowAtContentY(int y) const;

    CRowListModel* m_model;
    mutable QSize m_rowSize;
    // The widest row's width when the size of a row was last found.
    mutable int m_widest = 0;
};

} // namespace vantarrows
