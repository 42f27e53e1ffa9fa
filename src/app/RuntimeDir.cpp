/*
 * Gives the process an XDG_RUNTIME_DIR when it is unset or empty. The variable is set last, once
 * the folder has been made and checked, and any failure returns quietly without touching it. It
 * has to run before the QApplication is created for Qt to see the result.
 */
#include "app/RuntimeDir.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vantarrows {

void UsePrivateRuntimeDir() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0')
        return;
    const char* temp = std::getenv("TMPDIR");
    std::string dir = temp != nullptr && *temp == '/' ? temp : "/tmp";
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    const passwd* user = getpwuid(getuid());
    dir += "/runtime-" + (user != nullptr && user->pw_name != nullptr ? std::string(user->pw_name)
                                                                      : std::to_string(getuid()));
    // EEXIST goes on, so the folder of an earlier run is used again after the checks below.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test. The
    // mask 0077 covers all group and other bits: mode 0750 is refused, 0700 passes.
    struct stat info {};
    // Only a real folder of ours that no one else may enter will do.
    if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0)
        return;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

} // namespace vantarrows
