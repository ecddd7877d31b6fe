#!/usr/bin/env bash
# Pictures of every screen of the game in six languages at 540x960, one folder a language:
#   tools/shots/every-screen.sh [OUT_DIR] [PROGRAM] [ASSETS]
# OUT_DIR defaults to build/every-screen, PROGRAM to build/app/skyloft, ASSETS to the tree's data/. Each scenario of
# tools/shots/screens/ runs on a fresh data folder (the leaderboard with rows and the reminder on prepared ones); its
# `screenshot` lines write into the language's folder. A scenario that stops early is named and the rest go on.
# LANGUAGES="Russian Japanese" limits the languages; SCREENS="menu shop" the scenarios.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build/every-screen}" && cd "${1:-$root/build/every-screen}" && pwd)"
program="$(realpath "${2:-$root/build/app/skyloft}")"
assets="$(realpath "${3:-$root/data}")"
languages=(${LANGUAGES:-English Russian Arabic Japanese Korean German})
screens=(${SCREENS:-start menu landmark locked rating-prompt calendar reminder shop rating-game rating-game-7 game-over leaderboard
  tutorial level})
start_time=2026-12-20T12:00:00Z
failures=0
# Every run's data folder lives under one scratch folder, removed at the end.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fresh() { mktemp -d -p "$scratch"; }

# A data folder holding the standings of the stand-in leaderboard service and this device's id.
prepared_leaderboard_folder() {
  local folder
  folder="$(fresh)"
  cp "$here/leaderboard-data/leaderboard-service.state" "$here/leaderboard-data/device-id" "$folder/"
  cp "$here/leaderboard-data/device-id" "$folder/device-id.copy"
  echo "$folder"
}

# run LANGUAGE SCENARIO DATA_DIR [FLAGS..]
run() {
  local language="$1" scenario="$2" data="$3"
  shift 3
  (cd "$out/$language" && "$program" --headless --size 540x960 --seed 7 --lang "$language" --assets "$assets" \
    --data-dir "$data" --script "$here/screens/$scenario.scenario" --screenshot "$scenario.last.png" "$@" \
    > "$scenario.log" 2>&1) || {
    echo "$language/$scenario stopped early: $(grep -v XDG_RUNTIME_DIR "$out/$language/$scenario.log" | grep -m1 -i 'line\|error')" >&2
    failures=$((failures + 1))
  }
}

for language in "${languages[@]}"; do
  mkdir -p "$out/$language"
  for screen in "${screens[@]}"; do
    case "$screen" in
      leaderboard) run "$language" leaderboard "$(prepared_leaderboard_folder)" --now "$start_time" ;;
      reminder)
        data="$(fresh)"
        run "$language" reminder-first-run "$data" --now "$start_time"
        run "$language" reminder "$data" --now 2026-12-21T13:00:00Z
        ;;
      *) run "$language" "$screen" "$(fresh)" --now "$start_time" ;;
    esac
  done
  rm -f "$out/$language"/*.last.png
  echo "$language: $(ls "$out/$language"/*.png 2>/dev/null | wc -l) pictures in $out/$language"
done
exit $((failures > 0))
