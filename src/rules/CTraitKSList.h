#pragma once
// The K/S areas of one trait, in name order, with the sub-area
// specializations of that trait kept unsorted in m_special.

#include "rules/CKSList.h"

namespace vantarrows {

class CTraitKSList : public CKSList {
public:
    // Appends at the end of m_special.
    virtual CKSEntry* AddSpecial(std::unique_ptr<CKSEntry> entry);

    CKSList m_special;
};

} // namespace vantarrows
