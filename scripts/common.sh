# Shared by the play and test commands: installs what a fresh Debian 12 machine lacks,
# configures and builds incrementally.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libsqlite3-dev libcli11-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev)

# Extra packages a command needs beyond those may be named as arguments.
ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# BONBRIO_JOBS caps the build and test jobs on a machine shared with other work.
njobs() {
  echo "${BONBRIO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

configure_and_build() {
  local preset="$1"
  shift
  if [ ! -f "$ROOT/build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" -S "$ROOT" "$@" >/dev/null
  fi
  cmake --build "$ROOT/build/$preset" -j "$(njobs)"
}
