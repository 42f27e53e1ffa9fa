#pragma once
// Where a test program finds its data (golden files, fixture folders): the
// folder of its own sources, which every test program is built knowing, so
// that it finds them when run by hand as under ctest. VANTARROWS_TEST_DATA,
// where set, names another folder.

#include <cstdlib>
#include <filesystem>

namespace vantarrows::test {

inline std::filesystem::path TestDataDir() {
    if (const char* root = std::getenv("VANTARROWS_TEST_DATA"); root != nullptr && *root != '\0')
        return root;
    return VANTARROWS_TEST_SOURCE_DIR;
}

} // namespace vantarrows::test
