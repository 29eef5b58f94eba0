#!/bin/sh
# The town's login against a game server whose every write leaves in 4-byte chunks, a slow reply:
# the net-wait mask is up while the reply comes in, the road waits until it sees it shown, and the
# looks find nothing on it (a mask showing no picture is a finding, and the client exits 3).
# Played twice on one documents folder: a fresh phone, then the phone the first run left.
# Usage: slow_reply_road.sh CLIENT GAMESERVER DATA
set -u
client=$1
gameserver=$2
data=$3
work=$(mktemp -d) || exit 1
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
{ echo "chunk 4"; cat "$data/gameserver/town.txt"; } >"$work/server.txt" || exit 1
# The town road's login block, the mask awaited right after the tap that sends the login.
mask="UIRoot/AlertCanvas/GameMasks(Clone)/LoadingNet"
sed -n '1,/^# ---- End of the login block/p' "$data/autoplay/town.txt" |
  awk -v mask="$mask" '{ print } /^tap .*\/btnLoginGame / { print "wait object " mask " within 10" }' >"$work/slowreply.txt"
grep -q "^wait object $mask" "$work/slowreply.txt" || { echo "the town road's login taps no btnLoginGame"; exit 1; }
"$gameserver" --port 0 --script "$work/server.txt" --lifetime 600 >"$work/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^gameserver listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the game server did not start:"; cat "$work/server.log"; exit 1; }
sh "$(dirname "$0")/played_road.sh" "$client" "the slow-reply login" \
  --autoplay "$work/slowreply.txt" --server "127.0.0.1:$port" || exit 1
echo "the net-wait mask was shown on both runs, and the looks found nothing"
