#include "ui/CShownRows.h"

#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace vantarrows {

// The item delegate of a list of rows of one size: the size the standard
// delegate gives the row asked about, widened or narrowed by how much wider
// than it the widest row is.
class CRowWidths final : public QStyledItemDelegate {
public:
    explicit CRowWidths(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}

    void Forget() {
        m_counts.clear();
        const QFontMetrics metrics(m_list->font());
        for (std::size_t c = 0; c < m_advances.size(); ++c)
            m_advances[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    }
    void Add(const QString& text) { ++m_counts[WidthOf(text)]; }
    void Remove(const QString& text) {
        const auto it = m_counts.find(WidthOf(text));
        if (it != m_counts.end() && --it->second == 0)
            m_counts.erase(it);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!m_counts.empty())
            size.rwidth() += m_counts.rbegin()->first - WidthOf(index.data(Qt::DisplayRole).toString());
        return size;
    }

private:
    int WidthOf(const QString& text) const {
        int width = 0;
        for (const QChar c : text)
            width += c.unicode() < m_advances.size() ? m_advances[c.unicode()] : m_advances['M'];
        return width;
    }

    QListWidget* m_list;
    std::array<int, 256> m_advances{};
    // How many rows are of each width.
    std::map<int, int> m_counts;
};

void CShownRows::Start(QListWidget* list) {
    if (!m_widths) {
        m_widths = new CRowWidths(list);
        list->setItemDelegate(m_widths);
        list->setUniformItemSizes(true);
    }
    m_widths->Forget();
}

void CShownRows::Added(const QString& text) { m_widths->Add(text); }

void CShownRows::Removed(const QString& text) { m_widths->Remove(text); }

} // namespace vantarrows
