#pragma once
// An ordered list of K/S entries that owns them. Entries keep their address
// for as long as they are in the list, so screens may refer to them.

#include "rules/CKSEntry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vantarrows {

class CKSList {
public:
    using Entries = std::vector<std::unique_ptr<CKSEntry>>;

    CKSList() = default;
    CKSList(const CKSList&) = delete;
    CKSList& operator=(const CKSList&) = delete;
    virtual ~CKSList() = default;

    // Inserts before the first entry whose name compares greater (byte order);
    // an entry equal to existing ones goes after them.
    virtual CKSEntry* InsertSorted(std::unique_ptr<CKSEntry> entry);
    // The first entry whose name equals text becomes m_found; false when none
    // (m_found keeps its old value).
    virtual bool FindExact(std::string_view text);
    // The same for the first entry whose name contains text.
    virtual bool FindContaining(std::string_view text);

    CKSEntry* Append(std::unique_ptr<CKSEntry> entry);
    // Removes and returns the entry; null when it is not in the list.
    std::unique_ptr<CKSEntry> Remove(const CKSEntry* entry);
    void Clear();
    // Empties the list but keeps its entries, names and all, for AddEntry:
    // a list filled again and again (a spell book record from character to
    // character) then takes nothing more from the heap.
    void Recycle();
    // A new entry at the end, with no name and Steep 0: one Recycle kept
    // (its name keeps its room), else a new one.
    CKSEntry& AddEntry();
    // Room for count entries in all, so that appending up to them moves none.
    void Reserve(std::size_t count) { m_entries.reserve(count); }

    const Entries& Items() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }
    std::size_t Count() const { return m_entries.size(); }
    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }

    CKSEntry* m_found = nullptr;

private:
    Entries m_entries;
    Entries m_kept;
};

} // namespace vantarrows
