#!/usr/bin/env bash
# The game as a player installs it, in three parts:
#  1. `make install` into a staging folder (DESTDIR) and `make uninstall` out of it again;
#  2. the .deb installed on this machine with `apt-get install ./skyloft_*.deb`, played from a folder where no source
#     tree is reachable (its folder is hidden in a mount namespace): the data check, a scenario headless, a scenario's
#     screenshot and a real window with its icon under Xvfb; then removed, leaving nothing of it but the progress;
#  3. the same .deb on a fresh Debian 12 root made by debootstrap, where it brings only the dependencies it declares:
#     installed, played headless and in a screenshot, removed, and the whole root searched for what is left.
# Usage: tools/package-test.sh [BUILD-DIR]   (after `make package`; as root: apt-get, mount namespaces, chroot)
# SKYLOFT_PACKAGE_TEST_FRESH_ROOT=0 leaves part 3 out (it downloads a Debian base system of about 40 MB).
set -euo pipefail

fail() {
  echo "package-test: $*" >&2
  exit 1
}
step() { echo "== package-test: $*"; }

# ---- played where the package put it: run inside the namespace or the fresh root -------------------------------
# play PROGRAM WORK PART..: plays the installed game with HOME=WORK/home from WORK/play. The parts: `headless` (no
# display needed: the answers to --version and -h, the data check, the fonts, what it opens at run time, a scenario),
# `screenshot` (a scenario's picture under Xvfb) and `window` (a real window and its icon under Xvfb).
play() {
  local program=$1 work=$2 part
  shift 2
  mkdir -p "$work/play" "$work/home" "$work/out"
  cd "$work/play"
  export HOME=$work/home
  unset XDG_DATA_HOME
  for part in "$@"; do "play_$part" "$program" "$work"; done
}

