"""A writer for tracker modules in the XM format (version 1.04).

A module is a list of channels' patterns, an order list and instruments of
one sample each. Samples are 16-bit, stored as deltas as the format wants.
"""
import struct

import numpy as np

NOTE_OFF = 97


def note_number(name):
    """"C-4" / "A#3" -> 1..96 (C-0 is 1); "off" -> key off."""
    if name == "off":
        return NOTE_OFF
    names = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
    return names.index(name[:2]) + 12 * int(name[2]) + 1


class Sample:
    def __init__(self, data, loop=None, volume=64, relative_note=0, finetune=0, panning=128, name=""):
        """data: floats in -1..1; loop: (start, length) in samples, forward."""
        self.data = np.clip(np.round(np.asarray(data) * 32767), -32768, 32767).astype(np.int16)
        self.loop = loop
        self.volume, self.relative_note, self.finetune = volume, relative_note, finetune
        self.panning, self.name = panning, name


class Instrument:
    def __init__(self, name, sample, volume_envelope=None, sustain=None, fadeout=0, vibrato=(0, 0, 0, 0)):
        """volume_envelope: [(tick, 0..64), ...]; sustain: index of the held point."""
        self.name, self.sample = name, sample
        self.envelope, self.sustain, self.fadeout, self.vibrato = volume_envelope, sustain, fadeout, vibrato


class Pattern:
    def __init__(self, rows, channels):
        self.rows, self.channels = rows, channels
        self.cells = {}

    def put(self, row, channel, note=0, instrument=0, volume=None, effect=0, param=0):
        if isinstance(note, str):
            note = note_number(note)
        vol = 0 if volume is None else 0x10 + max(0, min(64, int(volume)))
        self.cells[(row, channel)] = (note, instrument, vol, effect, param)

    def packed(self):
        out = bytearray()
        for r in range(self.rows):
            for c in range(self.channels):
                cell = self.cells.get((r, c))
                if cell is None:
                    out.append(0x80)            # packed: nothing follows
                    continue
                flags, rest = 0x80, bytearray()
                for bit, value in enumerate(cell):
                    if value:
                        flags |= 1 << bit
                        rest.append(value)
                out.append(flags)
                out += rest
        return bytes(out)


def _text(s, n):
    return s.encode("ascii")[:n].ljust(n, b"\0")


def _text_blank(s, n):
    return s.encode("ascii")[:n].ljust(n, b" ")


def write(path, name, channels, patterns, order, instruments, tempo=6, bpm=125, restart=0):
    out = bytearray()
    out += b"Extended Module: " + _text_blank(name, 20) + b"\x1a" + _text_blank("DRAV tracker writer", 20)
    out += struct.pack("<H", 0x0104)
    table = bytes(order) + bytes(256 - len(order))
    out += struct.pack("<IHHHHHHHH", 20 + 256, len(order), restart, channels, len(patterns),
                       len(instruments), 1, tempo, bpm) + table
    for p in patterns:
        data = p.packed()
        out += struct.pack("<IBHH", 9, 0, p.rows, len(data)) + data
    for ins in instruments:
        s = ins.sample
        env = ins.envelope or []
        points = b"".join(struct.pack("<HH", x, y) for x, y in env).ljust(48, b"\0")
        vol_type = (1 if env else 0) | (2 if ins.sustain is not None else 0)
        vt, sweep, depth, rate = ins.vibrato
        out += struct.pack("<I", 263) + _text(ins.name, 22) + struct.pack("<BH", 0, 1)
        out += struct.pack("<I", 40) + bytes(96) + points + bytes(48)
        out += struct.pack("<BBBBBBBBBB", len(env), 0, ins.sustain or 0, 0, 0, 0, 0, 0, vol_type, 0)
        out += struct.pack("<BBBBHH", vt, sweep, depth, rate, ins.fadeout, 0) + bytes(20)
        n = len(s.data)
        loop_start, loop_len = s.loop if s.loop else (0, 0)
        sample_type = 0x10 | (1 if s.loop else 0)
        out += struct.pack("<IIIBbBBbB", 2 * n, 2 * loop_start, 2 * loop_len, s.volume, s.finetune,
                           sample_type, s.panning, s.relative_note, 0) + _text(s.name, 22)
        deltas = np.diff(s.data.astype(np.int32), prepend=0).astype(np.int16)
        out += deltas.astype("<i2").tobytes()
    with open(path, "wb") as f:
        f.write(out)
