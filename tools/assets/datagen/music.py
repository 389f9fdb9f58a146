"""The default soundtrack: a looping tracker module composed here, written
with our XM writer. The game looks for it as "pw-vonda.xm" in its working
directory (game/)."""
import math
import os

import numpy as np

import detmath as dm
from . import common, sounds, xm

RATE = 16726          # C-4 plays at this rate with relative note 12
PERIOD = 64           # samples per cycle: C-4 sounds at RATE / 64, 261 Hz


def cycles(partials, count, pw=None):
    """count cycles of PERIOD samples from [(harmonic, amplitude, detune cycles per loop)]."""
    n = PERIOD * count
    k = np.arange(n) / n
    s = np.zeros(n)
    for h, a, det in partials:
        s += a * dm.sin(2 * math.pi * (h * count + det) * k)
    return s / np.max(np.abs(s))


def saw_partials(top, roll=1.0):
    return [(h, (1.0 / h) * dm.exp(-roll * (h - 1) / top), 0) for h in range(1, top + 1)]


def bass_sample():
    s = cycles(saw_partials(10, 2.0), 32)
    return xm.Sample(s * 0.9, loop=(0, len(s)), relative_note=12, volume=56, name="bass")


def pad_sample():
    parts = []
    for h in range(1, 9):
        a = 1.0 / h * dm.exp(-(h - 1) / 3.0)
        parts += [(h, a, 0), (h, a * 0.7, 1), (h, a * 0.7, -1)]
    s = cycles(parts, 128)
    return xm.Sample(s * 0.8, loop=(0, len(s)), relative_note=12, volume=40, name="pad")


def lead_sample():
    count = 128
    out = []
    for c in range(count):
        w = 0.5 + 0.3 * dm.sin(2 * math.pi * c / count)     # pulse width sweeps over the loop
        k = np.arange(PERIOD) / PERIOD
        cyc = sum(dm.sin(math.pi * h * w) / h * dm.cos(2 * math.pi * h * k) for h in range(1, 13))
        out.append(cyc)
    s = np.concatenate(out)
    s = s - np.mean(s)
    s = s / np.max(np.abs(s))
    return xm.Sample(s * 0.8, loop=(0, len(s)), relative_note=12, volume=44, name="lead")


def pluck_sample():
    s = cycles([(1, 1.0, 0), (2, 0.5, 0), (3, 0.25, 0), (5, 0.1, 0)], 32)
    return xm.Sample(s * 0.8, loop=(0, len(s)), relative_note=12, volume=40, name="pluck")


def one_shot(sig, name, volume=64):
    return xm.Sample(sounds.fade(sig, 0.005), relative_note=12, volume=volume, name=name)


def kick():
    n = int(0.28 * RATE)
    t = np.arange(n) / RATE
    f = 45.0 + 120.0 * dm.exp(-t * 30)
    s = dm.sin(2 * math.pi * np.cumsum(f) / RATE) * dm.exp(-t * 9)
    return one_shot(s, "kick")


def snare():
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    s = 0.8 * sounds.noise(n, 21) * dm.exp(-t * 18) + 0.5 * dm.sin(2 * math.pi * 190 * t) * dm.exp(-t * 25)
    return one_shot(s / np.max(np.abs(s)), "snare", 52)


def hat():
    n = int(0.06 * RATE)
    t = np.arange(n) / RATE
    s = sounds.noise(n, 22)
    # less its running mean over three samples (zero beyond the ends)
    padded = np.concatenate([[0.0], s, [0.0]])
    s = s - (padded[:-2] + padded[1:-1] + padded[2:]) / 3
    s = s * dm.exp(-t * 60)
    return one_shot(s / np.max(np.abs(s)), "hat", 36)


INSTRUMENTS = [
    xm.Instrument("bass", bass_sample(), [(0, 64), (6, 46), (30, 34)], sustain=2, fadeout=1500),
    xm.Instrument("pad", pad_sample(), [(0, 0), (24, 40), (60, 50)], sustain=2, fadeout=400),
    xm.Instrument("lead", lead_sample(), [(0, 0), (2, 64), (12, 48)], sustain=2, fadeout=900,
                  vibrato=(0, 24, 3, 14)),
    xm.Instrument("pluck", pluck_sample(), [(0, 64), (4, 36), (16, 10), (30, 0)]),
    xm.Instrument("kick", kick()),
    xm.Instrument("snare", snare()),
    xm.Instrument("hat", hat()),
]
BASS, PAD, LEAD, PLUCK, KICK, SNARE, HAT = range(1, 8)
CH_KICK, CH_SNARE, CH_BASS, CH_PAD, CH_LEAD, CH_ARP = 0, 1, 2, 3, 6, 7
CHANNELS = 8
ROWS = 64

NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]


def name_of(semitone, octave):
    octave += semitone // 12
    return NAMES[semitone % 12] + str(octave)


# chord: root semitone (C = 0) and its triad intervals
CHORDS = {"Am": (9, (0, 3, 7)), "F": (5, (0, 4, 7)), "C": (0, (0, 4, 7)), "G": (7, (0, 4, 7)),
          "Em": (4, (0, 3, 7)), "Dm": (2, (0, 3, 7))}

MELODY_A = [
    "E-5 . . . A-4 . C-5 . E-5 . D-5 . C-5 . B-4 .",
    "C-5 . . . A-4 . . . F-4 . A-4 . C-5 . D-5 .",
    "E-5 . . . G-5 . E-5 . D-5 . C-5 . D-5 . E-5 .",
    "D-5 . . . . . B-4 . G-4 . . . off . . .",
]
MELODY_B = [
    "A-5 . . . G-5 . F-5 . E-5 . . . C-5 . . .",
    "D-5 . . . B-4 . D-5 . G-5 . . . F-5 . E-5 .",
    "E-5 . . . . . B-4 . G-5 . . . E-5 . . .",
    "A-5 . . . . . . . E-5 . C-5 . A-4 . off .",
]


def pattern(chords, drums=True, bass=True, arp=True, pad=True, melody=None, fill=False, sparse=False):
    p = xm.Pattern(ROWS, CHANNELS)
    for bar, chord in enumerate(chords):
        root, triad = CHORDS[chord]
        base = bar * 16
        if pad:
            for v, iv in enumerate(triad):
                p.put(base, CH_PAD + v, name_of(root + iv, 4), PAD, 34)
        for r in range(16):
            row = base + r
            if drums:
                if r % 4 == 0:
                    p.put(row, CH_KICK, "C-4", KICK, 64)
                if fill and bar == 3 and r >= 8:
                    p.put(row, CH_SNARE, "C-4", SNARE, 24 + 5 * (r - 8))
                elif r in (4, 12):
                    p.put(row, CH_SNARE, "C-4", SNARE, 56)
                elif r % 2 == 0:
                    p.put(row, CH_SNARE, "C-4", HAT, 40 if r % 4 == 2 else 22)
            if bass and (not sparse or r % 8 == 0):
                if r % 2 == 0:
                    octave = 3 if r % 4 == 2 else 2
                    p.put(row, CH_BASS, name_of(root, octave), BASS, 52 if r % 4 == 0 else 40)
            if arp:
                tone = (list(triad) + [12])[r % 4]
                p.put(row, CH_ARP, name_of(root + tone, 5), PLUCK, 20 + (8 if r % 4 == 0 else 0))
        if melody:
            for r, tok in enumerate(melody[bar].split()):
                if tok == ".":
                    continue
                if tok == "off":
                    p.put(base + r, CH_LEAD, "off")
                else:
                    p.put(base + r, CH_LEAD, tok, LEAD, 48)
    return p


def song():
    verse = ["Am", "F", "C", "G"]
    bridge = ["F", "G", "Em", "Am"]
    patterns = [
        pattern(verse, drums=False, bass=False),                       # 0 intro
        pattern(verse),                                                # 1 groove
        pattern(verse, melody=MELODY_A),                               # 2 theme
        pattern(bridge, melody=MELODY_B, fill=True),                   # 3 bridge
        pattern(["Dm", "Am", "F", "G"], drums=False, arp=False, sparse=True, melody=MELODY_A),  # 4 break
    ]
    order = [0, 1, 2, 3, 1, 2, 4, 3]
    return patterns, order


def generate():
    patterns, order = song()
    path = os.path.join(common.GAME, "pw-vonda.xm")
    os.makedirs(common.GAME, exist_ok=True)
    xm.write(path, "DRAV orbit theme", CHANNELS, patterns, order, INSTRUMENTS, tempo=6, bpm=125, restart=1)
    return [path]
