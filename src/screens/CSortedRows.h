#pragma once
// The rows of a sorted list box: each row a text and the reference it
// carries, ordered without regard to letter case (equal texts keep the
// order they were added in). The last few single-row changes are kept, so
// that a list box showing the rows follows them row by row instead of
// refilling itself.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantarrows {

// The byte c with 'a' to 'z' made upper case, as the comparisons below see it.
constexpr unsigned char FoldNoCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Compares Latin-1 texts without regard to ASCII letter case.
int CompareNoCase(std::string_view a, std::string_view b);
// The first eight letters of text, case folded, as one number: texts whose
// keys differ compare as their keys do.
std::uint64_t NoCaseKey(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// A row added at index with its text, or the row at index removed, with
// the text it had.
struct CRowChange {
    bool added = false;
    std::size_t index = 0;
    std::string text;
};

template <typename T>
using CRowVector = std::vector<T>;

// Store holds the rows in order: a vector, or for a list of many rows that
// changes one at a time, a sequence whose insert and erase move fewer.
// Text is what a row keeps of its text: its own string, or a view of a text
// kept elsewhere for as long as the rows are (rows of fixed names, copied
// and cut down many times, then copy no texts).
template <typename Ref, template <typename> class Store = CRowVector, typename Text = std::string>
class CSortedRows {
    // Rows that view texts kept elsewhere (fixed names, searched again and
    // again) carry each text's NoCaseKey, made as the row is added: most
    // comparisons are then settled by the keys, without reading the texts.
    static constexpr bool kKeyed = std::is_same_v<Text, std::string_view>;
    struct CNoKey {};
    using Key = std::conditional_t<kKeyed, std::uint64_t, CNoKey>;

public:
    struct Row {
        Text text;
        Ref ref;
        [[no_unique_address]] Key key{};
    };

    // Adds a row at its sorted place and returns its index.
    std::size_t Add(std::string_view text, Ref ref) { return Insert(Text(text), std::move(ref)); }
    // A text made for the row is taken over rather than copied.
    template <typename Owned>
        requires(std::same_as<Owned, std::string> && std::same_as<Text, std::string>)
    std::size_t Add(Owned&& text, Ref ref) {
        return Insert(std::move(text), std::move(ref));
    }

    // Gives the row at index a new text, keeping its reference, and moves it
    // to its sorted place: the rows and their changes are those of removing
    // it and adding it anew. Returns its new index.
    std::size_t Replace(std::size_t index, std::string_view text) {
        const auto from = m_rows.begin() + static_cast<std::ptrdiff_t>(index);
        Record(false, index, from->text);
        const Key key = KeyOf(text);
        const auto to = PlaceFor(from, text, key);
        const auto at = static_cast<std::size_t>(to - m_rows.begin());
        if constexpr (kInVector) {
            if constexpr (std::is_same_v<Text, std::string>)
                from->text.assign(text);
            else
                from->text = Text(text);
            from->key = key;
            MoveRow(from, to);
        } else {
            Row row{Text(text), from->ref, key};
            m_rows.erase(from);
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
        }
        Record(true, at, m_rows[at].text);
        return at;
    }

    // Replace(index, text) of the text made of the row's first keep bytes
    // followed by tail; a row that owns its text in a vector has its text
    // changed where it is, without a new text made for it.
    std::size_t ReplaceTail(std::size_t index, std::size_t keep, std::string_view tail) {
        if constexpr (kInVector && std::is_same_v<Text, std::string>) {
            const auto from = m_rows.begin() + static_cast<std::ptrdiff_t>(index);
            Record(false, index, from->text);
            keep = std::min(keep, from->text.size());
            std::string& own = from->text;
            if (own.size() - keep == tail.size()) {
                // A tail as long as the old one (a number of as many digits) is written over it.
                for (std::size_t i = 0; i < tail.size(); ++i)
                    own[keep + i] = tail[i];
            } else {
                own.resize(keep);
                own.append(tail);
            }
            // A neighbour that differs from the row within the bytes kept
            // compares with it as before: the rows stood in order.
            const auto apart = [&](const Row& row) {
                const std::string_view a = row.text;
                const std::string_view b = from->text;
                return a.size() < keep || (keep > 0 && FoldNoCase(a[keep - 1]) != FoldNoCase(b[keep - 1])) ||
                       (keep > 1 && FoldNoCase(a[keep - 2]) != FoldNoCase(b[keep - 2]));
            };
            const bool stays = (from == m_rows.begin() || apart(*(from - 1))) &&
                               (from + 1 == m_rows.end() || apart(*(from + 1)));
            const auto to = stays ? from : PlaceFor(from, from->text, Key{});
            MoveRow(from, to);
            const auto at = static_cast<std::size_t>(to - m_rows.begin());
            Record(true, at, m_rows[at].text);
            return at;
        } else {
            std::string text(std::string_view(m_rows[index].text).substr(0, keep));
            text += tail;
            return Replace(index, text);
        }
    }

    // The row's text from keep on made tail where the caller knows the row
    // keeps its place (its neighbours differ from it within the bytes kept),
    // for rows nothing follows: the rows and their revision are those of times
    // calls of ReplaceTail(index, keep, ...) that end with this tail.
    void SetTail(std::size_t index, std::size_t keep, std::string_view tail, std::size_t times) {
        static_assert(kInVector && std::is_same_v<Text, std::string>, "rows that own their texts in a vector");
        std::string& own = m_rows[index].text;
        own.resize(std::min(keep, own.size()));
        own.append(tail);
        // Each of them was a removal and an addition, each a refill when the changes are not kept.
        m_revision += 2 * times;
        m_changesFrom = m_revision;
        m_changes.clear();
    }
    // Whether the rows keep what changed (something follows them by their revision).
    bool Followed() const { return m_followed; }

    // Adds many rows at once: the same rows in the same order as adding them
    // one by one in the order given, in one sort.
    template <typename Range, typename MakeRow>
    void AddAll(const Range& range, MakeRow makeRow) {
        const auto from = static_cast<std::ptrdiff_t>(m_rows.size());
        // Room for them all at once, growing as adding one by one would.
        if constexpr (std::ranges::sized_range<const Range> && requires { m_rows.reserve(m_rows.size()); }) {
            const std::size_t needed = m_rows.size() + std::ranges::size(range);
            if (needed > m_rows.capacity())
                m_rows.reserve(std::max(needed, 2 * m_rows.capacity()));
        }
        for (const auto& item : range) {
            m_rows.push_back(makeRow(item));
            if constexpr (kKeyed)
                m_rows.back().key = KeyOf(m_rows.back().text);
        }
        // Rows given in their order (names sorted by their bytes mostly are)
        // need no sort.
        if (!std::is_sorted(m_rows.begin() + from, m_rows.end(), Before))
            SortFrom(static_cast<std::size_t>(from));
        std::inplace_merge(m_rows.begin(), m_rows.begin() + from, m_rows.end(), Before);
        Refilled();
    }

    // Makes the rows those of other (or those of its rows that keep gives
    // true for, in their order), shown anew as after a refill.
    void Assign(const CSortedRows& other) {
        m_rows = other.m_rows;
        Refilled();
    }
    template <typename Keep>
    void AssignIf(const CSortedRows& other, Keep keep) {
        m_rows.clear();
        for (const Row& row : other.m_rows)
            if (keep(row))
                m_rows.push_back(row);
        Refilled();
    }

    // Index of the first row that begins with prefix, without regard to case; -1 when none.
    int FindPrefix(std::string_view prefix) const {
        // The rows that begin with prefix follow one another from the first
        // row that does not come before it.
        const Key key = KeyOf(prefix);
        const auto at = LowerBound(prefix, key);
        return at != m_rows.end() && StartsWith(*at, prefix, key) ? Index(at) : -1;
    }

    // Index of the first row whose text equals text exactly; -1 when none.
    int FindExact(std::string_view text) const {
        const Key key = KeyOf(text);
        for (auto it = LowerBound(text, key); it != m_rows.end() && Compare(*it, text, key) == 0; ++it)
            if (it->text == text)
                return Index(it);
        return -1;
    }

    // Index of the row of text that carries ref, else the first row of text; -1 when none.
    int Find(std::string_view text, const Ref& ref) const {
        const Key key = KeyOf(text);
        for (auto it = LowerBound(text, key); it != m_rows.end() && Compare(*it, text, key) == 0; ++it)
            if (it->text == text && it->ref == ref)
                return Index(it);
        return FindExact(text);
    }

    // Index of the row of text that carries ref; -1 when none.
    int IndexOf(std::string_view text, const Ref& ref) const {
        const Key key = KeyOf(text);
        for (auto it = LowerBound(text, key); it != m_rows.end() && Compare(*it, text, key) == 0; ++it)
            if (it->ref == ref)
                return Index(it);
        return -1;
    }

    // Room for count rows in all, for rows about to be added one by one.
    void Reserve(std::size_t count) {
        if constexpr (requires { m_rows.reserve(count); })
            m_rows.reserve(count);
    }

    // Gives up the room the rows take, leaving them empty as Clear does; and
    // takes such room for the rows to come. A list made anew for every
    // character so keeps one room instead of growing its own each time.
    Store<Row> ReleaseRoom() {
        Store<Row> room = std::move(m_rows);
        m_rows = Store<Row>();
        room.clear();
        Refilled();
        return room;
    }
    void AdoptRoom(Store<Row>&& room) {
        m_rows = std::move(room);
        m_rows.clear();
        Refilled();
    }

    void RemoveAt(std::size_t index) {
        const auto at = m_rows.begin() + static_cast<std::ptrdiff_t>(index);
        Record(false, index, at->text);
        m_rows.erase(at);
    }
    void Clear() {
        m_rows.clear();
        Refilled();
    }

    // Counts the changes of the rows. From the first time it is asked for,
    // the rows keep what changed; until then a change is known only to have
    // been made, as a refill is.
    std::uint64_t Revision() const {
        m_followed = true;
        return m_revision;
    }
    // Puts into changes, in the order made, what changed since the rows
    // stood at revision; false when that is no longer known (the rows were
    // refilled or cleared since, or many rows changed one by one), and
    // whatever showed them must show them anew.
    bool ChangesSince(std::uint64_t revision, std::vector<CRowChange>& changes) const {
        if (revision < m_changesFrom || revision > m_revision)
            return false;
        changes.assign(m_changes.begin() + static_cast<std::ptrdiff_t>(revision - m_changesFrom), m_changes.end());
        return true;
    }

    const Row& operator[](std::size_t index) const { return m_rows[index]; }
    std::size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    const Store<Row>& Rows() const { return m_rows; }

private:
    using Iterator = typename Store<Row>::const_iterator;
    using MutableIterator = typename Store<Row>::iterator;
    static constexpr bool kInVector = std::is_same_v<Store<Row>, std::vector<Row>>;

    // Where the row at from goes when its text becomes text of key: where it
    // is when its neighbours allow, else before it, else after it. Its
    // own text is not read.
    MutableIterator PlaceFor(MutableIterator from, std::string_view text, const Key& key) {
        const bool afterPrevious = from == m_rows.begin() || Compare(*(from - 1), text, key) <= 0;
        const bool beforeNext = from + 1 == m_rows.end() || Compare(*(from + 1), text, key) > 0;
        if (!afterPrevious)
            return UpperBound(m_rows.begin(), from, text, key);
        if (!beforeNext)
            return UpperBound(from + 1, m_rows.end(), text, key) - 1;
        return from;
    }
    // Moves the row at from to to, the rows between closing up.
    static void MoveRow(MutableIterator from, MutableIterator to) {
        if (to < from)
            std::rotate(to, from, from + 1);
        else if (to > from)
            std::rotate(from, from + 1, to + 1);
    }

    static Key KeyOf(std::string_view text) {
        if constexpr (kKeyed)
            return NoCaseKey(text);
        else
            return {};
    }
    // How row compares with text of key, as CompareNoCase(row.text, text) does.
    static int Compare(const Row& row, std::string_view text, const Key& key) {
        if constexpr (kKeyed) {
            if (row.key != key)
                return row.key < key ? -1 : 1;
            return CompareTied(row.text, text);
        }
        return CompareNoCase(row.text, text);
    }
    // How texts of equal keys compare: the first eight bytes of texts that
    // have as many are alike.
    static int CompareTied(std::string_view a, std::string_view b) {
        if (a.size() >= 8 && b.size() >= 8)
            return CompareNoCase(a.substr(8), b.substr(8));
        return CompareNoCase(a, b);
    }
    // Whether row begins with prefix of key, as StartsWithNoCase gives it.
    static bool StartsWith(const Row& row, std::string_view prefix, const Key& key) {
        if constexpr (kKeyed) {
            // The keys hold the first eight bytes, the first the highest.
            const std::string_view text = row.text;
            const std::size_t n = prefix.size();
            if (text.size() < n)
                return false;
            if (n < 8) {
                const std::uint64_t mask = n == 0 ? 0 : ~std::uint64_t{0} << (64 - 8 * n);
                return (row.key & mask) == key;
            }
            return row.key == key && CompareNoCase(text.substr(8, n - 8), prefix.substr(8)) == 0;
        } else {
            return StartsWithNoCase(row.text, prefix);
        }
    }
    static bool Before(const Row& a, const Row& b) {
        if constexpr (kKeyed) {
            if (a.key != b.key)
                return a.key < b.key;
            return CompareTied(a.text, b.text) < 0;
        }
        return CompareNoCase(a.text, b.text) < 0;
    }

    // Sorts the rows from from on, equal texts kept in order. Moving rows
    // moves their texts, so their places are sorted instead, by a key made
    // once per row; whole texts are compared only where keys agree.
    void SortFrom(std::size_t from) {
        struct CKeyed {
            std::uint64_t key;
            std::size_t at;
        };
        std::vector<CKeyed> order;
        order.reserve(m_rows.size() - from);
        for (std::size_t at = from; at < m_rows.size(); ++at) {
            if constexpr (kKeyed)
                order.push_back({m_rows[at].key, at});
            else
                order.push_back({NoCaseKey(m_rows[at].text), at});
        }
        std::sort(order.begin(), order.end(), [this](const CKeyed& a, const CKeyed& b) {
            if (a.key != b.key)
                return a.key < b.key;
            const int c = CompareNoCase(m_rows[a.at].text, m_rows[b.at].text);
            return c != 0 ? c < 0 : a.at < b.at;
        });
        std::vector<Row> sorted;
        sorted.reserve(order.size());
        for (const CKeyed& keyed : order)
            sorted.push_back(std::move(m_rows[keyed.at]));
        std::move(sorted.begin(), sorted.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(from));
    }
    std::size_t Insert(Text&& text, Ref ref) {
        const Key key = KeyOf(text);
        // Rows often come in their order: one not before the last row goes
        // at the end without a search.
        const auto at = m_rows.empty() || Compare(m_rows[m_rows.size() - 1], text, key) <= 0
                            ? m_rows.end()
                            : UpperBound(m_rows.begin(), m_rows.end(), text, key);
        const auto index = static_cast<std::size_t>(at - m_rows.begin());
        const auto added = m_rows.insert(at, Row{std::move(text), std::move(ref), key});
        Record(true, index, added->text);
        return index;
    }
    template <typename It> static It UpperBound(It first, It last, std::string_view text, const Key& key) {
        return std::upper_bound(first, last, text, [&key](std::string_view t, const Row& row) {
            return Compare(row, t, key) > 0;
        });
    }
    Iterator LowerBound(std::string_view text, const Key& key) const {
        return std::lower_bound(m_rows.begin(), m_rows.end(), text, [&key](const Row& row, std::string_view t) {
            return Compare(row, t, key) < 0;
        });
    }
    int Index(Iterator it) const { return static_cast<int>(it - m_rows.begin()); }

    // A screen changes a row or two per event; past this many a refill
    // costs no more than following them.
    static constexpr std::size_t kChangesKept = 64;

    void Record(bool added, std::size_t index, std::string_view text) {
        if (!m_followed)
            Refilled();
        else
            Keep(added, index, text);
    }
    void Keep(bool added, std::size_t index, std::string_view text) {
        if (m_changes.size() == kChangesKept) {
            m_changes.clear();
            m_changesFrom = m_revision;
        }
        m_changes.push_back({added, index, std::string(text)});
        ++m_revision;
    }
    void Refilled() {
        m_changes.clear();
        m_changesFrom = ++m_revision;
    }

    Store<Row> m_rows;
    // Whether anything follows the rows by their revision.
    mutable bool m_followed = false;
    std::uint64_t m_revision = 0;
    // m_changes[k] took the rows from revision m_changesFrom + k to the next.
    std::uint64_t m_changesFrom = 0;
    std::vector<CRowChange> m_changes;
};

} // namespace vantarrows
