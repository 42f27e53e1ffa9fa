#pragma once
// A file opener over the disk whose files fail on request: reads, writes,
// commits or length queries, from a given moment on. Tests of the tables use
// it where an I/O error is the point.

#include "core/CFileOpener.h"

#include <memory>

namespace vantarrows::test {

struct CFaults {
    bool m_failRead = false;
    bool m_failWrite = false;
    bool m_failSync = false;
    bool m_failLength = false;
    bool m_failOpen = false;
    bool m_failCreate = false;
    int m_writes = 0; // writes attempted
};

class CFaultyOpener : public CFileOpener {
public:
    std::unique_ptr<CTableFile> OpenExisting(const std::filesystem::path& path, bool writable,
                                             std::string* why = nullptr) override;
    std::unique_ptr<CTableFile> CreateNew(const std::filesystem::path& path) override;

    CFaults m_faults;
};

} // namespace vantarrows::test
