#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing, from the sections named (play, web, test;
# all of them without a name). As root it installs them; otherwise it prints the one command to run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=(play web test)
known=$(sed -nE 's/^\[([a-z-]+)\]\s*$/\1/p' "$here/packages.txt")
for s in "${sections[@]}"; do
  grep -qx "$s" <<<"$known" || { echo "deps.sh: no section [$s] in tools/packages.txt" >&2; exit 2; }
done
# The packages under the named headings: comments and blank lines skipped.
mapfile -t wanted < <(awk -v want=" ${sections[*]} " '
  /^[[:space:]]*(#|$)/ { next }
  /^\[[a-z-]+\][[:space:]]*$/ { name = $0; gsub(/[][[:space:]]/, "", name); on = index(want, " " name " ") > 0; next }
  on { print $1 }' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
