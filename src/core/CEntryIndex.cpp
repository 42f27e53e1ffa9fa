#include "core/CEntryIndex.h"

#include <algorithm>
#include <sys/mman.h>

namespace vantarrows {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

} // namespace

void AdviseLargePages(void* start, std::size_t bytes) {
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) / kLargePage * kLargePage;
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) / kLargePage * kLargePage;
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

CRoom::CRoom(std::size_t bytes, std::size_t align) {
    m_bytes = bytes;
    m_align = bytes >= kLargePage ? kLargePage : std::max(align, alignof(std::max_align_t));
    m_start = ::operator new(m_bytes, std::align_val_t(m_align));
    // Only advice: where large pages are not to be had, small ones serve.
    // Only the whole large pages are asked for; the rest is in small ones,
    // so that no memory is held beyond what the nodes fill.
    if (m_align == kLargePage)
        ::madvise(m_start, bytes / kLargePage * kLargePage, MADV_HUGEPAGE);
}

CRoom::~CRoom() {
    if (m_start != nullptr)
        ::operator delete(m_start, std::align_val_t(m_align));
}

} // namespace vantarrows
