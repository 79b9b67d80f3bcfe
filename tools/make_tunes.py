#!/usr/bin/env python3
"""Writes the short tunes shipped in data/midi/ for the music panel: three
melodies of our own, each a Standard MIDI File of format 0 (one track, a
melody and a simple accompaniment on General MIDI instruments). Plain
Python, no libraries; the same input always gives the same bytes."""
import os
import struct
import sys

TICKS = 240  # per quarter note

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C5', 'F#4', 'Bb3' -> MIDI key number."""
    key = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        key += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return key + 12 * (int(rest) + 1)


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def parse(voice):
    """'C5:1 E5:0.5 -:1' -> [(key or None, beats)]"""
    notes = []
    for item in voice.split():
        name, beats = item.split(":")
        notes.append((None if name == "-" else pitch(name), float(beats)))
    return notes


def track(tempo_bpm, parts):
    """parts: [(channel, program, velocity, voice text)] played together."""
    events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick
    for channel, program, velocity, voice in parts:
        events.append((0, 0, bytes([0xC0 | channel, program])))
        tick = 0
        for key, beats in parse(voice):
            length = int(round(beats * TICKS))
            if key is not None:
                events.append((tick, 2, bytes([0x90 | channel, key, velocity])))
                events.append((tick + length - 10, 1, bytes([0x80 | channel, key, 0])))
            tick += length
    events.sort(key=lambda e: (e[0], e[1]))
    tempo = 60000000 // tempo_bpm
    body = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    last = 0
    for tick, _, data in events:
        body += var_len(tick - last) + data
        last = tick
    body += b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + b"MTrk" + struct.pack(">I", len(body)) + body


TUNES = {
    # A waltz in C: piano melody over a bass and chord on the beat.
    "valzer.mid": (132, [
        (0, 0, 96, "E5:2 G5:1 C6:2 G5:1 A5:2 F5:1 D5:3 "
                   "F5:2 A5:1 D6:2 A5:1 G5:2 E5:1 C5:3 "
                   "E5:1 F5:1 G5:1 A5:2 G5:1 F5:1 E5:1 D5:1 E5:3 "
                   "G4:1 B4:1 D5:1 F5:2 D5:1 C5:3 -:3"),
        (1, 32, 70, "C3:1 -:2 C3:1 -:2 F3:1 -:2 G3:1 -:2 "
                    "D3:1 -:2 D3:1 -:2 G3:1 -:2 C3:1 -:2 "
                    "C3:1 -:2 F3:1 -:2 G3:1 -:2 C3:1 -:2 "
                    "G3:1 -:2 G3:1 -:2 C3:1 -:2 C3:3"),
    ]),
    # A march in G for brass and a walking bass.
    "marcia.mid": (112, [
        (0, 61, 100, "D5:0.5 D5:0.5 G5:1 B5:1 G5:1 D5:1 "
                     "E5:0.5 F#5:0.5 G5:1 A5:2 "
                     "B5:0.5 A5:0.5 G5:1 E5:1 C5:1 "
                     "D5:1 B4:1 A4:2 "
                     "D5:0.5 D5:0.5 G5:1 B5:1 D6:1 "
                     "C6:1 A5:1 F#5:1 D5:1 "
                     "G5:1 F#5:0.5 E5:0.5 D5:1 A4:1 G4:3 -:1"),
        (1, 33, 80, "G2:1 D3:1 G2:1 D3:1 C3:1 D3:1 D3:1 A2:1 "
                    "E3:1 B2:1 C3:1 A2:1 D3:1 G2:1 D3:1 F#3:1 "
                    "G2:1 D3:1 G2:1 B2:1 A2:1 D3:1 D3:1 F#3:1 "
                    "C3:1 D3:1 D3:1 D3:1 G2:3 -:1"),
    ]),
    # A slow serenade in A minor on strings and a plucked guitar.
    "serenata.mid": (76, [
        (0, 48, 90, "A4:1.5 C5:0.5 E5:1 A5:1 G5:1.5 F5:0.5 E5:2 "
                    "D5:1.5 E5:0.5 F5:1 D5:1 E5:3 -:1 "
                    "C5:1.5 D5:0.5 E5:1 C5:1 B4:1.5 C5:0.5 D5:1 G#4:1 "
                    "A4:3 -:1"),
        (1, 24, 60, "A2:0.5 E3:0.5 A3:0.5 E3:0.5 A2:0.5 E3:0.5 A3:0.5 E3:0.5 "
                    "D3:0.5 A3:0.5 D4:0.5 A3:0.5 A2:0.5 E3:0.5 A3:0.5 E3:0.5 "
                    "D3:0.5 A3:0.5 D4:0.5 A3:0.5 E3:0.5 B3:0.5 E4:0.5 B3:0.5 "
                    "A2:0.5 E3:0.5 A3:0.5 E3:0.5 A2:0.5 E3:0.5 A3:0.5 E3:0.5 "
                    "A2:0.5 E3:0.5 A3:0.5 E3:0.5 E3:0.5 B3:0.5 E4:0.5 B3:0.5 "
                    "A2:0.5 E3:0.5 A3:0.5 E3:0.5 A2:2"),
    ]),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "midi")
    os.makedirs(out, exist_ok=True)
    for name, (tempo, parts) in TUNES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(track(tempo, parts))


if __name__ == "__main__":
    main()
