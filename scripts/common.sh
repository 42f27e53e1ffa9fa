# Shared by the scripts: the Debian packages the project needs, installed
# when missing, and the configure-and-build step.

VANTARROWS_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  fontconfig fonts-dejavu-core
)

vantarrows_root() {
  cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

# Installs the packages that are missing, with apt-get (through sudo when not root).
vantarrows_install() {
  local missing=() pkg
  for pkg in "${VANTARROWS_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "Cannot install ${missing[*]}: not root and no sudo." >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q || return 1
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures and builds one preset; extra arguments go to the configure step.
vantarrows_build() {
  local preset=$1
  shift
  local root
  root=$(vantarrows_root)
  cmake -S "$root" --preset "$preset" "$@" >/dev/null &&
    cmake --build "$root/build/$preset" --parallel
}

# The per-user data folder, or the one chosen with VANTARROWS_DATA_DIR.
vantarrows_data_dir() {
  if [ -n "${VANTARROWS_DATA_DIR:-}" ]; then
    echo "$VANTARROWS_DATA_DIR"
  else
    echo "${XDG_DATA_HOME:-$HOME/.local/share}/vantarrows"
  fi
}

# True when the folder already holds one of the four table files (in any letter case).
vantarrows_has_tables() {
  find "$1" -maxdepth 1 -type f \( -iname skill.lst -o -iname spell.lst -o -iname voc.lst -o -iname misc.lst \) \
    2>/dev/null | grep -q .
}

# Fills a data folder that holds no table yet with the starter data of a build;
# a folder that already holds tables is never touched.
vantarrows_fill_data_dir() {
  local dir=$1 starter=$2
  mkdir -p "$dir"
  vantarrows_has_tables "$dir" && return 0
  if [ ! -f "$starter/skill.lst" ]; then
    echo "The starter data was not built ($starter)." >&2
    return 1
  fi
  cp "$starter"/skill.lst "$starter"/Spell.lst "$starter"/voc.lst "$starter"/Misc.lst \
     "$starter"/skills.lst "$dir"/
  echo "Filled $dir with the starter data."
}
