"""Every sample the game plays is there as a short 22050 Hz 16-bit PCM WAV
that is neither silent nor clipped flat."""
import os
import struct

import datacheck

NAMES = ["beep", "confirm", "humm", "whoop", "bark", "bang", "big_explosion", "laser", "laser3",
         "phaser1", "ieow", "chrblub", "explosion", "attackWave", "puididl", "pop", "bonus",
         "prriarr", "voiceGo", "voiceEnergy", "voiceShield"]


def chunks(raw):
    """RIFF chunks of a WAVE file as {id: bytes}; None when it is no WAVE."""
    if len(raw) < 12 or raw[:4] != b"RIFF" or raw[8:12] != b"WAVE":
        return None
    out, pos = {}, 12
    while pos + 8 <= len(raw):
        cid, size = raw[pos:pos + 4], struct.unpack("<I", raw[pos + 4:pos + 8])[0]
        out.setdefault(cid, raw[pos + 8:pos + 8 + size])
        pos += 8 + size + (size & 1)
    return out


def main():
    r = datacheck.Report()
    folder = os.path.join(datacheck.DATA, "sounds")
    for name in NAMES:
        path = os.path.join(folder, name + ".wav")
        if not r.check(os.path.isfile(path), "%s.wav exists" % name):
            continue
        c = chunks(open(path, "rb").read())
        if not r.check(c is not None and b"fmt " in c and b"data" in c, "%s: RIFF WAVE with fmt and data" % name):
            continue
        fmt, channels, rate, _, align, bits = struct.unpack("<HHIIHH", c[b"fmt "][:16])
        r.check(fmt == 1, "%s: PCM (format %d)" % (name, fmt))
        r.check(rate == 22050, "%s: 22050 Hz (%d)" % (name, rate))
        r.check(bits == 16 and align == 2 * channels, "%s: 16-bit (%d)" % (name, bits))
        r.check(channels in (1, 2), "%s: mono or stereo" % name)
        data = c[b"data"]
        frames = len(data) // max(align, 1)
        r.check(0.03 <= frames / 22050.0 <= 2.5, "%s: short, %.2f s" % (name, frames / 22050.0))
        samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
        peak = max(abs(s) for s in samples) if samples else 0
        r.check(peak > 3000, "%s: audible (peak %d)" % (name, peak))
        flat = sum(1 for s in samples if abs(s) >= 32767)
        r.check(flat < 50, "%s: not clipped (%d samples at full scale)" % (name, flat))
    r.finish(folder)


if __name__ == "__main__":
    main()
