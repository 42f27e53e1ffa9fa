/*
 * Keeps a row count and a tally of row widths in step with rows that are stored elsewhere, and
 * answers a view's queries from them. Follow() in the header sets the row pointer and its two
 * readers, then calls Apply for single changes or Restart for a full recount. Texts are read
 * through that pointer at each call, so the rows must outlive their use here.
 */
#include "ui/CRowListModel.h"

#include "ui/Latin1.h"

#include <algorithm>

namespace vantarrows {

CRowListModel::CRowListModel(QObject* parent) : QAbstractListModel(parent) {}

void CRowListModel::Apply(const std::vector<CRowChange>& changes) {
    for (const auto& change : changes) {
        const auto row = static_cast<int>(change.index);
        // Follow() first sets this to the old row count: from 10, an insert at 7 and then a
        // removal at 4 leave 4.
        m_firstChanged = std::min(m_firstChanged, row);
        if (change.added) {
            beginInsertRows(QModelIndex(), row, row);
            ++m_count;
            Count(change.text);
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), row, row);
            --m_count;
            // The text comes from the change because m_rows already stands in its final state.
            Uncount(change.text);
            endRemoveRows();
        }
    }
}

void CRowListModel::Restart() {
    beginResetModel();
    m_firstChanged = 0;
    m_count = static_cast<int>(m_size(m_rows));
    ClearCounts();
    for (int row = 0; row < m_count; ++row)
        Count(m_text(m_rows, static_cast<std::size_t>(row)));
    endResetModel();
}

// No signal goes out, so the caller has to read WidestText() again itself.
void CRowListModel::SetAdvances(const std::array<int, 256>& advances) {
    m_advances = advances;
    ClearCounts();
    for (int row = 0; row < m_count; ++row)
        if (const std::string* text = TextAt(row))
            Count(*text);
}

int CRowListModel::WidthOf(const std::string& latin1) const {
    int width = 0;
    // Where char is signed, byte 0xE9 would index as -23 without the cast.
    for (const char c : latin1)
        width += m_advances[static_cast<unsigned char>(c)];
    return width;
}

void CRowListModel::ClearCounts() {
    m_widths.clear();
    m_widest = 0;
    m_wider.clear();
}

void CRowListModel::Count(const std::string& text) {
    const int width = std::max(0, WidthOf(text));
    // One very long row then adds a map entry instead of stretching the vector to its width.
    if (width >= kCountedByWidth) {
        ++m_wider[width];
        return;
    }
    if (static_cast<std::size_t>(width) >= m_widths.size())
        m_widths.resize(static_cast<std::size_t>(width) + 1);
    ++m_widths[static_cast<std::size_t>(width)];
    m_widest = std::max(m_widest, width);
}

void CRowListModel::Uncount(const std::string& text) {
    const int width = std::max(0, WidthOf(text));
    if (width >= kCountedByWidth) {
        // An entry that falls to zero must go, since WidestText() takes the last key as the
        // widest.
        const auto it = m_wider.find(width);
        if (it != m_wider.end() && --it->second == 0)
            m_wider.erase(it);
        return;
    }
    const auto at = static_cast<std::size_t>(width);
    if (at >= m_widths.size() || m_widths[at] == 0)
        return;
    // With rows of widths 25 and 40, removing the 40 walks m_widest down to 25.
    --m_widths[at];
    // The widest gone, the next narrower row that is left is the widest.
    while (m_widest > 0 && m_widths[static_cast<std::size_t>(m_widest)] == 0)
        --m_widest;
}

// Partway through Apply, m_count can exceed the rows' final size, hence the second bound.
const std::string* CRowListModel::TextAt(int row) const {
    if (row < 0 || row >= m_count || static_cast<std::size_t>(row) >= m_size(m_rows))
        return nullptr;
    return &m_text(m_rows, static_cast<std::size_t>(row));
}

int CRowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

QModelIndex CRowListModel::index(int row, int column, const QModelIndex& parent) const {
    // Every lookup of a view goes through here: no more than the bounds are checked.
    if (parent.isValid() || column != 0 || row < 0 || row >= m_count)
        return QModelIndex();
    return createIndex(row, 0);
}

QVariant CRowListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const std::string* text = TextAt(index.row());
    return text ? FromLatin1(*text) : QString();
}

Qt::ItemFlags CRowListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace vantarrows
