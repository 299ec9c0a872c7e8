# Shared by play.sh and test.sh: install what the project needs from Debian, then build.

# Every Debian package the project builds, runs or tests with.
PORTLOT_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libfmt-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libsdl2-dev libepoxy-dev libimgui-dev libpng-dev libgl1-mesa-dri libegl1 libgles-dev
  libsodium-dev
  libcli11-dev
  fonts-dejavu-core
  xvfb xauth
  clang-14 libclang-rt-14-dev clang-format-14
)

portlot_install_missing() {
  local missing=()
  for p in "${PORTLOT_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing the Debian packages Portlot needs: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These packages are missing and this user cannot install them (not root, no sudo): ${missing[*]}" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# portlot_build PRESET [-DNAME=VALUE...]: configure when the build folder is new or one of the
# given settings differs from the one it was configured with, then build only what changed.
portlot_build() {
  local preset=$1
  shift
  local configure=0 setting name
  [ -f "build/$preset/build.ninja" ] || configure=1
  for setting in "$@"; do
    name=${setting#-D}
    name=${name%%=*}
    grep -qxF -e "$name:BOOL=${setting#*=}" -e "$name:STRING=${setting#*=}" "build/$preset/CMakeCache.txt" 2>/dev/null ||
      configure=1
  done
  if [ "$configure" -eq 1 ]; then
    cmake --preset "$preset" "$@" >/dev/null
  fi
  cmake --build --preset "$preset"
}

# portlot_step TEXT: a line with the time of day and the time since the script started, so that a
# long run's log shows what each step took.
portlot_step() {
  printf '==== %s (+%dm%02ds) %s\n' "$(date +%H:%M:%S)" $((SECONDS / 60)) $((SECONDS % 60)) "$*"
}
