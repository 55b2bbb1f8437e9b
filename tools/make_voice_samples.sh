#!/usr/bin/env bash
# Makes the seven voice samples of the benefit/cost window in data/: one neutral spoken
# sentence heard at a workstation under seven degrees of speech privacy, from plainly
# intelligible (privacy index below 60) to an unintelligible murmur under the masking sound
# (95 and above). Each class lowers the speech, takes away more of its high frequencies (the
# consonants that carry intelligibility, which panels and ceilings stop best) and lets the
# steady masking noise cover more of it.
#
# Run by hand when the samples are to change; the build and the tests only read the files.
# Needs espeak-ng and sox (apt-get install espeak-ng sox).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sentence="Please send the quarterly figures to the project team before Friday."
rate=8000

# The talker: an American English voice at a normal pace, a little quiet around it.
espeak-ng -v en-us -s 160 -a 120 -w "$work/raw.wav" "$sentence"
sox -R "$work/raw.wav" -r $rate -c 1 -b 16 "$work/speech.wav" \
    highpass 120 norm -3 pad 0.3 0.3
length=$(soxi -D "$work/speech.wav")

# One sample: file name, speech gain (dB), upper limit of the speech band (Hz), noise level
# (dB). The masking noise stays at about the same level in every class; the speech falls
# under it.
sample() {
  local name=$1 gain=$2 lowpass=$3 noise=$4
  sox -R "$work/speech.wav" "$work/heard.wav" lowpass "$lowpass" gain "$gain"
  # Pink noise shaped like an office masking spectrum: falling toward the high bands.
  sox -R -n -r $rate -c 1 -b 16 "$work/noise.wav" synth "$length" pinknoise \
      lowpass 2500 gain "$noise" fade t 0.1 "$length" 0.1
  sox -R -m -v 1 "$work/heard.wav" -v 1 "$work/noise.wav" -b 16 "$out/$name" gain 4
  echo "$name: speech ${gain} dB below ${lowpass} Hz, noise ${noise} dB"
}

sample PI0060.WAV    0   3800 -38
sample PI6070.WAV   -6   3400 -30
sample PI7080.WAV  -12   2800 -28
sample PI8085.WAV  -17   2200 -27
sample PI8590.WAV  -21   1600 -27
sample PI9095.WAV  -25   1100 -27
sample PI95100.WAV -31    700 -27
