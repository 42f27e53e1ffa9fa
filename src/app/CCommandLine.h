#pragma once
// The program's own command-line options: --seed N, --data-dir DIR, --help,
// --version. Qt's own options (-platform, -style and the rest) are let
// through for the application object to take.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows {

struct CCommandLine {
    std::optional<std::uint32_t> m_seed;
    std::optional<std::string> m_dataDir;
    bool m_help = false;
    bool m_version = false;
    // Set when the arguments cannot be used: the one-line reason.
    std::string m_error;

    // The arguments after the program name.
    static CCommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage(const std::string& program);
    // The text of --help and of --version.
    static std::string Help();
    static std::string Version();
};

// A whole decimal number of 0 to 4294967295, nothing else.
std::optional<std::uint32_t> ParseSeed(const std::string& text);

} // namespace vantarrows
