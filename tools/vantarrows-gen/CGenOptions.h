#pragma once
// The command line of vantarrows-gen: what to generate, from which data
// folder, with which seed, into which folder.

#include "core/CDataLocation.h"
#include "screens/CAutoChooser.h"
#include "screens/CCharacterWriter.h"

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
    // The formats each character is written in, by extension (lower case),
    // each once, in the order given.
    std::vector<std::string> formats{"vz"};
    // Empty: names.txt of the data folder, else the starter one.
    std::filesystem::path namesFile;
    // The folder was not given: it is the per-user one, whose tables are
    // read when it holds any, else the installed starter data.
    bool perUserDataDir = false;
    // Each character's files are synced to the disk on their own, rather
    // than all of them once at the end.
    bool syncEach = false;
    bool help = false;
    bool version = false;
    // --verify: the character files to check instead of generating.
    bool verify = false;
    std::vector<std::filesystem::path> verifyFiles;
};

// The value of an environment variable; none when it is unset.
using EnvLookup = CDataLocation::EnvLookup;
EnvLookup ProcessEnvironment();

struct CParsedOptions {
    CGenOptions options;
    // Empty when the command line is good; otherwise one line saying what is wrong.
    std::string error;
};

CParsedOptions ParseGenOptions(const std::vector<std::string>& args, const EnvLookup& env);

// The text of --help, listing the formats on offer.
std::string GenUsage(const CWriterList& writers);

} // namespace vantarrows::gen
