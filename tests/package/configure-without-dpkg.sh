#!/usr/bin/env bash
# Configures the project in a folder of its own where dpkg's tools cannot be found: in a mount
# namespace where they are covered (where unshare can make one, as root), else with CMake told to
# ignore the folders that hold them (the compiler and Ninja named by their paths). Taking them off PATH alone hid nothing: CMake looks in /usr/bin anyway.
# The configure succeeds and says it hardens the build itself; every compile and link of a
# release build carries the flags dpkg-buildflags would give; and the packages are of the
# compiler's target's architecture (in a native build, this machine's), from the table of
# Debian's architectures.
# Usage: configure-without-dpkg.sh <source folder>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
architecture=$(dpkg --print-architecture)
configure=(cmake -S "$1" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVALE_BENCH=OFF)

# Runs its arguments with an empty file that none may run bind-mounted over each of dpkg's
# programs (CMake's find_program passes over a file it may not run).
hidden() {
  touch "$work/none"
  for program in /usr/bin/dpkg* /usr/sbin/dpkg*; do
    mount --bind "$work/none" "$program"
  done
  for program in dpkg-buildflags dpkg-architecture; do
    if [ -x "$(command -v "$program")" ]; then
      echo "$program is still there"
      return 1
    fi
  done
  "$@"
}

if unshare --mount --propagation private true 2> /dev/null; then
  export -f hidden
  export work
  unshare --mount --propagation private bash -c 'hidden "$@"' hidden "${configure[@]}" > "$work/log" 2>&1 \
    || { cat "$work/log"; exit 1; }
else
  folders=(/bin /sbin /usr/sbin)
  for program in dpkg-buildflags dpkg-architecture; do
    found=$(command -v "$program") || continue
    folders+=("$(dirname "$found")" "$(dirname "$(realpath "$found")")")
  done
  ignored=$(IFS=';' && echo "${folders[*]}")
  "${configure[@]}" "-DCMAKE_IGNORE_PATH=$ignored" -DCMAKE_CXX_COMPILER="$(command -v c++)" \
    -DCMAKE_MAKE_PROGRAM="$(command -v ninja)" > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
fi

grep "Hardening without dpkg-buildflags" "$work/log" || { echo "the configure does not say it hardens the build"; exit 1; }
# Every compile and every link line holds each flag.
check() {
  local lines=$1 total
  shift
  total=$(grep -c . <<< "$lines")
  [ "$total" -gt 0 ] || { echo "no lines to check"; exit 1; }
  for flag in "$@"; do
    [ "$(grep -c -- " $flag\( \|\$\)" <<< "$lines")" -eq "$total" ] || { echo "not every line has $flag"; exit 1; }
  done
}
check "$(grep '"command":' "$work/build/compile_commands.json")" \
  -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security
check "$(grep '^ *LINK_FLAGS = ' "$work/build/build.ninja")" -Wl,-z,relro -Wl,-z,now
grep -x "set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE \"$architecture\")" "$work/build/CPackConfig.cmake"
