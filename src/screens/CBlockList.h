#pragma once
// A sequence held in blocks of a few hundred elements, for a sorted list of
// many rows that gains or loses one at a time: inserting or erasing an
// element moves the elements of its block alone (and counts the blocks
// after it on by one), wherever it stands, instead of every element after
// it. An element is reached by its index through a binary search of where
// each block starts. It offers what a sorted row list asks of a vector.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantarrows {

template <typename T>
class CBlockList {
    template <bool Const>
    class CIterator;

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = CIterator<false>;
    using const_iterator = CIterator<true>;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t index) {
        const auto [block, at] = Locate(index);
        return m_blocks[block][at];
    }
    const T& operator[](std::size_t index) const {
        const auto [block, at] = Locate(index);
        return m_blocks[block][at];
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

    void clear() {
        m_blocks.clear();
        m_starts.clear();
        m_size = 0;
    }

    void push_back(T value) {
        if (m_blocks.empty() || m_blocks.back().size() >= kBlock) {
            m_blocks.emplace_back().reserve(kBlock);
            m_starts.push_back(m_size);
        }
        m_blocks.back().push_back(std::move(value));
        ++m_size;
    }

    // Inserts value before position and returns where it stands.
    iterator insert(const_iterator position, T value) {
        const std::size_t index = position.m_index;
        if (index == m_size) {
            push_back(std::move(value));
            return iterator(this, index);
        }
        const auto [block, at] = Locate(index);
        auto& elements = m_blocks[block];
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
        ++m_size;
        for (std::size_t b = block + 1; b < m_starts.size(); ++b)
            ++m_starts[b];
        if (elements.size() >= 2 * kBlock)
            Split(block);
        return iterator(this, index);
    }

    // Erases the element at position and returns where the one after it stands.
    iterator erase(const_iterator position) {
        const std::size_t index = position.m_index;
        const auto [block, at] = Locate(index);
        auto& elements = m_blocks[block];
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(at));
        --m_size;
        for (std::size_t b = block + 1; b < m_starts.size(); ++b)
            --m_starts[b];
        if (elements.empty()) {
            m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(block));
            m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(block));
        }
        return iterator(this, index);
    }

private:
    // A block holds at least one element and fewer than twice this many.
    static constexpr std::size_t kBlock = 512;

    std::pair<std::size_t, std::size_t> Locate(std::size_t index) const {
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), index);
        const auto block = static_cast<std::size_t>(after - m_starts.begin()) - 1;
        return {block, index - m_starts[block]};
    }

    void Split(std::size_t block) {
        auto& elements = m_blocks[block];
        const std::size_t half = elements.size() / 2;
        std::vector<T> upper;
        upper.reserve(kBlock);
        std::move(elements.begin() + static_cast<std::ptrdiff_t>(half), elements.end(), std::back_inserter(upper));
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(half), elements.end());
        const std::size_t start = m_starts[block] + half;
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
        m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(block) + 1, start);
    }

    // An index into the list; reading through it finds the element anew.
    template <bool Const>
    class CIterator {
        using List = std::conditional_t<Const, const CBlockList, CBlockList>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        CIterator() = default;
        CIterator(List* list, std::size_t index) : m_list(list), m_index(index) {}
        // Any iterator reads as a const one.
        template <bool Other>
            requires(Const && !Other)
        CIterator(const CIterator<Other>& other) : m_list(other.m_list), m_index(other.m_index) {}

        reference operator*() const { return (*m_list)[m_index]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        CIterator& operator++() { ++m_index; return *this; }
        CIterator& operator--() { --m_index; return *this; }
        CIterator operator++(int) { CIterator was = *this; ++m_index; return was; }
        CIterator operator--(int) { CIterator was = *this; --m_index; return was; }
        CIterator& operator+=(difference_type n) {
            m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
            return *this;
        }
        CIterator& operator-=(difference_type n) { return *this += -n; }
        friend CIterator operator+(CIterator it, difference_type n) { return it += n; }
        friend CIterator operator+(difference_type n, CIterator it) { return it += n; }
        friend CIterator operator-(CIterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const CIterator& a, const CIterator& b) {
            return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const CIterator& a, const CIterator& b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const CIterator& a, const CIterator& b) { return a.m_index <=> b.m_index; }

    private:
        friend class CBlockList;
        template <bool>
        friend class CIterator;
        List* m_list = nullptr;
        std::size_t m_index = 0;
    };

    std::vector<std::vector<T>> m_blocks;
    // Where each block's first element stands in the list.
    std::vector<std::size_t> m_starts;
    std::size_t m_size = 0;
};

} // namespace vantarrows
