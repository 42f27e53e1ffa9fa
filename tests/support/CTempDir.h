#pragma once
// A fresh temporary folder for one test, removed with everything in it when
// the test ends. Tests never touch the working folder of the test runner.

#include <filesystem>
#include <string>

namespace vantarrows::test {

class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Makes the working folder a given folder while it lives, then goes back.
class CWorkingDir {
public:
    explicit CWorkingDir(const std::filesystem::path& dir);
    ~CWorkingDir();
    CWorkingDir(const CWorkingDir&) = delete;
    CWorkingDir& operator=(const CWorkingDir&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace vantarrows::test
