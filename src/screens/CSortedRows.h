#pragma once
// The rows of a sorted list box: each row a text and the reference it
// carries, ordered without regard to letter case (equal texts keep the
// order they were added in).

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

// Compares Latin-1 texts without regard to ASCII letter case.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

template <typename Ref>
class CSortedRows {
public:
    struct Row {
        std::string text;
        Ref ref;
    };

    // Adds a row at its sorted place and returns its index.
    std::size_t Add(std::string text, Ref ref) {
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), text,
                                         [](const std::string& t, const Row& row) {
                                             return CompareNoCase(t, row.text) < 0;
                                         });
        const auto index = static_cast<std::size_t>(at - m_rows.begin());
        m_rows.insert(at, Row{std::move(text), std::move(ref)});
        return index;
    }

    // Index of the first row that begins with prefix, without regard to case; -1 when none.
    int FindPrefix(std::string_view prefix) const {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (StartsWithNoCase(m_rows[i].text, prefix))
                return static_cast<int>(i);
        return -1;
    }

    // Index of the first row whose text equals text exactly; -1 when none.
    int FindExact(std::string_view text) const {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].text == text)
                return static_cast<int>(i);
        return -1;
    }

    void RemoveAt(std::size_t index) { m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index)); }
    void Clear() { m_rows.clear(); }

    const Row& operator[](std::size_t index) const { return m_rows[index]; }
    std::size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    const std::vector<Row>& Rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

} // namespace vantarrows
