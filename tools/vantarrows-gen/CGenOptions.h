#pragma once
// The command line of vantarrows-gen: what to generate, from which data
// folder, with which seed, into which folder.

#include "screens/CAutoChooser.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows::gen {

struct CGenOptions {
    static constexpr long kMostCharacters = 1000000;

    std::filesystem::path dataDir;
    // None: the clock gives the seed.
    std::optional<std::uint32_t> seed;
    long count = 1;
    // Empty: the working folder.
    std::filesystem::path outDir;
    // As typed (UTF-8); empty: any vocation the rolled SEC allows.
    std::string vocation;
    CAutoChooser::ESex sex = CAutoChooser::ESex::Any;
    // Empty: names.txt of the data folder, else the starter one.
    std::filesystem::path namesFile;
    bool help = false;
};

// The value of an environment variable; none when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup ProcessEnvironment();

// The data folder when none is given: $VANTARROWS_DATA_DIR, else
// $XDG_DATA_HOME/vantarrows, else ~/.local/share/vantarrows. Empty when
// none of them can be made out (no HOME either).
std::filesystem::path DefaultDataDir(const EnvLookup& env);

struct CParsedOptions {
    CGenOptions options;
    // Empty when the command line is good; otherwise one line saying what is wrong.
    std::string error;
};

CParsedOptions ParseGenOptions(const std::vector<std::string>& args, const EnvLookup& env);

// The text of --help.
std::string GenUsage();

} // namespace vantarrows::gen
