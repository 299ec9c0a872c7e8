# The libraries the browser build links, compiled to WebAssembly from Debian's own source packages
# (emscripten's ports would download from elsewhere). Sourced by the web build's scripts after
# scripts/common.sh. Everything lands in build/web-deps/ once; later runs reuse it.
#
#   build/web-deps/src/      the unpacked source packages
#   build/web-deps/build/    their build folders
#   build/web-deps/prefix/   headers and static libraries, what CMake's web preset looks in

# What the browser build and its tests need from Debian, beyond PORTLOT_PACKAGES.
PORTLOT_WEB_PACKAGES=(
  emscripten nodejs node-acorn
  dpkg-dev tcl autoconf automake libtool
  python3 python3-websocket chromium chromium-driver python3-selenium
)

# The source packages, by the names apt-get source knows.
PORTLOT_WEB_SOURCES=(libsdl2 bullet sqlite3 imgui libsodium)

PORTLOT_WEB_DEPS="$PWD/build/web-deps"
PORTLOT_WEB_ROOT="$PWD"

# Debian's emscripten runs its helper scripts with node, which must find Debian's node modules
# (acorn); a node installed from elsewhere may not look there. And node 18 and later have a fetch
# that this emscripten's loader mistakes for a browser's: the page's tools run node without it.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

portlot_web_sudo() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "this needs root (or sudo): $*" >&2
    return 1
  fi
}

# apt-get source needs a deb-src entry for the archive the machine already uses; one is added
# beside the machine's own entries, naming the same archive, suites and components.
portlot_web_enable_sources() {
  local list=/etc/apt/sources.list.d/portlot-src.sources
  [ -f "$list" ] && return 0
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    return 0
  fi
  local entry=
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # deb822 form: the same stanzas, as source entries.
    entry=$(sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/')
  elif [ -f /etc/apt/sources.list ]; then
    local line
    while read -r line; do
      entry+="${line/#deb /deb-src }"$'\n'
    done < <(grep -E '^deb ' /etc/apt/sources.list)
    list=/etc/apt/sources.list.d/portlot-src.list
  fi
  if [ -z "$entry" ]; then
    echo "found no Debian archive entry to take the source packages from" >&2
    return 1
  fi
  echo "Adding the source entries of the machine's Debian archive ($list), for apt-get source"
  printf '%s\n' "$entry" | portlot_web_sudo tee "$list" >/dev/null
  portlot_web_sudo apt-get update -qq
}

portlot_web_install_missing() {
  local saved=("${PORTLOT_PACKAGES[@]}")
  PORTLOT_PACKAGES=("${PORTLOT_WEB_PACKAGES[@]}")
  portlot_install_missing
  PORTLOT_PACKAGES=("${saved[@]}")
}

# The unpacked source of one package (with Debian's patches), fetched once.
portlot_web_source() {
  local name=$1
  local src="$PORTLOT_WEB_DEPS/src"
  mkdir -p "$src"
  local found
  found=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n 1)
  if [ -z "$found" ]; then
    portlot_web_enable_sources >&2
    echo "Fetching the Debian source package $name" >&2
    (cd "$src" && apt-get source -qq "$name" >/dev/null 2>"$src/$name.log") || {
      echo "apt-get source $name failed:" >&2
      tail -n 5 "$src/$name.log" >&2
      return 1
    }
    found=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n 1)
  fi
  echo "$found"
}

# portlot_web_step NAME COMMAND...: runs a build step once, its output kept in a log that is shown
# when the step fails.
portlot_web_step() {
  local name=$1
  shift
  local done="$PORTLOT_WEB_DEPS/prefix/.built-$name"
  [ -f "$done" ] && return 0
  mkdir -p "$PORTLOT_WEB_DEPS/build" "$PORTLOT_WEB_DEPS/prefix"
  local log="$PORTLOT_WEB_DEPS/build/$name.log"
  echo "Building $name for the browser (once; the log is $log)" >&2
  if ! "$@" >"$log" 2>&1; then
    echo "building $name for the browser failed:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  touch "$done"
}

# SDL's configure asks a few hundred questions of the compiler, one emcc run each; for the SDL and
# emscripten whose answers scripts/web/sdl2-checks.cmake holds, they are given from there.
portlot_web_sdl2_checks() {
  local src=$1
  case "$(basename "$src")" in
    libsdl2-2.26.5|libsdl2-2.26.5+*) ;;
    *) return 0 ;;
  esac
  portlot_web_emscripten_is_prepared && echo "$PORTLOT_WEB_ROOT/scripts/web/sdl2-checks.cmake"
  return 0
}

portlot_web_build_sdl2() {
  local src=$1 out="$PORTLOT_WEB_DEPS/build/sdl2" checks
  checks=$(portlot_web_sdl2_checks "$src")
  emcmake cmake ${checks:+-C "$checks"} -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PORTLOT_WEB_DEPS/prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &&
    cmake --build "$out" && cmake --install "$out"
}

