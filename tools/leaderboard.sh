#!/usr/bin/env bash
# Runs the leaderboard service on this machine: a redis-server on a loopback port with its append-only data under
# the build folder, then skyloft-leaderboard in the foreground. Ctrl-C stops both; the data stays for the next run.
# Usage: tools/leaderboard.sh BUILD_DIR [server flags...]   (ports: LEADERBOARD_PORT, LEADERBOARD_REDIS_PORT)
set -euo pipefail
build=$1
shift
port=${LEADERBOARD_PORT:-8080}
redis_port=${LEADERBOARD_REDIS_PORT:-6390}
data=$(realpath -m "$build/leaderboard-data")
mkdir -p "$data"

redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$data" --appendonly yes --appendfsync always \
  --save '' --daemonize no --logfile "$data/redis.log" &
redis_pid=$!
trap 'kill "$redis_pid" 2>/dev/null || true; wait "$redis_pid" 2>/dev/null || true' EXIT
until redis-cli -h 127.0.0.1 -p "$redis_port" ping 2>/dev/null | grep -q PONG; do
  kill -0 "$redis_pid" 2>/dev/null || { echo "redis-server did not start; see $data/redis.log" >&2; exit 1; }
  sleep 0.1
done
echo "redis-server: 127.0.0.1:$redis_port, data in $data"
"$build/server/skyloft-leaderboard" --port "$port" --redis-port "$redis_port" "$@"
