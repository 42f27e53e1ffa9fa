#pragma once
// Shows a screen model's sorted rows to a Qt view without copying them: the
// texts are read from the rows as the view asks for them. Between two
// refreshes a screen adds or removes a row or two, so the model follows
// those changes row by row, telling its views of each; it starts anew only
// when it has shown nothing yet or the rows no longer say what changed.
//
// It also knows how wide the widest row is (in the widths of its
// characters given by the view), so that a view can give all rows one size
// without laying out their texts.

#include "screens/CSortedRows.h"

#include <QAbstractListModel>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantarrows {

class CRowListModel final : public QAbstractListModel {
public:
    explicit CRowListModel(QObject* parent = nullptr);

    // Brings the model up to rows, which it then reads until the next call;
    // true when its rows changed, and FirstChanged() then tells from which
    // row on they may stand otherwise than before.
    template <typename Rows>
    bool Follow(const Rows& rows) {
        const bool same = m_rows == &rows;
        if (same && m_revision == rows.Revision())
            return false;
        m_firstChanged = m_count;
        m_rows = &rows;
        m_size = [](const void* r) { return static_cast<const Rows*>(r)->Size(); };
        m_text = [](const void* r, std::size_t row) -> const std::string& {
            return (*static_cast<const Rows*>(r))[row].text;
        };
        m_restarted = !same || !rows.ChangesSince(m_revision, m_changes);
        if (m_restarted)
            Restart();
        else
            Apply(m_changes);
        m_revision = rows.Revision();
        return true;
    }

    int FirstChanged() const { return m_firstChanged; }
    // The one row the last change added or removed; null when it changed more.
    const CRowChange* OnlyChange() const { return m_restarted || m_changes.size() != 1 ? nullptr : &m_changes[0]; }

    // The width of each Latin-1 character; the widths of the rows are counted anew.
    void SetAdvances(const std::array<int, 256>& advances);
    // The width of the widest row, and of one text, in those widths.
    int WidestText() const { return m_wider.empty() ? m_widest : m_wider.rbegin()->first; }
    int WidthOf(const std::string& latin1) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Apply(const std::vector<CRowChange>& changes);
    void Restart();
    void Count(const std::string& text);
    void Uncount(const std::string& text);
    void ClearCounts();
    // The text of a row as the model shows it; empty while the rows it
    // reads have changed and the model has not followed them yet.
    const std::string* TextAt(int row) const;

    const void* m_rows = nullptr;
    std::size_t (*m_size)(const void* rows) = nullptr;
    const std::string& (*m_text)(const void* rows, std::size_t row) = nullptr;
    int m_count = 0;
    int m_firstChanged = 0;
    bool m_restarted = true;
    std::uint64_t m_revision = 0;
    std::vector<CRowChange> m_changes;

    std::array<int, 256> m_advances{};
    // How many rows are of each width, by width, and the widest of them;
    // rows wider than any usual row are counted apart.
    static constexpr int kCountedByWidth = 1 << 14;
    std::vector<int> m_widths;
    int m_widest = 0;
    std::map<int, int> m_wider;
};

} // namespace vantarrows
