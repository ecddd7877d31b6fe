#!/usr/bin/env bash
# Retakes the pictures of docs/ that the scenarios of tools/shots/ make, each on a fresh data folder (the leaderboard
# on the seeded one of tools/shots/leaderboard-data, the reminder after a first run that schedules it):
#   tools/shots/readme-pictures.sh [PROGRAM]
# The browser build's pictures (docs/web-*.png) come from `SKYLOFT_WEB_SHOTS=docs make test-web`.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
program="$(realpath "${1:-$root/build/app/skyloft}")"
start_time=2026-12-20T12:00:00Z
cd "$root"

# shoot FOLDER SCENARIO PICTURE [FLAGS..]: runs a scenario on the data folder FOLDER; its own `screenshot docs/..`
# lines write the other pictures.
shoot() {
  local folder="$1" scenario="$2" picture="$3"
  shift 3
  "$program" --headless --size 540x960 --seed 7 --lang English --data-dir "$folder" \
    --script "tools/shots/$scenario.scenario" --screenshot "docs/$picture.png" "$@" > /dev/null 2>&1 ||
    { echo "tools/shots/$scenario.scenario failed" >&2; exit 1; }
}

# Every run's data folder lives under one scratch folder, removed at the end.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fresh() { mktemp -d -p "$scratch"; }

shoot "$(fresh)" axe-pick rating-game-axe-pick
shoot "$(fresh)" board-blocked-ghost rating-game-blocked-ghost
shoot "$(fresh)" board-set-clear-signs board-set-clear-signs
shoot "$(fresh)" board-set-neon board-set-neon
shoot "$(fresh)" daily-reward-prize daily-reward-prize --now "$start_time"
shoot "$(fresh)" daily-reward daily-reward-calendar --now "$start_time"
shoot "$(fresh)" daily-reward daily-reward-calendar-arabic --now "$start_time" --lang Arabic
shoot "$(fresh)" game-over rating-game-over
shoot "$(fresh)" level level-end-of-landmark
shoot "$(fresh)" main-menu-arabic main-menu-arabic
shoot "$(fresh)" main-menu-britain main-menu-britain
shoot "$(fresh)" main-menu-landmark main-menu-landmark
shoot "$(fresh)" main-menu-locked main-menu-locked
shoot "$(fresh)" main-menu-russia main-menu-russia
shoot "$(fresh)" mid-play rating-game-mid-play
shoot "$(fresh)" nickname rating-game-nickname
shoot "$(fresh)" shop-tabs shop-coins
shoot "$(fresh)" tutorial tutorial-mission-1

# The leaderboard over the game-over panel, on seeded standings that hold this device's account.
standings="$(fresh)"
cp "$here/leaderboard-data/leaderboard-service.state" "$here/leaderboard-data/device-id" "$standings/"
cp "$here/leaderboard-data/device-id" "$standings/device-id.copy"
shoot "$standings" leaderboard rating-game-leaderboard

# The reminder: a first run claims day 1 and quits, which schedules it; the next start, 25 hours later, shows it.
reminded="$(fresh)"
"$program" --headless --data-dir "$reminded" --now "$start_time" --script "$here/screens/reminder-first-run.scenario" \
  > /dev/null 2>&1 || { echo "the reminder's first run failed" >&2; exit 1; }
shoot "$reminded" daily-reminder daily-reward-reminder --now 2026-12-21T13:00:00Z
echo "docs/ pictures retaken with $program"
