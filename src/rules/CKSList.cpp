/*
 * Keeps entries in a vector of owning pointers, so inserting and erasing move pointers and not the
 * entries. Searches run front to back and leave their hit in m_found, which Remove and Clear reset
 * before it could dangle. InsertSorted relies on the list being in order already, while Append and
 * AddEntry add at the end whatever the name. Recycle and AddEntry work as a pair through m_kept.
 */
#include "rules/CKSList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vantarrows {

namespace {

// The first eight bytes of a name, zero after its end, the first the most
// significant: names whose heads differ compare as their heads do.
std::uint64_t Head(const std::string& name) {
    const std::size_t n = name.size();
    std::uint64_t head = 0;
    if (n >= 8) {
        std::memcpy(&head, name.data(), 8);
        if constexpr (std::endian::native == std::endian::little)
            head = __builtin_bswap64(head);
        return head;
    }
    // "AB" gives 0x41 << 56 | 0x42 << 48. The cast to unsigned char keeps bytes above 0x7F from
    // being sign-extended over the others.
    for (std::size_t i = 0; i < n; ++i)
        head |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (56 - 8 * i);
    return head;
}

} // namespace

CKSEntry* CKSList::InsertSorted(std::unique_ptr<CKSEntry> entry) {
    const std::string& name = entry->m_name;
    const std::uint64_t head = Head(name);
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), name,
                                     [head](const std::string& text, const std::unique_ptr<CKSEntry>& e) {
                                         const std::uint64_t other = Head(e->m_name);
                                         // Equal heads settle nothing, as names may share their
                                         // first eight bytes, so the whole strings are then
                                         // compared.
                                         return head != other ? head < other : text < e->m_name;
                                     });
    return m_entries.insert(at, std::move(entry))->get();
}

bool CKSList::FindExact(std::string_view text) {
    for (const auto& e : m_entries) {
        if (e->NameIs(text)) {
            m_found = e.get();
            return true;
        }
    }
    return false;
}

bool CKSList::FindContaining(std::string_view text) {
    for (const auto& e : m_entries) {
        if (e->m_name.find(text) != std::string::npos) {
            m_found = e.get();
            return true;
        }
    }
    return false;
}

CKSEntry* CKSList::Append(std::unique_ptr<CKSEntry> entry) {
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

std::unique_ptr<CKSEntry> CKSList::Remove(const CKSEntry* entry) {
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [entry](const auto& e) { return e.get() == entry; });
    if (at == m_entries.end())
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the entry being
    // returned.
    auto owned = std::move(*at);
    m_entries.erase(at);
    if (m_found == entry)
        m_found = nullptr;
    return owned;
}

void CKSList::Clear() {
    m_entries.clear();
    m_found = nullptr;
}

void CKSList::Recycle() {
    // Where room is not kept, Clear frees the entries and AddEntry makes new ones.
    if constexpr (CKSEntry::kRoomKept)
        for (auto& entry : m_entries)
            m_kept.push_back(std::move(entry));
    Clear();
}

CKSEntry& CKSList::AddEntry() {
    if (m_kept.empty())
        return *Append(std::make_unique<CKSEntry>());
    std::unique_ptr<CKSEntry> entry = std::move(m_kept.back());
    m_kept.pop_back();
    // A kept entry still has its old name, Steep and found area, so all three are reset.
    entry->m_name.clear();
    entry->m_steep = 0;
    entry->m_foundArea = {};
    return *Append(std::move(entry));
}

} // namespace vantarrows