portlot_web_build_bullet() {
  local src=$1 out="$PORTLOT_WEB_DEPS/build/bullet"
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PORTLOT_WEB_DEPS/prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF || return 1
  # Only the three libraries the game links (not the soft bodies and the rest), with their
  # headers laid out as Bullet's own install lays them.
  local prefix="$PORTLOT_WEB_DEPS/prefix" lib
  cmake --build "$out" --target BulletDynamics BulletCollision LinearMath || return 1
  mkdir -p "$prefix/lib" "$prefix/include/bullet" || return 1
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$out/src/$lib/lib$lib.a" "$prefix/lib/" || return 1
    (cd "$src/src" && find "$lib" -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;) || return 1
  done
  cp "$src"/src/btBulletCollisionCommon.h "$src"/src/btBulletDynamicsCommon.h "$prefix/include/bullet/"
}

# SQLite's own build writes the one-file form of its source (it needs tclsh), which the web
# preset compiles with the game.
portlot_web_build_sqlite3() {
  local src=$1 out="$PORTLOT_WEB_DEPS/build/sqlite3"
  mkdir -p "$out" "$PORTLOT_WEB_DEPS/prefix/src/sqlite3" &&
    (cd "$out" && "$src/configure" && make sqlite3.c) &&
    cp "$out/sqlite3.c" "$out/sqlite3.h" "$PORTLOT_WEB_DEPS/prefix/src/sqlite3/"
}

# Dear ImGui ships as sources; the web preset compiles them with the game.
portlot_web_build_imgui() {
  local src=$1 dst="$PORTLOT_WEB_DEPS/prefix/src/imgui"
  mkdir -p "$dst/backends" &&
    cp "$src"/imgui*.cpp "$src"/imgui*.h "$src"/imconfig.h "$src"/imstb_*.h "$dst/" &&
    cp "$src"/backends/imgui_impl_sdl.* "$src"/backends/imgui_impl_opengl3* "$dst/backends/" &&
    cp "$src"/misc/cpp/imgui_stdlib.* "$dst/"
}

# The emscripten whose configure answers scripts/web/ holds.
portlot_web_emscripten_is_prepared() {
  [ "$(tr -d '"[:space:]' </usr/share/emscripten/emscripten-version.txt 2>/dev/null || true)" = 3.1.6 ]
}

portlot_web_build_libsodium() {
  local src=$1 cache=()
  # Configured without fetching anything: the build helpers of Debian's autotools serve.
  if [ ! -x "$src/configure" ]; then
    (cd "$src" && DO_NOT_UPDATE_CONFIG_SCRIPTS=1 autoreconf -ivf) || return 1
  fi
  # The answers known for this libsodium and emscripten, in a copy configure may add to.
  if [ "$(basename "$src")" = libsodium-1.0.18 ] && portlot_web_emscripten_is_prepared; then
    cp "$PORTLOT_WEB_ROOT/scripts/web/libsodium-checks.cache" "$PORTLOT_WEB_DEPS/build/libsodium.cache" || return 1
    cache=(--cache-file="$PORTLOT_WEB_DEPS/build/libsodium.cache")
  fi
  (cd "$src" && emconfigure ./configure "${cache[@]}" --host=wasm32-unknown-emscripten \
      --prefix="$PORTLOT_WEB_DEPS/prefix" --disable-shared --enable-static --disable-asm \
      --without-pthreads --disable-ssp --enable-minimal && emmake make -j"$(nproc)" install)
}

# Fetches and builds every library of the browser build that is not built yet.
portlot_web_deps() {
  local name src
  # A copy of ImGui made before its standard-library helpers were copied too is made again.
  if [ -f "$PORTLOT_WEB_DEPS/prefix/.built-imgui" ] && [ ! -f "$PORTLOT_WEB_DEPS/prefix/src/imgui/imgui_stdlib.cpp" ]; then
    rm -f "$PORTLOT_WEB_DEPS/prefix/.built-imgui"
  fi
  for name in "${PORTLOT_WEB_SOURCES[@]}"; do
    [ -f "$PORTLOT_WEB_DEPS/prefix/.built-$name" ] && continue
    src=$(portlot_web_source "$name") || return 1
    case "$name" in
      libsdl2) portlot_web_step "$name" portlot_web_build_sdl2 "$src" ;;
      bullet) portlot_web_step "$name" portlot_web_build_bullet "$src" ;;
      sqlite3) portlot_web_step "$name" portlot_web_build_sqlite3 "$src" ;;
      imgui) portlot_web_step "$name" portlot_web_build_imgui "$src" ;;
      libsodium) portlot_web_step "$name" portlot_web_build_libsodium "$src" ;;
    esac || return 1
  done
}
