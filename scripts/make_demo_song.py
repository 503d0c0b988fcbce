#!/usr/bin/env python3
"""Writes the demo song shipped with the program: "Alle meine Entchen" (traditional German
children's song, public domain), Standard MIDI File format 1 with a conductor track, a melody
track carrying the lyric syllables (Windows-1252, a carriage return ends each line), a bass
track and a chord track."""
import struct
import sys

DIVISION = 480
Q = DIVISION  # a quarter note


def varlen(value):
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(groups)


def chunk(events):
    """events: list of (absolute tick, bytes); written in tick order with an end of track."""
    body = b""
    last = 0
    for tick, data in sorted(events, key=lambda e: e[0]):
        body += varlen(tick - last) + data
        last = tick
    body += varlen(0) + b"\xFF\x2F\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def meta(kind, data):
    return bytes([0xFF, kind]) + varlen(len(data)) + data


C4, D4, E4, F4, G4, A4 = 60, 62, 64, 65, 67, 69
# (pitch, quarters, syllable); a syllable ending in "\r" ends a lyric line.
MELODY = [
    (C4, 1, "Al"), (D4, 1, "le "), (E4, 1, "mei"), (F4, 1, "ne "), (G4, 2, "Ent"), (G4, 2, "chen\r"),
    (A4, 1, "schwim"), (A4, 1, "men "), (A4, 1, "auf "), (A4, 1, "dem "), (G4, 4, "See,\r"),
    (A4, 1, "schwim"), (A4, 1, "men "), (A4, 1, "auf "), (A4, 1, "dem "), (G4, 4, "See.\r"),
    (F4, 1, "Köpf"), (F4, 1, "chen "), (F4, 1, "in "), (F4, 1, "das "), (E4, 2, "Was"), (E4, 2, "ser,\r"),
    (D4, 1, "Schwänz"), (D4, 1, "chen "), (D4, 1, "in "), (D4, 1, "die "), (C4, 4, "Höh'.\r"),
]
# One chord (root, bass note) per measure.
CHORDS = [("C", 48), ("C", 48), ("F", 53), ("C", 48), ("F", 53), ("C", 48), ("F", 53), ("C", 48),
          ("G", 43), ("C", 48)]
TRIADS = {"C": (60, 64, 67), "F": (60, 65, 69), "G": (59, 62, 67)}
START = 4 * Q  # one measure count-in


def conductor():
    return chunk([
        (0, meta(0x03, b"Alle meine Entchen")),
        (0, meta(0x02, b"Traditionell, gemeinfrei")),
        (0, meta(0x51, struct.pack(">I", 600000)[1:])),  # 100 quarter notes per minute
        (0, meta(0x58, bytes([4, 2, 24, 8]))),
        (0, meta(0x59, bytes([0, 0]))),
    ])


def melody():
    events = [(0, meta(0x03, b"Melodie")), (0, bytes([0xC0, 73]))]  # flute
    tick = START
    for pitch, quarters, syllable in MELODY:
        length = quarters * Q
        events.append((tick, meta(0x05, syllable.encode("cp1252"))))
        events.append((tick, bytes([0x90, pitch, 96])))
        events.append((tick + length - 20, bytes([0x80, pitch, 64])))
        tick += length
    return chunk(events)


def bass():
    events = [(0, meta(0x03, b"Bass")), (0, bytes([0xC1, 33]))]
    for measure, (_, note) in enumerate(CHORDS):
        tick = START + measure * 4 * Q
        for beat in (0, 2):
            events.append((tick + beat * Q, bytes([0x91, note, 90])))
            events.append((tick + beat * Q + 2 * Q - 40, bytes([0x81, note, 64])))
    return chunk(events)


def chords():
    events = [(0, meta(0x03, b"Akkorde")), (0, bytes([0xC2, 0]))]
    for measure, (name, _) in enumerate(CHORDS):
        tick = START + measure * 4 * Q
        for note in TRIADS[name]:
            events.append((tick, bytes([0x92, note, 60])))
            events.append((tick + 4 * Q - 40, bytes([0x82, note, 64])))
    return chunk(events)


def main(path):
    tracks = [conductor(), melody(), bass(), chords()]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), DIVISION)
    with open(path, "wb") as out:
        out.write(header + b"".join(tracks))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/songs/alle-meine-entchen.mid")
