/*
 * Passes a new specialization, with its ownership, on to m_special's own Append.
 */
#include "rules/CTraitKSList.h"

namespace vantarrows {

CKSEntry* CTraitKSList::AddSpecial(std::unique_ptr<CKSEntry> entry) {
    return m_special.Append(std::move(entry));
}

} // namespace vantarrows
