#include "core/CEntryIndex.h"

#include <sys/mman.h>

namespace vantarrows {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

} // namespace

CRoom::CRoom(std::size_t bytes) {
    if (bytes >= kLargePage) {
        m_align = kLargePage;
        m_bytes = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    } else {
        m_align = alignof(std::max_align_t);
        m_bytes = bytes;
    }
    m_start = ::operator new(m_bytes, std::align_val_t(m_align));
    // Only advice: where large pages are not to be had, small ones serve.
    if (m_align == kLargePage)
        ::madvise(m_start, m_bytes, MADV_HUGEPAGE);
}

CRoom::~CRoom() {
    if (m_start != nullptr)
        ::operator delete(m_start, std::align_val_t(m_align));
}

} // namespace vantarrows
