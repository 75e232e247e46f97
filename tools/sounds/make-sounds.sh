#!/bin/sh
# Synthesises the game's card and interface sounds with sox and encodes them as small mono MP3s.
# Usage: tools/sounds/make-sounds.sh [OUTPUT_DIR]   (default: assets/sounds beside this script's repo)
# Output is deterministic: sox runs in repeatable mode, so the same script gives the same files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../assets/sounds"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in sox lame awk; do
    command -v "$tool" >/dev/null 2>&1 || { echo "make-sounds: $tool is required" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

rate=44100
sx() { sox -R -V1 "$@"; }
silence() { sx -n -r $rate -c 1 "$2" trim 0 "$1"; }

# encode WAV NAME: mono 44.1 kHz, 64 kbit/s constant bit rate
encode() { lame --quiet --noreplaygain -m m -b 64 "$1" "$out/$2"; }

# snap NAME LENGTH BODY_HZ HIGHPASS LOWPASS: a card slapped down on felt - a filtered noise crack
# over a short low thump.
snap() {
    sx -n -r $rate -c 1 "$work/crack.wav" synth "$2" pinknoise \
        highpass "$4" lowpass "$5" fade l 0.001 "$2" "$2"
    sx -n -r $rate -c 1 "$work/thump.wav" synth "$2" sine "$3" fade l 0.002 "$2" "$2" vol 0.6
    sx -m "$work/crack.wav" "$work/thump.wav" "$work/snap.wav" \
        pad 0.004 0.02 gain -n -3
    encode "$work/snap.wav" "$1"
}

# slide NAME LENGTH LOWPASS: a card drawn softly across cloth - a swelling, dark brown noise.
slide() {
    sx -n -r $rate -c 1 "$work/slide.wav" synth "$2" brownnoise \
        highpass 300 lowpass "$3" fade q 0.06 "$2" 0.1 gain -n -9
    encode "$work/slide.wav" "$1"
}

# riffle NAME COUNT SEED: a deck riffled together (a run of clicks that speeds up, then slows),
# ending in the soft whoosh of the cards bridged back into a pile.
riffle() {
    sx -n -r $rate -c 1 "$work/tick.wav" synth 0.012 pinknoise highpass 1500 lowpass 7000 \
        fade l 0.0005 0.012 0.011
    parts=""
    for gap in $(awk -v n="$2" -v seed="$3" 'BEGIN {
            srand(seed)
            for (i = 0; i < n; i++) {
                x = i / (n - 1)
                g = 0.006 + 0.05 * (x - 0.45) * (x - 0.45) + rand() * 0.005
                printf "%.4f\n", g
            }
        }'); do
        silence "$gap" "$work/gap$gap.wav"
        parts="$parts $work/tick.wav $work/gap$gap.wav"
    done
    # shellcheck disable=SC2086
    sx $parts "$work/ticks.wav"
    sx -n -r $rate -c 1 "$work/whoosh.wav" synth 0.32 pinknoise highpass 400 lowpass 3000 \
        fade q 0.12 0.32 0.18 vol 0.5
    sx "$work/ticks.wav" "$work/whoosh.wav" "$work/riffle.wav" gain -n -4
    encode "$work/riffle.wav" "$1"
}

# Shuffle riffles.
riffle PlayingCards_Bridge_01.mp3 28 7
riffle PlayingCards_Bridge_02.mp3 32 11

# Card put down after a move.
snap PlayingCards_DealFlip_01.mp3 0.085 170 700 6500
snap PlayingCards_DealFlip_02.mp3 0.075 190 900 7000
snap PlayingCards_DealFlip_03.mp3 0.095 150 600 6000
# Card turned from the stock: lighter, brighter flicks.
snap PlayingCards_DealFlip_05.mp3 0.060 260 1200 8000
snap PlayingCards_DealFlip_06.mp3 0.055 280 1400 8500
snap PlayingCards_DealFlip_07.mp3 0.065 240 1100 7500

# Card picked up.
slide PlayingCards_Pickup_01.mp3 0.20 2400
slide PlayingCards_Pickup_02.mp3 0.17 2800
slide PlayingCards_Pickup_03.mp3 0.23 2100

# Win: a rising major arpeggio (C E G C E) of plucked notes over a soft final chord.
notes=""
i=0
for freq in 523.25 659.26 783.99 1046.50 1318.51; do
    sx -n -r $rate -c 1 "$work/note$i.wav" synth 0.9 pluck "$freq" fade l 0 0.9 0.7 \
        pad "$(awk -v i=$i 'BEGIN { printf "%.3f", i * 0.09 }')"
    notes="$notes $work/note$i.wav"
    i=$((i + 1))
done
sx -n -r $rate -c 1 "$work/chord.wav" synth 0.8 sine 523.25 sine 659.26 sine 783.99 \
    channels 1 fade q 0.05 0.8 0.5 vol 0.25 pad 0.36
# shellcheck disable=SC2086
sx -m $notes "$work/chord.wav" "$work/win.wav" reverb 25 50 40 channels 1 gain -n -4 \
    trim 0 1.3 fade 0 1.3 0.3
encode "$work/win.wav" win2.mp3

# Interface click: a short, muted tick.
sx -n -r $rate -c 1 "$work/click.wav" synth 0.035 sine 1800 fade l 0.0005 0.035 0.03 \
    lowpass 5000 gain -n -6 pad 0.002 0.01
encode "$work/click.wav" click.mp3

# A short comic voice: two wobbling, formant-coloured syllables, "an" rising and "da" falling.
sx -n -r $rate -c 1 "$work/syl1.wav" synth 0.20 sawtooth 190:270 \
    tremolo 18 30 highpass 200 lowpass 1400 equalizer 700 1q +9 fade q 0.02 0.20 0.06
sx -n -r $rate -c 1 "$work/syl2.wav" synth 0.34 sawtooth 300:140 \
    tremolo 12 35 highpass 200 lowpass 2200 equalizer 800 1.2q +9 equalizer 1250 2q +5 \
    fade q 0.01 0.34 0.15
silence 0.05 "$work/syl_gap.wav"
sx "$work/syl1.wav" "$work/syl_gap.wav" "$work/syl2.wav" "$work/anda.wav" gain -n -4 pad 0.01 0.03
encode "$work/anda.wav" anda.mp3

echo "make-sounds: wrote $(ls "$out"/*.mp3 | wc -l) files to $out"
