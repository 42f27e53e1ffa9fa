#include "ui/CRowListView.h"

#include "ui/Latin1.h"
#include "ui/Widgets.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace vantarrows {

namespace {

// A scroll bar that paints itself anew on a change of its range or steps
// only when that changes what it shows: a row more or less among many rows,
// or a widest row a pixel wider, moves its slider by no pixel, and the steps
// show nowhere.
class CRowScrollBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override {
        if ((change == SliderRangeChange || change == SliderStepsChange) && m_painted && Look() == m_look)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent* event) override {
        m_look = Look();
        m_painted = true;
        QScrollBar::paintEvent(event);
    }

private:
    // What of the range a painted scroll bar shows: where its slider
    // stands, and whether it stands at either end or has no room to move.
    struct CLook {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool fixed = false;
        bool operator==(const CLook&) const = default;
    };
    CLook Look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum(), minimum() == maximum()};
    }

    CLook m_look;
    bool m_painted = false;
};

// Sets a bar's range from 0 to max. The scroll area lays its bars out anew,
// and paints them anew, at every change of a range it hears of; where the bar
// keeps its value and has room to move before and after, or had none and
// has none, that layout would come out as it stands, so the change goes
// unheard. The bar itself still follows it.
void SetRange(QScrollBar* bar, int max) {
    const bool moves = bar->minimum() < bar->maximum();
    if (bar->minimum() == 0 && moves == (max > 0) && bar->value() <= max) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, max);
    } else {
        bar->setRange(0, max);
    }
}

} // namespace

CRowListView::CRowListView(QWidget* parent) : QAbstractItemView(parent), m_model(new CRowListModel(this)) {
    // The view follows its own scroll bars as it follows the ones it was made with.
    auto* vertical = new CRowScrollBar(Qt::Vertical, this);
    setVerticalScrollBar(vertical);
    connect(vertical, &QScrollBar::actionTriggered, this, &CRowListView::verticalScrollbarAction);
    connect(vertical, &QScrollBar::valueChanged, this, &CRowListView::verticalScrollbarValueChanged);
    auto* horizontal = new CRowScrollBar(Qt::Horizontal, this);
    setHorizontalScrollBar(horizontal);
    connect(horizontal, &QScrollBar::actionTriggered, this, &CRowListView::horizontalScrollbarAction);
    connect(horizontal, &QScrollBar::valueChanged, this, &CRowListView::horizontalScrollbarValueChanged);
    Measure();
    setModel(m_model);
}

void CRowListView::Measure() {
    const QFontMetrics metrics(font());
    std::array<int, 256> advances{};
    for (std::size_t c = 0; c < advances.size(); ++c)
        advances[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    m_model->SetAdvances(advances);
    m_rowSize = QSize();
}

void CRowListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        Measure();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

void CRowListView::RowsChanged(int first) {
    // The size of a row is found from the first row and the widest; it stays
    // while neither changed.
    const QSize before = m_rowSize;
    if (first == 0 || m_widest != m_model->WidestText())
        m_rowSize = QSize();
    const int offset = verticalOffset();
    const int across = horizontalOffset();
    updateGeometries();
    // A row is painted as wide as the viewport at least, and only what of
    // it is in view shows.
    const int right = across + viewport()->width();
    const auto painted = [this, right](QSize size) {
        return QSize(std::min(std::max(size.width(), viewport()->width()), right), size.height());
    };
    if (painted(RowSize()) != painted(before) || verticalOffset() != offset || horizontalOffset() != across) {
        viewport()->update();
        return;
    }
    // The rows above first stand as they stood.
    const int height = RowSize().height();
    const int top = first * height - offset;
    if (top < 0) {
        viewport()->update();
        return;
    }
    if (top >= viewport()->height())
        return;
    const QRect below(0, top, viewport()->width(), viewport()->height() - top);
    // The rows below one added or removed move by a row as they are: what
    // they show depends on nothing that changed, unless the rows alternate
    // their colours or the mouse stands over one.
    const CRowChange* only = m_model->OnlyChange();
    if (only && !alternatingRowColors() && !viewport()->underMouse())
        viewport()->scroll(0, only->added ? height : -height, below);
    else
        viewport()->update(below);
}

QSize CRowListView::RowSize() const {
    if (!m_rowSize.isValid() && Count() > 0) {
        // The standard size of the first row, as wide as the widest.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = m_model->index(0, 0);
        m_rowSize = itemDelegateForIndex(first)->sizeHint(option, first);
        m_widest = m_model->WidestText();
        m_rowSize.rwidth() += m_widest - m_model->WidthOf(ToLatin1(first.data().toString()));
    }
    return Count() > 0 ? m_rowSize : QSize();
}

int CRowListView::RowsPerPage() const {
    const int height = RowSize().height();
    return height > 0 ? viewport()->height() / height : 0;
}

int CRowListView::RowAtContentY(int y) const {
    const int height = RowSize().height();
    if (height <= 0 || y < 0)
        return -1;
    const int row = y / height;
    return row < Count() ? row : -1;
}

int CRowListView::CurrentRow() const { return currentIndex().row(); }

int CRowListView::SelectedRow() const {
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.front().top();
}

void CRowListView::SetCurrentRow(int row) { vantarrows::SetCurrentRow(this, row); }

void CRowListView::ShowFromTop() {
    SetCurrentRow(-1);
    scrollToTop();
}

void CRowListView::ShowSelected(int row) {
    if (SelectedRow() == row)
        return;
    clearSelection();
    if (row >= 0 && row < Count()) {
        const QModelIndex index = m_model->index(row, 0);
        SetCurrentRow(row);
        selectionModel()->select(index, QItemSelectionModel::Select);
        scrollTo(index);
    }
}

void CRowListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    Q_EMIT rowSelectionChanged();
}

int CRowListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int CRowListView::verticalOffset() const {
    return ScrollsByRow() ? verticalScrollBar()->value() * RowSize().height() : verticalScrollBar()->value();
}

bool CRowListView::isIndexHidden(const QModelIndex&) const { return false; }

QRect CRowListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != m_model || index.row() >= Count())
        return QRect();
    const QSize size = RowSize();
    // Each row is as wide as the viewport, or as the widest row when that is wider.
    return QRect(-horizontalOffset(), index.row() * size.height() - verticalOffset(),
                 std::max(size.width(), viewport()->width()), size.height());
}

QModelIndex CRowListView::indexAt(const QPoint& point) const {
    const int row = RowAtContentY(point.y() + verticalOffset());
    if (row < 0)
        return QModelIndex();
    const QModelIndex index = m_model->index(row, 0);
    return visualRect(index).contains(point) ? index : QModelIndex();
}

void CRowListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    const bool above = hint == EnsureVisible && rect.top() < area.top();
    const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
    if (above)
        hint = PositionAtTop;
    else if (below)
        hint = PositionAtBottom;
    const int row = index.row();
    int value = verticalScrollBar()->value();
    if (ScrollsByRow()) {
        // The rows that fit above and with the row at the foot of the viewport.
        const int shown = std::min(row + 1, std::max(1, RowsPerPage()));
        if (hint == PositionAtTop)
            value = row;
        else if (hint == PositionAtBottom)
            value = row - shown + 1;
        else if (hint == PositionAtCenter)
            value = row - shown / 2;
    } else if (hint == PositionAtTop) {
        value += rect.top();
    } else if (hint == PositionAtBottom) {
        value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    } else if (hint == PositionAtCenter) {
        value += rect.top() - (area.height() - rect.height()) / 2;
    }
    verticalScrollBar()->setValue(value);
}

QModelIndex CRowListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int count = Count();
    if (count == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return m_model->index(0, 0);
    const int row = current.row();
    // A page moves by the rows the viewport holds whole, less the one kept in view.
    const int page = RowsPerPage();
    int target = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        target = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        target = row + 1;
        break;
    case MovePageUp:
        target = row + 1 - page;
        break;
    case MovePageDown:
        target = row + page - 1;
        break;
    case MoveHome:
        target = 0;
        break;
    case MoveEnd:
        target = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return m_model->index(std::clamp(target, 0, count - 1), 0);
}

void CRowListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect rows = rect.normalized();
    const int height = RowSize().height();
    if (height <= 0)
        return;
    const int offset = verticalOffset();
    const int first = std::max(0, (rows.top() + offset) / height);
    const int last = std::min(Count() - 1, (rows.bottom() + offset) / height);
    QItemSelection selection;
    if (rows.width() == 1 && rows.height() == 1) {
        // A click selects the row under it, if any.
        const QModelIndex index = indexAt(rows.topLeft());
        if (index.isValid())
            selection.select(index, index);
    } else if (first <= last && rows.bottom() + offset >= 0) {
        selection.select(m_model->index(first, 0), m_model->index(last, 0));
    }
    selectionModel()->select(selection, command);
}

QRegion CRowListView::visualRegionForSelection(const QItemSelection& selection) const {
    const int height = RowSize().height();
    if (height <= 0)
        return QRegion();
    // Only the rows in view, however long the selection.
    const int top = verticalOffset() / height;
    const int bottom = top + viewport()->height() / height + 1;
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += visualRect(m_model->index(first, 0)).united(visualRect(m_model->index(last, 0)));
    }
    return region;
}

void CRowListView::updateGeometries() {
    const QSize size = RowSize();
    if (geometry().isEmpty() || Count() == 0 || !size.isValid()) {
        SetRange(horizontalScrollBar(), 0);
        SetRange(verticalScrollBar(), 0);
    } else {
        const QSize contents(size.width(), size.height() * Count());
        const QSize room = maximumViewportSize();
        const bool fits = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                          verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && room.width() >= contents.width() &&
                          room.height() >= contents.height();
        horizontalScrollBar()->setSingleStep(size.width());
        horizontalScrollBar()->setPageStep(viewport()->width());
        SetRange(horizontalScrollBar(), fits ? 0 : std::max(0, contents.width() - viewport()->width()));
        if (ScrollsByRow()) {
            const int page = contents.height() <= viewport()->height() ? Count() : RowsPerPage();
            verticalScrollBar()->setSingleStep(1);
            verticalScrollBar()->setPageStep(page);
            SetRange(verticalScrollBar(), std::max(0, Count() - page));
        } else {
            verticalScrollBar()->setSingleStep(size.height());
            verticalScrollBar()->setPageStep(viewport()->height());
            SetRange(verticalScrollBar(), fits ? 0 : std::max(0, contents.height() - viewport()->height()));
        }
    }
    QAbstractItemView::updateGeometries();
}

void CRowListView::paintEvent(QPaintEvent* event) {
    const int height = RowSize().height();
    if (height <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const QStyle::State state = option.state;
    const QPoint mouse = viewport()->underMouse() ? viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    const QModelIndex hover = indexAt(mouse);
    const QRect area = event->rect();
    const int offset = verticalOffset();
    const int first = std::max(0, (area.top() + offset) / height);
    const int last = std::min(Count() - 1, (area.bottom() + offset) / height);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled)
            option.palette.setCurrentColorGroup(QPalette::Normal);
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        // The row's own background (never the selection, which the delegate paints).
        const QStyle::State withSelection = option.state;
        option.state &= ~QStyle::State_Selected;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
        option.state = withSelection;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace vantarrows
