#!/usr/bin/env bash
# installed.sh BUILD MANDIR: installs BUILD into a temporary DESTDIR, checks
# that every file a desktop and a packager look for is there, then runs the
# installed vantarrows-gen as a new user (fresh HOME, no options, nothing
# from the environment pointing at the data) and expects a sheet.
set -euo pipefail
build=$1
mandir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/vantarrows
root=$work/destdir$prefix

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

DESTDIR=$work/destdir cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }

for file in bin/vantarrows bin/vantarrows-gen bin/vantarrows-data \
  share/applications/vantarrows.desktop \
  share/icons/hicolor/scalable/apps/vantarrows.svg \
  share/metainfo/org.vantarrows.vantarrows.metainfo.xml \
  share/doc/vantarrows/copyright share/doc/vantarrows/changelog.gz \
  share/vantarrows/starter-data/skill.lst share/vantarrows/starter-data/voc.lst \
  "$mandir"/man1/vantarrows.1.gz "$mandir"/man1/vantarrows-gen.1.gz "$mandir"/man1/vantarrows-data.1.gz; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
completions=$(find "$root" -path '*/bash-completion/completions/*' -type f | sort)
[ "$(echo "$completions" | xargs -n1 basename | tr '\n' ' ')" = "vantarrows-data vantarrows-gen " ] ||
  fail "bash completion: found '$completions'"
case $completions in "$root"/*) ;; *) fail "completion outside the prefix" ;; esac

# The completion scripts load and register their commands.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  for tool in vantarrows-gen vantarrows-data; do
    bash -c "source /usr/share/bash-completion/bash_completion && source '$(echo "$completions" | grep "/$tool\$")' && complete -p $tool" \
      >/dev/null || fail "the completion of $tool does not load"
  done
fi

# A new user: no data folder yet, no XDG variables, the starter data only
# where this install put it.
mkdir -p "$work/home" "$work/cwd"
cd "$work/cwd"
env -u XDG_DATA_HOME -u VANTARROWS_DATA_DIR HOME="$work/home" XDG_DATA_DIRS="$work/nowhere" \
  "$root/bin/vantarrows-gen" >"$work/out" 2>"$work/err" ||
  { cat "$work/out" "$work/err" >&2; fail "vantarrows-gen exited with $?"; }
sheets=(*.vz)
[ -f "${sheets[0]}" ] || { cat "$work/out" "$work/err" >&2; fail "no sheet written"; }
grep -q "$(pwd)/${sheets[0]}\|${sheets[0]}" "$work/out" || fail "the sheet's path is not printed"
grep -q "$root/share/vantarrows/starter-data" "$work/err" ||
  { cat "$work/err" >&2; fail "standard error does not name the installed starter data"; }
[ -z "$(ls -A "$work/home")" ] || fail "vantarrows-gen wrote into the home folder"
echo "sheet ${sheets[0]} written from $root/share/vantarrows/starter-data"
