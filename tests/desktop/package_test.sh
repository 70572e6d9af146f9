#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a packager does, with dpkg-buildpackage in a clean copy of the
# source, and holds the source and binary packages to lintian (debian/tests/control
# included); checks that Build-Depends brings every header the build read, what the package
# holds and what it depends on, and that the program has every hardening flag; unpacks it
# into a scratch folder and starts the unpacked game under an X server of our own: through
# its /usr/games link, from another working folder, it must open a window, of the class its
# desktop entry names, and find its sounds. Without a display it must say so in one
# sentence and exit with status 1. The package's other tests use this build:
# SCRATCH_DIR/source.tar, the packages beside SCRATCH_DIR/headpop.
# usage: package_test.sh SOURCE_DIR SCRATCH_DIR VERSION
set -euo pipefail
source_dir=$1
scratch=$2
version=$3
# shellcheck source=tests/desktop/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=scripts/test-servers.sh
. "$source_dir/scripts/test-servers.sh"
trap end_started_processes EXIT

rm -rf "$scratch"
mkdir -p "$scratch"

# The files git tracks, kept in one snapshot that the package's other tests build from too.
snapshot_source "$source_dir" "$scratch/source.tar"
# The package lands beside the copy, in the scratch folder.
build_package "$scratch/source.tar" "$scratch/headpop" "$scratch/build.log"
arch=$(dpkg --print-architecture)
deb=$scratch/headpop_${version}_$arch.deb
changes=$scratch/headpop_${version}_$arch.changes
[ -f "$deb" ] || fail "no $deb; the build made: $(ls "$scratch")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "the package is version $(dpkg-deb -f "$deb" Version), the project $version"

grep -q " headpop_$version.dsc\$" "$changes" || fail "no source package in $changes"

# Every header the build read from outside its source comes from a package that the
# source package's Build-Depends (or build-essential) bring: one they miss is installed
# here, but not on a clean build machine, where the build would fail.
obj=$(find "$scratch/headpop" -mindepth 1 -maxdepth 1 -type d -name 'obj-*')
ninja -C "$obj" -t deps | awk '$1 ~ /^\// { print $1 }' | grep -v "^$scratch/" | sort -u \
  >"$scratch/headers"
[ -s "$scratch/headers" ] || fail "the build's dependency log lists no header"
xargs -a "$scratch/headers" -d '\n' dpkg-query --search >"$scratch/header-owners" 2>/dev/null ||
  fail "headers that no package holds: $(xargs -a "$scratch/headers" -d '\n' dpkg-query --search 2>&1 >/dev/null)"
sed 's/: \/.*//' "$scratch/header-owners" | tr ',' '\n' | sed 's/:.*//; s/^ *//' | sort -u \
  >"$scratch/header-packages"
mapfile -t build_depends < <(sed -n 's/^Build-Depends: //p' "$scratch/headpop_$version.dsc" |
  tr ',' '\n' | sed 's/[(|[].*//; s/ //g' | grep .)
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances build-essential "${build_depends[@]}" 2>/dev/null |
  grep -v '^ ' | sed 's/^<\(.*\)>$/\1/; s/:.*//' | sort -u >"$scratch/build-closure"
missing=$(comm -23 "$scratch/header-packages" "$scratch/build-closure")
[ -z "$missing" ] ||
  fail "the build reads headers of packages Build-Depends does not bring: $(paste -sd ' ' <<<"$missing")"

# lintian on everything the build made (the source package, the package, its debug symbols,
# the .buildinfo and the .changes): no error and no warning. Info and pedantic notes are
# shown, and allowed.
status=0
lintian --pedantic --display-info --fail-on error,warning "$changes" >"$scratch/lintian.log" 2>&1 ||
  status=$?
cat "$scratch/lintian.log"
case $status in
  0) ;;
  2) fail "lintian reports errors or warnings" ;;
  *) fail "lintian could not check the package (status $status)" ;;
esac
! grep -q '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"

# Runtime libraries only, as dpkg-shlibdeps found them in the executable, and what it opens
# at run time: both platform plugins, the fonts that hold the labels' faces, and the sound
# libraries.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
mapfile -t depended < <(echo "$depends" | sed 's/[,|]/\n/g' | awk 'NF { print $1 }')
for package in "${depended[@]}"; do
  case $package in *-dev) fail "depends on the development package $package" ;; esac
