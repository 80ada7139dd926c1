#!/usr/bin/env bash
# Writes the MP3 fixtures of this folder from the start of the sample demo's music (write_tune_excerpt of
# a native build) with Debian's encoders: lame 3.100 for layer III, twolame 0.4.0 for layer II. The rates,
# channels and frame counts here are the ones sound/tests/mp3_fixtures.cpp names.
#   sound/tests/mp3/make_mp3_fixtures.sh NATIVE_BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1/sound/write_tune_excerpt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# encode NAME RATE CHANNELS FRAMES ENCODER OPTIONS...: the excerpt through the encoder into NAME.
encode() {
  local name=$1 rate=$2 channels=$3 frames=$4 encoder=$5
  shift 5
  "$tool" "$rate" "$channels" "$frames" "$work/$name.wav"
  "$encoder" "$@" "$work/$name.wav" "$here/$name"
}

# MPEG-1 layer III, 128 kbit/s constant, with lame's Info frame (delay and padding).
encode cbr_44100_stereo.mp3 44100 2 132300 lame --quiet --noreplaygain -b 128
# Variable bit rate with a Xing/LAME header.
encode vbr_44100_stereo.mp3 44100 2 132300 lame --quiet --noreplaygain -V 7 --resample 44.1
# MPEG-2 layer III, mono.
encode cbr_22050_mono.mp3 22050 1 66150 lame --quiet --noreplaygain -m m -b 64 --resample 22.05
# MPEG-2.5 layer III, mono.
encode cbr_8000_mono.mp3 8000 1 16000 lame --quiet --noreplaygain -m m -b 32 --resample 8
# An ID3v2 tag (padded) before the audio and an ID3v1 tag after it.
encode tagged_44100_stereo.mp3 44100 2 88200 lame --quiet --noreplaygain -b 96 --resample 44.1 --add-id3v2 \
  --pad-id3v2-size 300 --tt "Velmorix tune" --ta "Velmorix" --tl "Fixtures" --ty 2024 --tc "the tune's start"
# MPEG-1 layer II, 192 kbit/s, no header of delay or length.
encode layer2_44100_stereo.mp2 44100 2 88200 twolame --quiet -b 192
