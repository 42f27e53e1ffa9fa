#include "rules/CKSEntry.h"

#include "core/CSkill.h"

#include <new>

namespace vantarrows {

#ifndef VANTARROWS_KS_ENTRY_HEAP

namespace {

// The room of entries gone, linked through its first bytes. It keeps at
// most kKept of them (far more than a character holds), handing the rest
// back to the heap, and gives back all it keeps when its thread ends.
class CSpareRoom {
public:
    static constexpr std::size_t kKept = 4096;

    CSpareRoom() = default;
    CSpareRoom(const CSpareRoom&) = delete;
    CSpareRoom& operator=(const CSpareRoom&) = delete;
    ~CSpareRoom() {
        while (m_first)
            ::operator delete(Take(), sizeof(CKSEntry));
    }

    void* Take() {
        if (!m_first)
            return nullptr;
        CLink* link = m_first;
        m_first = link->next;
        --m_count;
        return link;
    }

    bool Keep(void* room) {
        if (m_count == kKept)
            return false;
        m_first = ::new (room) CLink{m_first};
        ++m_count;
        return true;
    }

private:
    struct CLink {
        CLink* next;
    };
    static_assert(sizeof(CLink) <= sizeof(CKSEntry));

    CLink* m_first = nullptr;
    std::size_t m_count = 0;
};

thread_local CSpareRoom theSpareRoom;

} // namespace

void* CKSEntry::operator new(std::size_t size) {
    if (size == sizeof(CKSEntry))
        if (void* room = theSpareRoom.Take())
            return room;
    return ::operator new(size);
}

void CKSEntry::operator delete(void* room, std::size_t size) noexcept {
    if (room == nullptr)
        return;
    if (size != sizeof(CKSEntry) || !theSpareRoom.Keep(room))
        ::operator delete(room);
}

#else

void* CKSEntry::operator new(std::size_t size) {
    return ::operator new(size);
}

void CKSEntry::operator delete(void* room, std::size_t) noexcept {
    ::operator delete(room);
}

#endif

const CSkillRecord* CKSEntry::KeptArea(const CSkill& skills) const {
    const CFoundArea& found = m_foundArea;
    if (found.record != nullptr && found.serial == skills.Serial() && found.changes == skills.Changes() &&
        skills.HoldsSnapshot() && NameIs(found.record->m_name))
        return found.record;
    return nullptr;
}

} // namespace vantarrows
