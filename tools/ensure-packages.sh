#!/usr/bin/env bash
# Makes sure the Debian packages a task needs are installed.
#   tools/ensure-packages.sh build   what building needs
#   tools/ensure-packages.sh test    what building and the whole test suite need
# As root, missing packages are installed with apt; otherwise the exact apt line is
# printed and the script fails.
set -euo pipefail

build_packages=(cmake g++ ninja-build nasm pkg-config libgtest-dev nlohmann-json3-dev zlib1g-dev libncurses-dev libpng-dev)
test_packages=("${build_packages[@]}" dosbox tmux python3)

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Torvik-PC needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing ${missing[*]} ..." >&2
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
  apt-get update >&2
  apt-get install -y --no-install-recommends "${missing[@]}" >&2
fi
