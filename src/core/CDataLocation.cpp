/*
 * Chooses the folder for the tables and fills a new one from starter data. Choose goes through the
 * possible folders in order; StarterPlaces lists where starter data may lie, FindStarter takes the
 * first place that holds enough of it, and FillIfEmpty copies from there. The environment and the
 * install paths come in as arguments, so the process itself is consulted only in
 * ProcessEnvironment and ThisProgram.
 */
#include "core/CDataLocation.h"

#include "core/CFileOpener.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace vantarrows {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so the search moves on to the next choice.
std::optional<std::string> NonEmpty(const CDataLocation::EnvLookup& env, const char* name) {
    auto value = env(name);
    if (value && value->empty())
        value.reset();
    return value;
}

// The XDG base directory rules ignore relative paths in these variables.
bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// The starter data of a folder counts only when the tables that generation
// needs are all there.
bool HoldsStarter(const fs::path& folder) {
    // Spell.lst is not asked for, and FillIfEmpty passes over a starter file that is missing. An
    // error makes the test false, so error itself is not read.
    std::error_code error;
    for (const char* name : {"skill.lst", "voc.lst", "Misc.lst"})
        if (!fs::is_regular_file(folder / name, error))
            return false;
    return true;
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    if (file.empty() || folder.empty())
        return false;
    // Compares the text of the paths element by element and resolves no links. Against /b/build,
    // /b/build/bin/prog gives bin/prog and is inside; /b/build2/prog gives ../build2/prog and is
    // not.
    const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

CDataLocation::EnvLookup CDataLocation::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr)
            return std::nullopt;
        // Copied because a later setenv may invalidate the pointer getenv returned.
        return std::string(value);
    };
}

// The first usable choice wins. VANTARROWS_DATA_DIR may be relative, but a relative XDG_DATA_HOME
// is passed over: with "data" there and HOME=/home/u, the result is
// /home/u/.local/share/vantarrows. When nothing fits, the empty CChoice has source None.
CDataLocation::CChoice CDataLocation::Choose(const std::optional<fs::path>& given, const EnvLookup& env) {
    if (given && !given->empty())
        return {*given, ESource::Given};
    if (const auto dir = NonEmpty(env, "VANTARROWS_DATA_DIR"))
        return {fs::path(*dir), ESource::PerUser};
    if (const auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && IsAbsolute(*xdg))
        return {fs::path(*xdg) / "vantarrows", ESource::PerUser};
    if (const auto home = NonEmpty(env, "HOME"))
        return {fs::path(*home) / ".local" / "share" / "vantarrows", ESource::PerUser};
    return {};
}

CDataLocation::CInstall CDataLocation::ThisProgram() {
    CInstall install;
    std::error_code error;
    // On Linux this link names the running executable. If it cannot be read, program stays empty
    // and StarterPlaces leaves out the two places that depend on it.
    install.program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        install.program.clear();
    install.buildDir = VANTARROWS_BUILD_DIR;
    return install;
}

std::vector<fs::path> CDataLocation::StarterPlaces(const EnvLookup& env, const CInstall& install) {
    std::vector<fs::path> places;
    // VANTARROWS_DATA_SUBDIR has to be relative, since joining an absolute path with / would drop
    // the prefix in front of it.
    const fs::path below = fs::path(VANTARROWS_DATA_SUBDIR) / "vantarrows" / "starter-data";
    if (IsInside(install.program, install.buildDir))
        places.push_back(install.buildDir / "starter-data");
    // <prefix>/bin/program: the data is under <prefix>, wherever that was installed.
    if (install.program.has_parent_path() && install.program.parent_path().has_parent_path())
        places.push_back(install.program.parent_path().parent_path() / below);
    std::string dirs = NonEmpty(env, "XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
    // A view into dirs, which must therefore stay alive and unchanged during the loop.
    std::string_view rest = dirs;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // For "/a::b" the loop yields "/a", "" and "b"; only "/a" is absolute and kept. Without a
        // colon, substr takes all that is left.
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (IsAbsolute(dir))
            places.push_back(fs::path(dir) / "vantarrows" / "starter-data");
    }
    return places;
}

std::optional<fs::path> CDataLocation::FindStarter(const EnvLookup& env, const CInstall& install) {
    for (const fs::path& place : StarterPlaces(env, install))
        if (HoldsStarter(place))
            return place;
    return std::nullopt;
}

// One table is enough for true; a missing folder gives false.
bool CDataLocation::HoldsTables(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return false;
    for (const char* name : {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"})
        if (CFileOpener::Disk().Locate(folder, name))
            return true;
    return false;
}

const std::vector<std::string>& CDataLocation::StarterFiles() {
    // skills.lst is not among the names HoldsTables looks for, so a folder holding only that file
    // is still filled, and the file is kept.
    static const std::vector<std::string> files{"skill.lst", "Spell.lst", "voc.lst", "Misc.lst", "skills.lst"};
    return files;
}

CDataLocation::CFillResult CDataLocation::FillIfEmpty(const fs::path& folder, const std::optional<fs::path>& starter) {
    std::error_code error;
    if (HoldsTables(folder))
        return {EFill::Untouched, {}};
    // An existing folder is no error here. Doing this before the starter test means the folder
    // exists even when the outcome is NoStarter.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        return {EFill::Failed, "cannot make the folder " + folder.string() + ": " +
                                   (error ? error.message() : std::string("not a folder"))};
    if (!starter)
        return {EFill::NoStarter, {}};

    // Lists only what this call put in place, so undo never removes a file that was there before.
    // Leaving even one copied table behind would make HoldsTables true and block every later fill.
    std::vector<fs::path> copied;
    const auto undo = [&copied](std::string why) {
        std::error_code ignored;
        for (const fs::path& file : copied)
            fs::remove(file, ignored);
        return CFillResult{EFill::Failed, std::move(why)};
    };
    for (const std::string& name : StarterFiles()) {
        const fs::path from = *starter / name;
        if (!fs::is_regular_file(from, error))
            continue;
        const fs::path to = folder / name;
        // A file of the folder is never replaced (a raw import file put there by hand, say).
        if (CFileOpener::Disk().Locate(folder, name))
            continue;
        // Each file arrives whole under its name or not at all.
        const fs::path part = folder / (name + ".part");
        // Overwriting replaces a .part file left by an interrupted run. The rename stays within
        // one folder, so the final name appears in one step with its full content.
        fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
        if (!error)
            fs::rename(part, to, error);
        if (error) {
            std::error_code ignored;
            // The .part file is not in copied, so undo would miss it. Using ignored keeps the
            // first failure in error for the message.
            fs::remove(part, ignored);
            return undo("cannot copy " + from.string() + " to " + to.string() + ": " + error.message());
        }
        copied.push_back(to);
    }
    return {EFill::Filled, {}};
}

} // namespace vantarrows
