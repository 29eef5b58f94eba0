#!/bin/sh
# The committed stand-in pictures (data/loading, and those tools/art/picture_art.py
# lists in data/Raw/textures/stand_in_pictures.txt) are what the script draws from
# the paths the tables, the code and the client name today.
# Usage: check_picture_art.sh CLIENT ART_JPEG CHECKOUT
set -u
client=$1
art_jpeg=$2
checkout=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
"$client" --documents "$work/documents" --art-pictures "$work/pictures.txt" >"$work/client.log" 2>&1 || {
  echo "the client did not write the picture paths:"; tail -20 "$work/client.log"; exit 1; }
python3 "$checkout/tools/art/picture_art.py" --check "$art_jpeg" "$work/pictures.txt"
