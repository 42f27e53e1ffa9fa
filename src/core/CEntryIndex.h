#pragma once
// The index of a table: its entries in an order, equal entries in the order
// they were added, with cursors that stay on their entries while others
// come and go.
//
// Every entry lives in a node of its own that never moves; the order is
// kept by blocks of node pointers, each block a run of the order, the blocks
// in order in one vector. A lookup is a binary search over the blocks (by
// the last entry of each) and then within one block; stepping is through
// the node's block and its place there, which every change of a block keeps
// true. An insertion shifts at most one block (and splits it when full,
// which moves a block pointer in the vector); a removal shifts one block and
// drops it once empty. An index made whole from entries (staged, then
// linked) fills its nodes in the order the entries came and its blocks
// front to back, without a comparison.
//
// The nodes come from slabs the index owns; a removed entry's node is reused.
// The end of the index is a node of its own in a block of its own, which
// closes the ring of blocks, so that a cursor is one pointer.

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantarrows {

// Asks that the whole large pages within bytes from start be given as large
// pages when first touched; only advice, and nothing for a span shorter than one.
void AdviseLargePages(void* start, std::size_t bytes);

// Memory for many nodes at once, aligned for any of them. A large one is
// given in pages the system may make large, so that a big index costs few
// page faults and few address translations when it is walked out of order.
class CRoom {
public:
    // align: what the room's start is aligned to at least.
    explicit CRoom(std::size_t bytes, std::size_t align = alignof(std::max_align_t));
    CRoom(CRoom&& other) noexcept
        : m_start(std::exchange(other.m_start, nullptr)), m_bytes(other.m_bytes), m_align(other.m_align) {}
    CRoom& operator=(CRoom&&) = delete;
    CRoom(const CRoom&) = delete;
    ~CRoom();
    void* Start() const { return m_start; }

private:
    void* m_start = nullptr;
    std::size_t m_bytes = 0;
    std::size_t m_align = 0;
};

template <typename Entry, typename Compare, std::size_t kBlockEntries = 128>
class CEntryIndex {
    static_assert(kBlockEntries >= 2);
    // Nodes are dropped without running a destructor.
    static_assert(std::is_trivially_destructible_v<Entry>);

    struct CBlock;
    // A block is aligned so that the low bits of its address are free for
    // a place in it: a node's block and slot are one word.
    static constexpr std::size_t kBlockAlign = std::max(alignof(void*), std::bit_ceil(kBlockEntries));
    static constexpr std::uintptr_t kSlotMask = kBlockAlign - 1;
    struct CNode {
        Entry value;
        std::uintptr_t place; // the block it is in, with its slot there
        CBlock* Block() const { return reinterpret_cast<CBlock*>(place & ~kSlotMask); }
        std::uint32_t Slot() const { return static_cast<std::uint32_t>(place & kSlotMask); }
    };
    // The room of a node, made into one as it is taken.
    struct CNodeRoom {
        alignas(CNode) std::byte bytes[sizeof(CNode)];
    };
    static_assert(sizeof(CNodeRoom) == sizeof(CNode));
    struct alignas(kBlockAlign) CBlock {
        CBlock* prev = nullptr;
        CBlock* next = nullptr;
        std::uint32_t count = 0;
        CNode* nodes[kBlockEntries];
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return m_node->value; }
        pointer operator->() const { return &m_node->value; }
        const_iterator& operator++() {
            const CBlock* block = m_node->Block();
            const std::uint32_t slot = m_node->Slot() + 1;
            m_node = slot < block->count ? block->nodes[slot] : block->next->nodes[0];
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        const_iterator& operator--() {
            const CBlock* block = m_node->Block();
            const std::uint32_t slot = m_node->Slot();
            m_node = slot > 0 ? block->nodes[slot - 1] : block->prev->nodes[block->prev->count - 1];
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --*this;
            return was;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class CEntryIndex;
        explicit const_iterator(const CNode* node) : m_node(node) {}
        const CNode* m_node = nullptr;
    };
    using iterator = const_iterator;
    using value_type = Entry;
    using size_type = std::size_t;

    CEntryIndex() {
        m_endNode.place = reinterpret_cast<std::uintptr_t>(&m_endBlock);
        m_endBlock.prev = m_endBlock.next = &m_endBlock;
        m_endBlock.count = 1;
        m_endBlock.nodes[0] = &m_endNode;
    }
    CEntryIndex(const CEntryIndex&) = delete;
    CEntryIndex& operator=(const CEntryIndex&) = delete;
    ~CEntryIndex() { ReleaseBlocks(); }

    const_iterator begin() const { return const_iterator(m_endBlock.next->nodes[0]); }
    const_iterator end() const { return const_iterator(&m_endNode); }
    std::size_t size() const { return m_size; }
    // Visits every entry in order, as stepping from begin() does, a block at
    // a time: the nodes of a block are known before any of them is read, so
    // an order unlike that of the nodes in memory is walked without waiting
    // on each node to learn the next.
    template <typename Visit>
    void ForEachInOrder(Visit&& visit) const {
        constexpr std::uint32_t kAhead = 8;
        for (const CBlock* block = m_endBlock.next; block != &m_endBlock; block = block->next)
            for (std::uint32_t slot = 0; slot < block->count; ++slot) {
                if (slot + kAhead < block->count)
                    __builtin_prefetch(block->nodes[slot + kAhead]);
                visit(const_iterator(block->nodes[slot]));
            }
    }
    bool empty() const { return m_size == 0; }

    // The first entry not before key (after key); key is an entry or what
    // Compare compares entries with.
    template <typename Key>
    const_iterator lower_bound(const Key& key) const {
        const Compare less;
        const auto block = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                                [&](const CBlock* b) { return less(Last(b), key); });
        if (block == m_blocks.end())
            return end();
        const CBlock& b = **block;
        const auto at = std::partition_point(b.nodes, b.nodes + b.count,
                                             [&](const CNode* n) { return less(n->value, key); });
        return const_iterator(*at);
    }
    template <typename Key>
    const_iterator upper_bound(const Key& key) const {
        const Compare less;
        const auto block = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                                [&](const CBlock* b) { return !less(key, Last(b)); });
        if (block == m_blocks.end())
            return end();
        const CBlock& b = **block;
        const auto at = std::partition_point(b.nodes, b.nodes + b.count,
                                             [&](const CNode* n) { return !less(key, n->value); });
        return const_iterator(*at);
    }

    // Adds the entry after the entries equal to it.
    const_iterator insert(const Entry& entry) {
        if (m_blocks.empty()) {
            CBlock* block = NewBlockAfter(&m_endBlock, 0);
            CNode* node = NewNode(entry);
            Place(*block, 0, node);
            return const_iterator(node);
        }
        const Compare less;
        auto found = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                          [&](const CBlock* b) { return !less(entry, Last(b)); });
        // After every entry: at the end of the last block.
        if (found == m_blocks.end())
            --found;
        CBlock* block = *found;
        auto at = static_cast<std::uint32_t>(
            std::partition_point(block->nodes, block->nodes + block->count,
                                 [&](const CNode* n) { return !less(entry, n->value); }) -
            block->nodes);
        if (block->count == kBlockEntries) {
            // The upper half goes into a new block that follows.
            const auto rank = static_cast<std::size_t>(found - m_blocks.begin());
            CBlock* upper = NewBlockAfter(block, rank + 1);
            constexpr std::uint32_t kept = kBlockEntries / 2;
            for (std::uint32_t i = kept; i < kBlockEntries; ++i)
                SetSlot(*upper, i - kept, block->nodes[i]);
            upper->count = kBlockEntries - kept;
            block->count = kept;
            if (at > kept) {
                block = upper;
                at -= kept;
            }
        }
        CNode* node = NewNode(entry);
        Place(*block, at, node);
        return const_iterator(node);
    }

    // Removes the entry and gives the one that followed it.
    const_iterator erase(const_iterator entry) {
        CNode* node = const_cast<CNode*>(entry.m_node);
        assert(node != &m_endNode);
        CBlock* block = node->Block();
        const std::uint32_t slot = node->Slot();
        for (std::uint32_t i = slot + 1; i < block->count; ++i)
            SetSlot(*block, i - 1, block->nodes[i]);
        --block->count;
        --m_size;
        FreeNode(node);
        if (slot < block->count)
            return const_iterator(block->nodes[slot]);
        CBlock* next = block->next;
        if (block->count == 0)
            DropBlock(block);
        return const_iterator(next->nodes[0]);
    }

    // An empty index is also made whole from entries that come in any
    // order: each is staged in the node it keeps, numbered from 0 as it
    // comes (ReserveStaged takes room for about as many as are expected at
    // once), and LinkStaged then puts them in their order. The index stays
    // empty until then; a node is never moved.
    void ReserveStaged(std::size_t expected) {
        assert(empty() && m_staged == 0);
        if (expected != 0)
            AddStage(expected);
    }
    // May throw std::bad_alloc, with the entries staged before it kept.
    const Entry& Stage(const Entry& entry) {
        return StageMade([&]() -> const Entry& { return entry; });
    }
    // The same with the entry make() gives, made right in its node.
    template <typename Make>
    const Entry& StageMade(Make&& make) {
        if (m_stages.empty() || m_stages.back().count == m_stages.back().capacity)
            // More than expected (the file grew meanwhile): a stage of a
            // quarter more at a time.
            AddStage(std::max<std::size_t>(m_staged / 4, 64));
        CStage& stage = m_stages.back();
        CNode* node = ::new (static_cast<void*>(stage.rooms + stage.count)) CNode{make(), 0};
        ++stage.count;
        ++m_staged;
        return node->value;
    }
    // The entry staged last is not to be indexed after all.
    void DropLastStaged() {
        assert(m_staged != 0 && m_stages.back().count != 0);
        --m_stages.back().count;
        --m_staged;
    }
    std::size_t StagedCount() const { return m_staged; }
    const Entry& Staged(std::size_t number) const { return StagedNode(number)->value; }
    // The staged entries become the index, the one numbered numberAt(k) at
    // place k (every number once). Either all of them are there, or (memory
    // ran out) none and they are still staged.
    template <typename NumberAt>
    void LinkStaged(NumberAt&& numberAt) {
        assert(empty());
        const std::size_t count = m_staged;
        if (count == 0)
            return;
        const std::size_t blockCount = (count + kBlockEntries - 1) / kBlockEntries;
        // The blocks first, so that what follows cannot fail half way: a
        // load of one block's worth takes one from the heap, a larger one
        // all of them in one room (in large pages when large), which they
        // keep while the index lives.
        std::unique_ptr<CBlock> single;
        std::optional<CRoom> room;
        CBlock* inRoom = nullptr;
        m_blocks.reserve(blockCount);
        if (blockCount == 1) {
            single.reset(new CBlock);
        } else {
            m_blockRooms.reserve(m_blockRooms.size() + 1);
            room.emplace(blockCount * sizeof(CBlock), alignof(CBlock));
            inRoom = static_cast<CBlock*>(room->Start());
            for (std::size_t b = 0; b < blockCount; ++b)
                ::new (static_cast<void*>(inRoom + b)) CBlock;
        }
        CBlock* const first = blockCount == 1 ? single.get() : inRoom;
        const auto blockAt = [first](std::size_t b) { return first + b; };
        // Each node is visited once, out of order: those a few places on are
        // asked for early, so that their memory is on its way meanwhile.
        constexpr std::size_t kAhead = 16;
        for (std::size_t k = 0; k < count; ++k) {
            if (k + kAhead < count)
                __builtin_prefetch(StagedNode(numberAt(k + kAhead)), 1);
            CBlock& block = *blockAt(k / kBlockEntries);
            SetSlot(block, static_cast<std::uint32_t>(k % kBlockEntries), StagedNode(numberAt(k)));
        }
        single.release();
        if (room)
            m_blockRooms.push_back(CBlockRoom{std::move(*room), inRoom, blockCount});
        for (std::size_t made = 0; made < blockCount; ++made) {
            CBlock* b = blockAt(made);
            b->count = static_cast<std::uint32_t>(std::min(kBlockEntries, count - m_blocks.size() * kBlockEntries));
            m_blocks.push_back(b);
            b->prev = m_endBlock.prev;
            b->next = &m_endBlock;
            m_endBlock.prev->next = b;
            m_endBlock.prev = b;
        }
        m_size = count;
        m_stages.clear();
        m_staged = 0;
    }

