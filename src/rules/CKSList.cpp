#include "rules/CKSList.h"

#include <algorithm>

namespace vantarrows {

CKSEntry* CKSList::InsertSorted(std::unique_ptr<CKSEntry> entry) {
    const auto at = std::upper_bound(
        m_entries.begin(), m_entries.end(), entry->m_name,
        [](const std::string& name, const std::unique_ptr<CKSEntry>& e) { return name < e->m_name; });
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
    entry->m_name.clear();
    entry->m_steep = 0;
    entry->m_foundArea = {};
    return *Append(std::move(entry));
}

} // namespace vantarrows
