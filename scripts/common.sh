# Shared by the scripts: the Debian packages the project needs, installed
# when missing, and the configure-and-build step.

VANTARROWS_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  fontconfig fonts-dejavu-core libqt6svg6
  python3 python3-jsonschema poppler-utils
  help2man bash-completion desktop-file-utils appstream dpkg-dev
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
