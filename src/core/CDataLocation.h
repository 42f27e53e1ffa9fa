#pragma once
// Where the program keeps its table files, and where the starter data comes
// from that fills a new data folder. Without a folder given on the command
// line the tables live in the per-user data folder ($XDG_DATA_HOME/vantarrows,
// else ~/.local/share/vantarrows). A per-user folder that holds no table yet
// is filled once from the starter data installed with the program; a folder
// that holds any table is never touched.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows {

class CDataLocation {
public:
    // The value of an environment variable; none when it is unset.
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    static EnvLookup ProcessEnvironment();

    enum class ESource {
        Given,   // --data-dir: used as it is, never filled
        PerUser, // $VANTARROWS_DATA_DIR or the XDG per-user folder: filled on first use
        None     // no folder can be made out (no HOME either)
    };
    struct CChoice {
        std::filesystem::path folder;
        ESource source = ESource::None;
    };

    // The data folder: the given one, else $VANTARROWS_DATA_DIR, else
    // $XDG_DATA_HOME/vantarrows (an absolute path only, as XDG asks), else
    // $HOME/.local/share/vantarrows.
    static CChoice Choose(const std::optional<std::filesystem::path>& given, const EnvLookup& env);

    // Where the program runs from, which decides where its starter data is.
    struct CInstall {
        // The running program's file; empty when unknown.
        std::filesystem::path program;
        // The build tree the program was built in; its starter data serves
        // a program run from inside it.
        std::filesystem::path buildDir;
    };
    // This program as built and installed.
    static CInstall ThisProgram();

    // The folders that may hold the starter data, best first: the build
    // tree's (when the program runs from it), the one installed beside the
    // program (<prefix>/share/vantarrows/starter-data), then the same under
    // each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
    static std::vector<std::filesystem::path> StarterPlaces(const EnvLookup& env, const CInstall& install);
    // The first of those places that holds the starter tables.
    static std::optional<std::filesystem::path> FindStarter(const EnvLookup& env, const CInstall& install);

    // True when the folder holds any of the four table files, in any letter case.
    static bool HoldsTables(const std::filesystem::path& folder);

    enum class EFill {
        Untouched, // the folder holds tables already
        Filled,    // the starter files were copied in
        NoStarter, // nothing to copy: the folder was made and left empty
        Failed     // the folder could not be made or a copy failed; see error
    };
    struct CFillResult {
        EFill outcome = EFill::Untouched;
        std::string error;
    };
    // Makes the folder when it is missing and copies the starter files into
    // it unless it holds a table already. A fill that fails half-way takes
    // back what it copied, so the next start tries again.
    static CFillResult FillIfEmpty(const std::filesystem::path& folder,
                                   const std::optional<std::filesystem::path>& starter);

    // The files a fill copies: the four tables and the raw K/S import file.
    static const std::vector<std::string>& StarterFiles();
};

} // namespace vantarrows
