#include "CTempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace vantarrows::test {

CTempDir::CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantarrows-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

CTempDir::~CTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CWorkingDir::CWorkingDir(const std::filesystem::path& dir)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CWorkingDir::~CWorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

} // namespace vantarrows::test
