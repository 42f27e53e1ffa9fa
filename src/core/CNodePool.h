#pragma once
// The memory of a table's index nodes. The index asks for blocks of one
// size only: they are cut from slabs that grow as the index does and are
// reused, last given back first, once their entries are removed. Any other
// size (none in practice) comes from the heap.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

namespace vantarrows {

class CNodePool final : public std::pmr::memory_resource {
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    ~CNodePool() override = default;

private:
    struct CFree {
        CFree* next;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kFirstSlab = 64;
    static constexpr std::size_t kLargestSlab = std::size_t{1} << 16;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        const std::size_t size = (std::max(bytes, sizeof(CFree)) + kAlign - 1) / kAlign * kAlign;
        if (m_size == 0 && alignment <= kAlign)
            m_size = size;
        if (size != m_size || alignment > kAlign)
            return ::operator new(bytes, std::align_val_t(alignment));
        if (m_free) {
            CFree* block = m_free;
            m_free = block->next;
            return block;
        }
        if (m_left == 0) {
            const std::size_t blocks = m_slabs.empty() ? kFirstSlab : std::min(m_slabBlocks * 2, kLargestSlab);
            m_slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(blocks * m_size));
            m_slabBlocks = blocks;
            m_next = m_slabs.back().get();
            m_left = blocks;
        }
        void* block = m_next;
        m_next += m_size;
        --m_left;
        return block;
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        const std::size_t size = (std::max(bytes, sizeof(CFree)) + kAlign - 1) / kAlign * kAlign;
        if (size != m_size || alignment > kAlign) {
            ::operator delete(block, std::align_val_t(alignment));
            return;
        }
        m_free = ::new (block) CFree{m_free};
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<std::unique_ptr<std::byte[]>> m_slabs;
    std::size_t m_size = 0;       // the size of the blocks cut from the slabs
    std::size_t m_slabBlocks = 0; // blocks in the last slab
    std::byte* m_next = nullptr;  // the next block of the last slab
    std::size_t m_left = 0;       // blocks left there
    CFree* m_free = nullptr;      // blocks given back
};

} // namespace vantarrows
