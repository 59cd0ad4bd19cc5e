#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks the installed programs as a player and
# an administrator meet them: every file in its place, --help naming every option the command
# lines accept, and the installed game starting from its own assets, away from the sources.
# usage: install_test.sh BUILD_DIR SOURCE_DIR INSTALL_PREFIX SYSCONFDIR (the build's own)
set -euo pipefail
build=$1
source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# DESTDIR keeps even absolute destinations (/etc with a /usr prefix) inside the folder.
prefix=$root$3
etc=$root$4
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Stripped, as the packages are, so the sanitized programs take less room.
DESTDIR=$root cmake --install "$build" --strip >"$root/install.log"

for file in bin/deepvein bin/deepvein-server share/deepvein/assets/lang/English.json \
  share/deepvein/assets/data/ore.json share/deepvein/assets/icons/ore.svg \
  share/applications/deepvein.desktop share/icons/hicolor/scalable/apps/deepvein.svg \
  share/man/man6/deepvein.6 share/man/man1/deepvein-server.1 \
  lib/systemd/system/deepvein-server.service; do
  [[ -f $prefix/$file ]] || fail "$file was not installed"
done
conf=$etc/deepvein/deepvein-server.conf
[[ -f $conf ]] || fail "the server's sample settings were not installed"
[[ $(stat -c %a "$conf") == 640 ]] ||
  fail "the server's settings file is readable by everyone"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/deepvein.desktop"
fi
grep -q '^ExecStart=/.*/deepvein-server$' "$prefix/lib/systemd/system/deepvein-server.service" ||
  fail "the unit does not start the server by its full path"

# The game: every flag its parser knows is in --help.
"$prefix/bin/deepvein" --help >"$root/game-help.txt"
flags=$(grep -o 'arg == "--[a-z-]*"' "$source/app/deepvein/CommandLine.cpp" | grep -o -- '--[a-z-]*')
[[ -n $flags ]] || fail "no flags found in the game's parser"
for flag in $flags; do
  grep -q -- "$flag\b" "$root/game-help.txt" || fail "deepvein --help does not list $flag"
done
# ... and every variable the game reads.
variables=$(grep -rhoE 'getenv\("[A-Z_]+"\)|Kind k[A-Za-z]+\{"[A-Z_]+"|environment\("[A-Z_]+"\)' \
  "$source/engine" "$source/framework" "$source/app/deepvein" --include=*.cpp |
  grep -oE '"[A-Z_]+"' | tr -d '"' | sort -u | grep -v -x -e PATH -e XDG_RUNTIME_DIR -e LP_NUM_THREADS)
for variable in $variables; do
  grep -q -- "$variable" "$root/game-help.txt" || fail "deepvein --help does not name $variable"
done

# The server: its help comes from its settings table; the man page and the sample settings
# file must keep up with it.
"$prefix/bin/deepvein-server" --help >"$root/server-help.txt"
server_flags=$(grep -oE '^  --[a-z-]+' "$root/server-help.txt" | tr -d ' ')
[[ $(wc -w <<<"$server_flags") -gt 10 ]] || fail "deepvein-server --help lists too few settings"
for flag in $server_flags; do
  grep -q -- "$(sed 's/-/\\\\-/g' <<<"$flag")" "$prefix/share/man/man1/deepvein-server.1" ||
    fail "the man page does not describe $flag"
done
for variable in $(grep -oE '\(DEEPVEIN_[A-Z_]+\)' "$root/server-help.txt" | tr -d '()') \
  DEEPVEIN_TOKEN_KEY; do
  grep -q "^#\?$variable=" "$conf" ||
    fail "the sample settings do not show $variable"
  grep -q "$(sed 's/_/\\\\_\\|_/g' <<<"$variable")" "$prefix/share/man/man1/deepvein-server.1" ||
    fail "the man page does not name $variable"
done
grep -q -E '^  admin [a-z-]+' "$root/server-help.txt" || fail "no admin commands in --help"
for command in $(grep -oE '^  admin [a-z-]+' "$root/server-help.txt" | awk '{print $2}' | sort -u); do
  grep -q -- "admin $(sed 's/-/\\\\-/g' <<<"$command")" "$prefix/share/man/man1/deepvein-server.1" ||
    fail "the man page does not describe admin $command"
done

# The installed game reads the installed assets: a word changed there shows on screen (the
# income bar's "+0 / sec").
lang=$prefix/share/deepvein/assets/lang/English.json
python3 - "$lang" <<'PY'
import json, sys
path = sys.argv[1]
table = json.load(open(path))
for item in table["Items"]:
    if item["Key"] == "Sss":
        item["Value"] = "installed-sec"
json.dump(table, open(path, "w"))
PY
home=$root/home
mkdir -p "$home"
answers=$(cd "$root" && printf '%s\n' '{"cmd":"advance","seconds":1}' '{"cmd":"drawlist"}' \
  '{"cmd":"quit"}' | env -u DEEPVEIN_ASSETS_DIR HOME="$home" XDG_CONFIG_HOME= XDG_DATA_HOME= \
  LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= "$prefix/bin/deepvein" --headless --drive --offline \
  2>"$root/game.log") || fail "the installed game did not start: $(tail -5 "$root/game.log")"
grep -q '"ok":false' <<<"$answers" && fail "a driver command failed: $answers"
grep -q '/ installed-sec' <<<"$answers" || fail "the installed game did not show its installed assets"
echo "installed layout: ok"
