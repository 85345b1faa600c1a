#!/bin/sh
# Spoken sounds: the launcher's welcome and farewell and the nine snide remarks.
# Needs espeak-ng and sox.  Run after artgen, which leaves chime.tmp.wav in the
# same folder (the deep chime laid under the welcome and the farewell).
# Usage: make_sounds.sh <wav folder>
set -eu
out=${1:?usage: make_sounds.sh <wav folder>}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

voice=en-gb-x-rp+m3

# speak <file> <text>: a deep, slow voice in a stone hall, under two seconds
speak() {
    espeak-ng -v "$voice" -p 18 -s 150 -a 160 -w "$tmp/raw.wav" "$2"
    sox "$tmp/raw.wav" "$tmp/trim.wav" gain -8 silence 1 0.02 1% reverse silence 1 0.02 1% reverse
    sox "$tmp/trim.wav" "$tmp/deep.wav" pitch -320 bass +4 fade t 0.005 -0 0.03
    len=$(soxi -D "$tmp/deep.wav")
    # squeeze long lines so that speech and echo fit in 1.9 seconds
    tempo=$(awk -v l="$len" 'BEGIN { t = l / 1.45; if (t < 1) t = 1; printf "%.3f", t }')
    sox "$tmp/deep.wav" -r 22050 -c 1 -b 16 "$tmp/voice.wav" tempo -s "$tempo" \
        pad 0 0.3 gain -4 reverb 35 50 70 gain -n -1.5
    sox "$tmp/voice.wav" "$out/$1" fade t 0 -0 0.15
}

# with_chime <file>: lay the chime under a spoken file
with_chime() {
    sox -m "$out/chime.tmp.wav" "$out/$1" "$tmp/mix.wav" trim 0 1.6 gain -n -1 fade t 0 -0 0.2
    sox "$tmp/mix.wav" -r 22050 -c 1 -b 16 "$out/$1"
}

speak hello.wav "Welcome, Keeper."
with_chime hello.wav
speak exit.wav "Farewell, Keeper."
with_chime exit.wav

speak 0special.wav "Get back to work."
speak 1special.wav "Is that the best you can do?"
speak 2special.wav "The imps are laughing at you."
speak 3special.wav "Dig faster!"
speak 4special.wav "Your dungeon bores me."
speak 5special.wav "Mwa ha ha ha ha!"
speak 6special.wav "The heroes will love this."
speak 7special.wav "Hurry up, Keeper."
speak 8special.wav "I have seen better dungeons."

rm -f "$out/chime.tmp.wav"