private:
    static const Entry& Last(const CBlock* block) { return block->nodes[block->count - 1]->value; }

    static void SetSlot(CBlock& block, std::uint32_t slot, CNode* node) {
        block.nodes[slot] = node;
        node->place = reinterpret_cast<std::uintptr_t>(&block) | slot;
    }

    // Puts node at slot of a block that has room, the nodes from there one further on.
    void Place(CBlock& block, std::uint32_t slot, CNode* node) {
        for (std::uint32_t i = block.count; i > slot; --i)
            SetSlot(block, i, block.nodes[i - 1]);
        SetSlot(block, slot, node);
        ++block.count;
        ++m_size;
    }

    // A new empty block after one in the ring, at rank among the blocks.
    CBlock* NewBlockAfter(CBlock* before, std::size_t rank) {
        // A block of a room dropped before, else the block dropped last if
        // there is one, else a new one whose node pointers are left unset
        // (make_unique would clear them first): they are set as they are used.
        CBlock* block = nullptr;
        if (!m_roomBlocksFree.empty()) {
            m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(rank), m_roomBlocksFree.back());
            block = m_roomBlocksFree.back();
            m_roomBlocksFree.pop_back();
        } else {
            std::unique_ptr<CBlock> made = m_spare ? std::move(m_spare) : std::unique_ptr<CBlock>(new CBlock);
            m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(rank), made.get());
            block = made.release();
        }
        block->prev = before;
        block->next = before->next;
        before->next->prev = block;
        before->next = block;
        return block;
    }

    void DropBlock(CBlock* block) {
        block->prev->next = block->next;
        block->next->prev = block->prev;
        m_blocks.erase(std::find(m_blocks.begin(), m_blocks.end(), block));
        // A block of a room stays there for the next one made. One empty
        // block of the heap is kept for the next one made too: a small index
        // whose last entry goes and comes back (a record renamed) allocates nothing.
        if (InRoom(block)) {
            m_roomBlocksFree.push_back(block);
            return;
        }
        if (m_spare)
            delete block;
        else
            m_spare.reset(block);
    }

    void ReleaseBlocks() {
        for (CBlock* block : m_blocks)
            if (!InRoom(block))
                delete block;
        m_blocks.clear();
    }

    // The blocks a linking made all at once, in one room.
    struct CBlockRoom {
        CRoom room;
        CBlock* first;
        std::size_t count;
    };
    bool InRoom(const CBlock* block) const {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        return std::any_of(m_blockRooms.begin(), m_blockRooms.end(), [at](const CBlockRoom& r) {
            const auto first = reinterpret_cast<std::uintptr_t>(r.first);
            return at >= first && at < first + r.count * sizeof(CBlock);
        });
    }

    struct CStage {
        CNodeRoom* rooms;
        std::size_t capacity;
        std::size_t count;
    };
    void AddStage(std::size_t capacity) {
        m_stages.reserve(m_stages.size() + 1);
        m_slabs.reserve(m_slabs.size() + 1);
        CRoom room(capacity * sizeof(CNode));
        m_stages.push_back(CStage{static_cast<CNodeRoom*>(room.Start()), capacity, 0});
        m_slabs.push_back(std::move(room));
    }
    CNode* StagedNode(std::size_t number) const {
        for (const CStage& stage : m_stages) {
            if (number < stage.count)
                return reinterpret_cast<CNode*>(stage.rooms + number);
            number -= stage.count;
        }
        assert(false);
        return nullptr;
    }

    CNode* NewNode(const Entry& entry) {
        void* room = nullptr;
        if (!m_free.empty()) {
            room = m_free.back();
            m_free.pop_back();
        } else {
            if (m_left == 0) {
                // Slabs grow with the index, up to a few thousand nodes each.
                const std::size_t nodes = std::clamp<std::size_t>(m_size / 4, 16, 4096);
                m_slabs.reserve(m_slabs.size() + 1);
                CRoom slab(nodes * sizeof(CNode));
                m_next = static_cast<CNodeRoom*>(slab.Start());
                m_slabs.push_back(std::move(slab));
                m_left = nodes;
            }
            room = m_next++;
            --m_left;
        }
        return ::new (room) CNode{entry, 0};
    }

    void FreeNode(CNode* node) { m_free.push_back(node); }

    std::vector<CBlock*> m_blocks; // in order
    std::unique_ptr<CBlock> m_spare; // an empty block, dropped and not yet used again
    std::vector<CBlockRoom> m_blockRooms;
    std::vector<CBlock*> m_roomBlocksFree; // blocks of those rooms, dropped and not yet used again
    std::size_t m_size = 0;
    CBlock m_endBlock;
    CNode m_endNode{};
    std::vector<CRoom> m_slabs;
    CNodeRoom* m_next = nullptr; // the next unused room of the last slab
    std::size_t m_left = 0;      // unused rooms left there
    std::vector<void*> m_free;   // the rooms of removed nodes, to be used again
    std::vector<CStage> m_stages; // the rooms of staged entries, in the order staged
    std::size_t m_staged = 0;
};

} // namespace vantarrows
