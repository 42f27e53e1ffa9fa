#pragma once
// Qt keeps sockets and the like in $XDG_RUNTIME_DIR and warns on every start
// when it is unset (a plain terminal login, a container). Without one, the
// program gives it the private folder Qt would fall back to, so a normal
// start stays quiet.

namespace vantarrows {

// Sets XDG_RUNTIME_DIR to <temp>/runtime-<user> (made with mode 0700) when
// it is unset; leaves it unset when that folder is not ours alone, so Qt's
// own warning still tells of it.
void UsePrivateRuntimeDir();

} // namespace vantarrows
