#!/bin/sh
# A road played by the client program as a user runs it (its own frame clock, its own game
# server unless the arguments name one), on a fresh phone and then on the phone that run left:
# each run must end with exit 0, the road played and the looks finding nothing.
# Usage: played_road.sh CLIENT ROAD [CLIENT ARGUMENTS...]   (with arguments, they pick the road)
set -u
client=$1
road=$2
shift 2
[ $# -gt 0 ] || set -- --road "$road"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
for run in first later; do
  "$client" "$@" --documents "$work/documents" >"$work/$run.log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    echo "the $run run of $road exited with $status:"
    grep -E '^client: (the looks|  )|fail|error' "$work/$run.log" | tail -30
    exit 1
  fi
  grep -q "^client: the looks found nothing" "$work/$run.log" ||
    { echo "the $run run of $road told no looks' findings:"; tail -20 "$work/$run.log"; exit 1; }
done
