#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Siegeworks need.
# Idempotent: when everything is present it prints nothing and exits 0.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libfmt-dev libcli11-dev nlohmann-json3-dev
  libssl-dev openssl libsqlite3-dev sqlite3 libcurl4-openssl-dev libcpp-httplib-dev libcsv-dev
  librecast-dev
  libsdl2-dev libimgui-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  desktop-file-utils
  xdg-utils libnotify-dev dunst  # mail composer and opener; reminders; a daemon to check them
  gnuplot-nox
  librsvg2-bin  # rasterises the icon set when scripts/make_icon_atlas.py rebuilds the atlas
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
