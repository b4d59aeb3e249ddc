#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; with
# --sound, also those of the sound renderer (tools/render-sounds.sh).
# Does nothing when everything is present; as a non-root user it uses sudo,
# or prints the exact command when sudo is not available.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format python3
  clang-16 clang-tidy-16 libclang-rt-16-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libfribidi-dev libthai-dev libharfbuzz-dev libfontconfig-dev libstb-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl1 xvfb xauth
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonts-font-awesome
)

if [ "${1:-}" = "--sound" ]; then
  PACKAGES+=(libfluidsynth-dev fluid-soundfont-gm libvorbis-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && ${cmd[*]}" >&2
  exit 1
fi