play_headless() {
  local program=$1 work=$2
  local scenario=$work/play.scenario out=$work/out
  [ "$("$program" --version)" = "skyloft $SKYLOFT_VERSION" ] || fail "--version does not say skyloft $SKYLOFT_VERSION"
  "$program" -h > "$out/help.txt" && grep -q '^usage: skyloft' "$out/help.txt" || fail "-h prints no usage"
  "$program" --check-data > "$out/check-data.txt" || fail "the installed data does not pass its check: $(cat "$out/check-data.txt")"
  # The fonts come from Debian's font packages, at the paths the font list names: every one of them is there.
  local data font
  data=$(dirname "$(dirname "$program")")/share/games/skyloft
  for font in $(grep -o '"/usr/share/fonts/[^"]*"' "$data/content/fonts.json" | tr -d '"' | sort -u); do
    [ -f "$font" ] || fail "the font $font is not installed"
  done

  # A figure laid in a rating game: its cubes on the board and their coins, kept for the next start.
  "$program" --headless --script "$scenario" > "$out/dump.jsonl" 2> "$out/headless.log" ||
    fail "the headless scenario failed: $(tail -5 "$out/headless.log")"
  grep -q '"firsFloor":\[{"cell":\[4,4\]' "$out/dump.jsonl" || fail "the figure was not laid: $(head -c 400 "$out/dump.jsonl")"
  printf 'start\nframes 2\ndump\n' | "$program" --headless --script - > "$out/again.jsonl" 2> /dev/null
  grep -q '"Coin":14' "$out/again.jsonl" || fail "the coins of the laid figure were not kept"
  [ -s "$HOME/.local/share/skyloft/prefs.json" ] || fail "no progress under ~/.local/share/skyloft"
  # What SDL opens by name for its OpenGL ES context, not linked, so not found by dpkg-shlibdeps: EGL and a Mesa driver.
  ldconfig -p | grep -q 'libEGL.so.1 ' || fail "libEGL.so.1 is not installed"
  ls /usr/lib/*/dri/swrast_dri.so > /dev/null 2>&1 || fail "no Mesa GL driver (swrast_dri.so) is installed"
}

play_screenshot() {
  local program=$1 work=$2
  local scenario=$work/play.scenario out=$work/out
  xvfb-run -a -s "-screen 0 720x1280x24" "$program" --script "$scenario" --screenshot "$out/shot.png" \
    --data-dir "$work/shot-data" > /dev/null 2> "$out/shot.log" || fail "the screenshot failed: $(tail -5 "$out/shot.log")"
  [ "$(head -c 8 "$out/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is no PNG"
  [ "$(stat -c %s "$out/shot.png")" -gt 20000 ] || fail "the screenshot is nearly empty"
}

play_window() {
  local program=$1 work=$2
  local out=$work/out
  # The window a player gets, found by its title; SDL puts the icon on it as _NET_WM_ICON (width, height, ARGB...).
  xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
    "$1" > "$2/window.log" 2>&1 & game=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Skyloft$" | head -1)
    [ -n "$window" ] || { echo "no window titled Skyloft" >> "$2/window.log"; kill "$game"; exit 1; }
    xprop -id "$window" WM_CLASS > "$2/window.txt"
    xprop -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON | tr -d " " | cut -d= -f2 | tr "," "\n" > "$2/icon.txt"
    sleep 1
    kill -TERM "$game"
    wait "$game"' _ "$program" "$out" || fail "the window test failed: $(tail -5 "$out/window.log")"
  grep -q '"skyloft"' "$out/window.txt" || fail "the window's class is not skyloft: $(cat "$out/window.txt")"
  [ "$(sed -n 1,2p "$out/icon.txt" | tr '\n' x)" = 64x64x ] || fail "the window has no 64 by 64 icon"
  local opaque
  opaque=$(tail -n +3 "$out/icon.txt" | awk '$1 >= 4278190080' | wc -l)  # alpha 255: the tile and its cubes
  [ "$opaque" -gt 2500 ] || fail "the window's icon is nearly blank ($opaque opaque pixels of 4096)"
}

if [ "${1:-}" = play ]; then
  shift
  play "$@"
  exit 0
fi

# ---- the test -----------------------------------------------------------------------------------------------------
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/${1:-build}
[ "$(id -u)" -eq 0 ] || fail "needs root (apt-get, a mount namespace, chroot)"
deb=$(ls "$build"/skyloft_*.deb 2> /dev/null | tail -1)
[ -f "$deb" ] || fail "no $build/skyloft_*.deb: run make package first"
export SKYLOFT_VERSION
SKYLOFT_VERSION=$(dpkg-deb -f "$deb" Version)
if dpkg-query -W -f='${Status}' skyloft 2> /dev/null | grep -q 'ok installed'; then
  fail "skyloft is already installed on this machine; remove it first (apt-get remove skyloft)"
fi

work=$(mktemp -d /tmp/skyloft-package-test.XXXXXX)
cleanup() {
  if dpkg-query -W -f='${Status}' skyloft 2> /dev/null | grep -q 'ok installed'; then apt-get remove -y -qq skyloft > /dev/null; fi
  # The fresh root's mounts lived in a namespace that has ended; never remove a tree that still has one.
  if ! findmnt -rn -o TARGET | grep -q "^$work"; then rm -rf "$work"; fi
}
trap cleanup EXIT
cp "$0" "$work/package-test.sh"
cp "$deb" "$work/"
deb=$work/$(basename "$deb")
printf '%s\n' 'set bool isTutorial true' 'start RatingGame' 'frames 2' 'offer Square2 Square2 Square2' 'drag 0 4 4' \
  'wait 1' 'dump' 'app quit' > "$work/play.scenario"
mkdir -p "$build/package-test"  # the pictures and logs, kept for a look

# Runs the rest of the line in a mount namespace where the source tree is an empty folder.
without_source() {
  unshare --mount --propagation private -- bash -c 'mount -t tmpfs -o size=1m,mode=0755 hidden-source "$1" && shift && "$@"' \
    _ "$root" "$@"
}

step "what the package holds and what it asks for"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/skyloft ./usr/share/games/skyloft/content/fonts.json ./usr/share/games/skyloft/lang/English.json \
  ./usr/share/applications/skyloft.desktop ./usr/share/man/man6/skyloft.6.gz ./usr/share/icons/hicolor/16x16/apps/skyloft.png \
  ./usr/share/icons/hicolor/48x48/apps/skyloft.png ./usr/share/icons/hicolor/256x256/apps/skyloft.png; do
  grep -qx "$path" <<< "$contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libopenal1 libgles2 libegl1 libgl1-mesa-dri fonts-dejavu-core fonts-droid-fallback fonts-nanum; do
  grep -q "\b$package\b" <<< "$depends" || fail "the package does not declare $package: $depends"
done
if command -v desktop-file-validate > /dev/null; then
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/skyloft.desktop > "$work/skyloft.desktop"
  desktop-file-validate "$work/skyloft.desktop" || fail "the desktop entry is not valid"
fi

step "make install and make uninstall with DESTDIR"
stage=$work/stage
make -s -C "$root" install BUILD="${1:-build}" DESTDIR="$stage" PREFIX=/usr/local > "$work/install.log"
[ -x "$stage/usr/local/games/skyloft" ] || fail "make install put no program in \$DESTDIR/usr/local/games"
grep -qx 'Exec=/usr/local/games/skyloft' "$stage/usr/local/share/applications/skyloft.desktop" ||
  fail "the installed desktop entry does not name /usr/local/games/skyloft"
without_source "$stage/usr/local/games/skyloft" --check-data > /dev/null ||
  fail "the staged program does not find its data without the source tree"
make -s -C "$root" uninstall BUILD="${1:-build}" DESTDIR="$stage" PREFIX=/usr/local > /dev/null
left=$(find "$stage" -mindepth 1 \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "make uninstall left $left"
left=$(find "$stage/usr/local" -mindepth 1 -type d | sed "s|^$stage/usr/local/||" |
  grep -vxE 'games|share|share/(doc|games|applications|icons|man|man/man6)' || true)
[ -z "$left" ] || fail "make uninstall left the folders $left"

step "apt-get install ./$(basename "$deb") on this machine"
(cd "$work" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")" > "$work/apt.log" 2>&1) ||
  fail "apt-get install failed: $(tail -5 "$work/apt.log")"
dpkg -L skyloft > "$work/installed.txt"
# The package's files belong to dpkg: `make uninstall` after `make package` (which writes CMake's install manifest
# with the package's /usr paths), with no `make install` of its own, leaves them.
make -s -C "$root" package BUILD="${1:-build}" > /dev/null
if make -s -C "$root" uninstall BUILD="${1:-build}" PREFIX=/usr > "$work/uninstall.log" 2>&1; then
  fail "make uninstall ran with no make install before it: $(cat "$work/uninstall.log")"
fi
[ -x /usr/games/skyloft ] || fail "make uninstall removed the package's /usr/games/skyloft"

step "played from a folder where no source tree is reachable"
mkdir -p "$work/host" && cp "$work/play.scenario" "$work/host/"
without_source bash -c '[ ! -e "$1/CMakeLists.txt" ] && bash "$2" play /usr/games/skyloft "$3" headless screenshot window' _ "$root" \
  "$work/package-test.sh" "$work/host" || fail "the installed game did not play"
cp "$work/host/out/shot.png" "$build/package-test/installed-shot.png"
progress=$work/host/home/.local/share/skyloft
sum_before=$(cd "$progress" && find . -type f ! -name skyloft.lock -exec sha256sum {} + | sort)

step "apt-get remove skyloft"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq skyloft > "$work/apt.log" 2>&1 || fail "apt-get remove failed"
status=$(dpkg-query -W -f='${Status}' skyloft 2> /dev/null || true)
[ -z "$status" ] || [[ "$status" == *" not-installed" ]] || fail "dpkg still knows skyloft: $status"
while read -r path; do
  [ -d "$path" ] && continue  # shared folders (/usr/share/applications...) stay; its own are checked below
  [ ! -e "$path" ] || fail "apt-get remove left $path"
done < "$work/installed.txt"
left=$(find /usr /etc /opt /var/games /var/lib/dpkg/info -name '*skyloft*' 2> /dev/null || true)
[ -z "$left" ] || fail "left behind: $left"
sum_after=$(cd "$progress" && find . -type f ! -name skyloft.lock -exec sha256sum {} + | sort)
[ "$sum_before" = "$sum_after" ] || fail "the player's progress changed with the package's removal"

if [ "${SKYLOFT_PACKAGE_TEST_FRESH_ROOT:-1}" = 0 ]; then
  step "passed (the fresh Debian root left out)"
  exit 0
fi

step "a fresh Debian 12 root (debootstrap, minbase)"
fresh=$work/debian
mirror=$(sed -nE 's/^URIs:\s*(\S+\/debian)\/?$/\1/p; s/^deb\s+(\S+\/debian)\/?\s+bookworm\s.*/\1/p' \
  /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2> /dev/null | head -1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
# A download cut short is tried once more, on a clean folder.
debootstrap --variant=minbase bookworm "$fresh" "$mirror" > "$work/debootstrap.log" 2>&1 ||
  { rm -rf "$fresh" && debootstrap --variant=minbase bookworm "$fresh" "$mirror" >> "$work/debootstrap.log" 2>&1; } ||
  fail "debootstrap failed: $(tail -5 "$work/debootstrap.log")"
echo 'Acquire::Retries "3";' > "$fresh/etc/apt/apt.conf.d/80retries"
printf 'deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s-security bookworm-security main\n' \
  "$mirror" "$mirror" "$mirror" > "$fresh/etc/apt/sources.list"
cp "$deb" "$work/package-test.sh" "$work/play.scenario" "$fresh/tmp/"
in_fresh_root() {
  unshare --mount --propagation private -- bash -c 'mount -t proc proc "$1/proc" && mount --rbind /dev "$1/dev" &&
    mount -t tmpfs tmpfs "$1/dev/shm" && chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
    SKYLOFT_VERSION="$2" DEBIAN_FRONTEND=noninteractive bash -c "$3"' _ "$fresh" "$SKYLOFT_VERSION" "$1"
}
step "apt-get install ./$(basename "$deb") there"
in_fresh_root "cd /tmp && apt-get update -qq && apt-get install -y -qq ./$(basename "$deb")" \
  > "$work/fresh-apt.log" 2>&1 || fail "apt-get install in the fresh root failed: $(tail -5 "$work/fresh-apt.log")"
step "played there headless, with what the package brought"
player=/root/player  # the player's home is player/home; the game leaves its progress there, and only there
in_fresh_root "mkdir -p $player && cp /tmp/play.scenario $player/ && bash /tmp/package-test.sh play /usr/games/skyloft $player headless" ||
  fail "the game did not play on the fresh root"
step "a screenshot there, with xvfb added"
in_fresh_root "apt-get install -y -qq xvfb xauth" >> "$work/fresh-apt.log" 2>&1 ||
  fail "apt-get install xvfb in the fresh root failed: $(tail -5 "$work/fresh-apt.log")"
in_fresh_root "bash /tmp/package-test.sh play /usr/games/skyloft $player screenshot" ||
  fail "the screenshot on the fresh root failed"
cp "$fresh$player/out/shot.png" "$build/package-test/fresh-root-shot.png"
step "removed there"
in_fresh_root "apt-get remove -y -qq skyloft > /dev/null" || fail "apt-get remove in the fresh root failed"
left=$(cd "$fresh" && find . -xdev -name '*skyloft*' ! -path './tmp/*' ! -path ".$player/*" -print)
[ -z "$left" ] || fail "left on the fresh root: $left"
[ -s "$fresh$player/home/.local/share/skyloft/prefs.json" ] || fail "the player's progress went with the package"
step "passed"
