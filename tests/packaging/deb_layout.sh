# Builds the .deb from a configured build folder with CPack into a scratch
# folder, then checks it: the files and where they go, the control fields, the
# desktop entry and the AppStream metainfo, the manual page and the changelog,
# the program's hardening, what lintian says of the package, and that the
# program, started through the bin/ link of the unpacked package, finds its
# Samples folder through the link beside it.
#
# Usage: bash deb_layout.sh BUILD_FOLDER
set -uo pipefail

build=${1:?usage: deb_layout.sh BUILD_FOLDER}
app_id=example.quillorn.Quillorn
timeout_ms=60000
poll_ms=20

scratch=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate update-desktop-database gio \
            appstreamcli man lintian readelf; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done
[ -f "$build/CPackConfig.cmake" ] || die "$build holds no CPackConfig.cmake"

# The package goes to the scratch folder, never the source tree or the build.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; die "cpack failed"; }
debs=("$scratch"/out/quillorn_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls -l "$scratch/out"; die "no single quillorn_*.deb made"; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# --- Control fields --------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quillorn ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ "$(field Maintainer)" = "Quillorn developers <support@quillorn.example>" ] ||
  fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
echo "Depends: $depends"
depends_on() { [[ ", $depends, " =~ ,\ $1[\ ,] ]]; }
for package in libqt6svg6 qt6-qpa-plugins fonts-liberation libqt6widgets6; do
  depends_on "$package" || fail "Depends does not name $package"
done
# The extended description: lines of at most 80 columns, each one indented.
dpkg-deb -f "$deb" Description | tail -n +2 >"$scratch/description"
[ -s "$scratch/description" ] || fail "the Description has no extended description"
awk 'length($0) > 80 { print "  too long: " $0; bad = 1 } END { exit bad }' "$scratch/description" ||
  fail "extended description lines longer than 80 columns"

# --- Files -----------------------------------------------------------------
# Every path in the package, without the leading "./" and trailing "/".
dpkg-deb -c "$deb" | awk '{ sub(/^[^.]*\.\//, ""); sub(/ -> .*$/, ""); sub(/\/$/, ""); print }' |
  sed '/^$/d' | sort >"$scratch/listed"

expected_files=(
  usr/lib/quillorn/quillorn
  usr/lib/quillorn/HAND-M.CUR
  usr/lib/quillorn/drag.ico
  usr/lib/quillorn/Samples
  usr/bin/quillorn
  "usr/share/applications/$app_id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man1/quillorn.1.gz
  usr/share/doc/quillorn/copyright
  usr/share/doc/quillorn/changelog.gz
)
samples_source=$(cd "$(dirname "$0")/../../Samples" && pwd) || die "no Samples folder in the source tree"
sample_count=0
for sample in "$samples_source"/*; do
  expected_files+=("usr/share/quillorn/Samples/$(basename "$sample")")
  sample_count=$((sample_count + 1))
done
[ "$sample_count" -gt 0 ] || die "the source tree's Samples folder is empty"

# The expected files and their folders, nothing more: no tests, no benchmarks.
for path in "${expected_files[@]}"; do
  echo "$path"
  dir=$(dirname "$path")
  while [ "$dir" != . ]; do echo "$dir"; dir=$(dirname "$dir"); done
done | sort -u >"$scratch/expected"
if ! diff -u "$scratch/expected" "$scratch/listed" >"$scratch/layout.diff"; then
  cat "$scratch/layout.diff"
  fail "the package's files differ from the expected layout (- expected, + in the package)"
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"

[ -x "$root/usr/lib/quillorn/quillorn" ] || fail "usr/lib/quillorn/quillorn is not an executable"
[ -L "$root/usr/bin/quillorn" ] || fail "usr/bin/quillorn is not a symbolic link"
[ "$(readlink "$root/usr/bin/quillorn")" = ../lib/quillorn/quillorn ] ||
  fail "usr/bin/quillorn points to '$(readlink "$root/usr/bin/quillorn")'"
# The example files are data under share/; the program looks for them beside
# itself, where a relative link leads to them.
[ -L "$root/usr/lib/quillorn/Samples" ] || fail "usr/lib/quillorn/Samples is not a symbolic link"
[ "$(readlink "$root/usr/lib/quillorn/Samples")" = ../../share/quillorn/Samples ] ||
  fail "usr/lib/quillorn/Samples points to '$(readlink "$root/usr/lib/quillorn/Samples")'"
for sample in "$samples_source"/*; do
  cmp -s "$sample" "$root/usr/lib/quillorn/Samples/$(basename "$sample")" ||
    fail "Samples/$(basename "$sample") is not reached through the link, or differs from the source tree's"
done
source_root=$(dirname "$samples_source")
cmp -s "$source_root/resources/quillorn.svg" "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ||
  fail "the installed icon is not resources/quillorn.svg"

# --- Desktop entry and metainfo ----------------------------------------------
desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "quillorn %F" ] || fail "Exec is '$(entry Exec)'"
# Qt names the window's class after the program; the desktop matches the
# running window to this entry through it (and through the entry's id, which
# the program announces as its desktop file name).
[ "$(entry StartupWMClass)" = quillorn ] || fail "StartupWMClass is '$(entry StartupWMClass)'"
# A type the entry claims makes it a candidate for that type's default, and
# with no default chosen the desktop takes the first candidate by name: the
# entry claims none, so installing never takes a type from another program.
[ -z "$(entry MimeType)" ] || fail "the entry claims the types '$(entry MimeType)'"
[ "$(entry Icon)" = "$app_id" ] || fail "Icon is '$(entry Icon)'"
[[ ";$(entry Categories)" == *";Utility;"* ]] || fail "Categories lack Utility"
[[ ";$(entry Categories)" == *";TextTools;"* ]] || fail "Categories lack TextTools"
# Debian 12's AppStream passes a tag it does not know with a mere note, so
# notes fail the check too, but for those listed with their reason.
declare -A appstream_justified=(
  [cid-maybe-not-rdns]="the id's domain is the reserved example.quillorn, a stand-in for the project's own"
)
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli rejects the metainfo"; }
while read -r severity _ tag rest; do
  [ -n "${appstream_justified[$tag]+set}" ] && continue
  fail "appstreamcli $severity $tag $rest"
done < <(grep -E '^[EWI]: ' "$scratch/appstream.log")
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not name the desktop entry"

# --- Installing never makes Quillorn a default application --------------------
# The installed entry beside one other program for plain text, in a folder of
# applications of their own, indexed as Debian's trigger indexes
# /usr/share/applications: the other program stays the default. Its name
# sorts after Quillorn's, where a claimed type would have put Quillorn first.
mime_home=$scratch/mime-home
mkdir -p "$mime_home/share/applications" "$mime_home/config" "$mime_home/data"
cp "$desktop" "$mime_home/share/applications/"
cat >"$mime_home/share/applications/plain-editor.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Plain Editor
Exec=true %F
MimeType=text/plain;
ENTRY
update-desktop-database "$mime_home/share/applications" ||
  fail "update-desktop-database cannot index the applications"
gio_mime() {
  env -i HOME="$mime_home" XDG_CONFIG_HOME="$mime_home/config" XDG_DATA_HOME="$mime_home/data"     XDG_DATA_DIRS="$mime_home/share" PATH="$root/usr/bin:/usr/bin:/bin" gio mime "$@"
}
# gio considers only programs it finds on the PATH: the package's
# usr/bin/quillorn is there.
default_text=$(gio_mime text/plain 2>&1 | sed -n 's/^Default application for .*: //p')
[ "$default_text" = plain-editor.desktop ] ||
  fail "after installing, the default application for text/plain is '$default_text', not the other program's"

# --- Manual page and changelog ------------------------------------------------
# Both gzip-compressed without a name or time stamp, as Debian keeps them.
for compressed in usr/share/man/man1/quillorn.1.gz usr/share/doc/quillorn/changelog.gz; do
  gzip -t "$root/$compressed" || fail "$compressed is not valid gzip"
  [[ "$(file -b "$root/$compressed")" != *", was \""* ]] || fail "$compressed keeps its file name"
done
# groff's warnings (an undefined macro, a bad escape) go to standard error;
# man itself still succeeds, so the check is for silence.
man_page=$root/usr/share/man/man1/quillorn.1.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" >"$scratch/man.txt" 2>"$scratch/man.warnings" ||
  fail "man cannot format the manual page"
[ -s "$scratch/man.warnings" ] && { cat "$scratch/man.warnings"; fail "man --warnings reports the above"; }
for covered in --help --version --batch --operation --output --text --find --replace-with \
               --extension --dry-run line-start line-end before after first-line \
               first-line-break replace --in-place --flat --keep-extension --binary \
               --files-from --null --jobs "EXIT STATUS"; do
  grep -qF -- "$covered" "$scratch/man.txt" || fail "the manual page does not mention $covered"
done
zcat "$root/usr/share/doc/quillorn/changelog.gz" | sed -n 1p | grep -q '^quillorn (0\.1\.0) ' ||
  fail "the changelog's first entry is not for quillorn 0.1.0"

# --- Hardening ---------------------------------------------------------------
# grep reads all of readelf's output here: under pipefail, a grep -q that
# stopped at the first match would fail the pipeline.
program=$root/usr/lib/quillorn/quillorn
readelf -d "$program" | grep 'BIND_NOW' >/dev/null || fail "the program is not linked with -z now"
readelf -lW "$program" | grep 'GNU_RELRO' >/dev/null || fail "the program is not linked with -z relro"
readelf --dyn-syms -W "$program" | grep '__stack_chk_fail' >/dev/null ||
  fail "the program has no stack protector"

# --- lintian -----------------------------------------------------------------
# Every error and warning fails the check unless it is listed here with the
# reason it does not apply. Notes (I:, P:) are information only.
declare -A justified=(
)
lintian --fail-on none "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log"; die "lintian did not run"; }
while read -r severity _ tag rest; do
  [ -n "${justified[$tag]+set}" ] && continue
  fail "lintian $severity $tag $rest"
done < <(grep -E '^[EW]: ' "$scratch/lintian.log")

# --- The program finds its folder when started through the bin/ link ---------
# Private settings; the program writes them at its first start, with the paths
# of the Samples files it found scrambled under "Snapshot" (empty when it
# found none). A stand-in xdg-open keeps any web page from being opened.
home=$scratch/home
mkdir -p "$home/config" "$home/runtime" "$home/bin"
chmod 700 "$home/runtime"
printf '#!/bin/sh\nexit 0\n' >"$home/bin/xdg-open"
chmod +x "$home/bin/xdg-open"
settings=$home/config/Kestrune/Kestrune.ini
(
  cd "$home" &&
    exec env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
      PATH="$home/bin:$PATH" QT_QPA_PLATFORM=offscreen "$root/usr/bin/quillorn"
) >"$scratch/program.log" 2>&1 &
program_pid=$!

snapshot_written() { grep -q '^Snapshot=' "$settings" 2>/dev/null; }
program_running() { kill -0 "$program_pid" 2>/dev/null; }
waited=0
until snapshot_written; do
  program_running || { cat "$scratch/program.log"; die "the program ended before it wrote its settings"; }
  [ "$waited" -lt "$timeout_ms" ] || { cat "$scratch/program.log"; die "no settings file after ${timeout_ms} ms"; }
  sleep "$(printf '0.%03d' "$poll_ms")"
  waited=$((waited + poll_ms))
done
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
program_pid=""

snapshot=$(sed -n 's/^Snapshot=//p' "$settings")
[ -n "$snapshot" ] || { cat "$settings"; fail "started through usr/bin/quillorn, the program found no Samples"; }

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: the package's layout, fields, desktop entry and metainfo, and the program's start"