done
needed=(libc6 libqt6widgets6 qt6-qpa-plugins qt6-wayland)
needed+=(libpulse0 libsndfile1) # the sound libraries
for face in DejaVuSansCondensed-Bold.ttf DejaVuSans-Bold.ttf; do
  owner=$(dpkg -S "/usr/share/fonts/truetype/dejavu/$face" | cut -d: -f1) ||
    fail "no installed package holds $face"
  needed+=("$owner")
done
# Not `printf | grep -q`: grep leaving at the first match could end printf with SIGPIPE,
# which pipefail would take for a missing dependency.
for package in "${needed[@]}"; do
  grep -qx -- "$package" <<<"$(printf '%s\n' "${depended[@]}")" || fail "does not depend on $package"
done

# Nothing but the game and Debian's papers for it: no tests, tools or libraries of the build.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$scratch/contents"
{
  echo ./usr/games/headpop
  printf './usr/lib/games/headpop/%s\n' explosion.wav fire.wav headpop
  echo "./usr/share/applications/$app_id.desktop"
  printf './usr/share/doc/headpop/%s\n' changelog.gz copyright
  for size in "${icon_sizes[@]}"; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
  echo ./usr/share/man/man6/headpop.6.gz
  echo "./usr/share/metainfo/$app_id.metainfo.xml"
} | sort >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/contents" || fail "the package holds other files"

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root/usr
check_layout "$root" games lib/games/headpop
check_manual "$root/share/man/man6/headpop.6.gz"

# Built with every hardening flag, as debian/rules asks: a position-independent executable,
# its relocations read-only once loaded, and every symbol bound as it starts.
program=$root/lib/games/headpop/headpop
readelf -lW "$program" >"$scratch/segments"
grep -qw GNU_RELRO "$scratch/segments" || fail "the program has no read-only relocations"
readelf -dW "$program" >"$scratch/dynamic"
grep -Eq '\(FLAGS_1\).* PIE( |$)' "$scratch/dynamic" ||
  fail "the program is not position-independent: $(grep FLAGS "$scratch/dynamic")"
grep -Eq '\(BIND_NOW\)|\(FLAGS\).* BIND_NOW( |$)|\(FLAGS_1\).* NOW( |$)' "$scratch/dynamic" ||
  fail "the program is not bound at start-up (no BIND_NOW): $(grep FLAGS "$scratch/dynamic")"

start_x
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
decoy_workdir "$scratch/elsewhere"
folder=$(realpath "$root/lib/games/headpop")
expect_sounds_from "$folder" "$scratch/elsewhere" "$root/games/headpop"
# The desktop entry's command, through PATH as a desktop runs it: /usr/games is on it.
read -r -a command <<<"$(exec_line "$root")"
PATH="$root/games:$PATH" expect_sounds_from "$folder" "$scratch/elsewhere" "${command[@]}"
# And it shows its window there, whose class is the one its desktop entry names, so that
# the desktop matches the running window with its menu entry.
"$root/games/headpop" >/dev/null 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Headpop$' | head -n 1) ||
  fail "the unpacked game opened no window"
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$root/share/applications/$app_id.desktop")
if [ -z "$wm_class" ] || [ "$wm_class" != "$entry_class" ]; then
  fail "the window's class is '$wm_class', the desktop entry's StartupWMClass '$entry_class'"
fi
end_game "$game"
end_process "$x_pid"

# No display at all, and a display that nobody serves: one sentence, status 1.
number=4000
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
  number=$((number + 1))
done
for display in "" ":$number"; do
  status=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$root/games/headpop" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 1 ] || fail "with DISPLAY='$display' the exit status is $status"
  [ ! -s "$scratch/out" ] || fail "with DISPLAY='$display' it printed: $(cat "$scratch/out")"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] ||
    fail "with DISPLAY='$display' not one line: $(cat "$scratch/err")"
  grep -q '^headpop: .*display' "$scratch/err" ||
    fail "with DISPLAY='$display' it said: $(cat "$scratch/err")"
  echo "DISPLAY='$display': $(cat "$scratch/err")"
done
echo "package: ok"
