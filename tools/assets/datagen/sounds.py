"""The sound effects ("sounds/*.wav", 22050 Hz, 16-bit mono PCM), made by a
small synthesiser, and the spoken ones made with espeak-ng and sox."""
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

import detmath as dm
from . import common

RATE = 22050


# ---- building blocks ------------------------------------------------------

def t_of(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def noise(n, seed):
    """White noise in -1..1 from an integer hash: the same on every machine."""
    x = (np.arange(n, dtype=np.uint64) * np.uint64(2654435761) + np.uint64(seed * 97 + 13)) & np.uint64(0xFFFFFFFF)
    for shift, mul in ((16, 0x45D9F3B), (16, 0x45D9F3B), (16, 1)):
        x = ((x >> np.uint64(shift)) ^ x) * np.uint64(mul) & np.uint64(0xFFFFFFFF)
    return x.astype(np.float64) / 2147483648.0 - 1.0


def phase(freq):
    """Running phase (cycles) of a frequency curve given per sample."""
    return np.cumsum(np.asarray(freq, dtype=np.float64)) / RATE


def sine(freq):
    return dm.sin(2 * np.pi * phase(freq))


def square(freq, softness=4.0):
    return dm.tanh(softness * dm.sin(2 * np.pi * phase(freq)))


def saw(freq):
    p = phase(freq)
    return 2.0 * (p - np.floor(p + 0.5))


def triangle(freq):
    return 2.0 * np.abs(saw(freq)) - 1.0


def sweep(f0, f1, n, curve="exp"):
    k = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return f0 * dm.power(f1 / f0, k)
    return f0 + (f1 - f0) * k


def envelope(n, attack, decay_rate):
    """Fast attack (s), then exponential decay (per second)."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-6), 0, 1)
    return a * dm.exp(-decay_rate * t)


def fade(sig, seconds=0.01):
    k = min(len(sig), int(seconds * RATE))
    if k:
        sig = sig.copy()
        sig[-k:] *= np.linspace(1, 0, k)
        sig[:8] *= np.linspace(0, 1, 8)
    return sig


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff in Hz, constant or per sample."""
    cut = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), sig.shape)
    alpha = 1.0 - dm.exp(-2 * np.pi * cut / RATE)
    out = np.empty_like(sig)
    y = 0.0
    for i in range(len(sig)):
        y += alpha[i] * (sig[i] - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    return sig - lowpass(sig, cutoff)


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def seq(*parts, gap=0.0):
    silence = np.zeros(int(gap * RATE))
    out = []
    for p in parts:
        out += [p, silence]
    return np.concatenate(out[:-1]) if out else np.zeros(0)


def normalise(sig, peak=0.85):
    m = np.max(np.abs(sig))
    return sig * (peak / m) if m > 0 else sig


# ---- the effects -------------------------------------------------------------

def beep():
    t = t_of(0.09)
    return normalise(sine(np.full(len(t), 1320.0)) * envelope(len(t), 0.003, 40), 0.5)


def confirm():
    a = t_of(0.07)
    b = t_of(0.12)
    tone = lambda f, n: (0.7 * square(np.full(n, f), 2.0) + 0.3 * sine(np.full(n, 2 * f))) * envelope(n, 0.003, 18)  # noqa: E731
    return normalise(seq(tone(660.0, len(a)), tone(990.0, len(b)), gap=0.01), 0.6)


def humm():
    t = t_of(0.45)
    f = np.full(len(t), 110.0)
    s = sine(f) + 0.5 * sine(2 * f) + 0.25 * square(3 * f)
    s *= (0.75 + 0.25 * dm.sin(2 * np.pi * 9 * t)) * envelope(len(t), 0.04, 5)
    return normalise(lowpass(s, 900.0), 0.6)


def whoop():
    t = t_of(0.22)
    f = sweep(320.0, 1400.0, len(t))
    return normalise((sine(f) + 0.3 * triangle(f * 0.5)) * envelope(len(t), 0.01, 9), 0.6)


def bark():
    def ruff(n, seed):
        f = sweep(520.0, 210.0, n)
        body = dm.tanh(3 * (saw(f) + 0.4 * saw(f * 1.01)))
        s = lowpass(body + 0.5 * noise(n, seed), 1800.0) * envelope(n, 0.005, 22)
        return s
    return normalise(seq(ruff(int(0.14 * RATE), 1), ruff(int(0.12 * RATE), 2), gap=0.06), 0.8)


def bang():
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    crack = lowpass(noise(n, 3), 3000.0 * dm.exp(-6 * t) + 200.0) * envelope(n, 0.002, 9)
    thump = sine(sweep(140.0, 45.0, n)) * envelope(n, 0.003, 12)
    return fade(normalise(crack + 0.8 * thump, 0.85))


def explosion():
    n = int(1.0 * RATE)
    t = np.arange(n) / RATE
    rumble = lowpass(noise(n, 4), 2500.0 * dm.exp(-4 * t) + 120.0) * envelope(n, 0.004, 4.5)
    thump = sine(sweep(110.0, 35.0, n)) * envelope(n, 0.004, 7)
    crackle = (noise(n, 5) > 0.985) * noise(n, 6) * dm.exp(-5 * t) * 0.6
    return fade(normalise(rumble + 0.9 * thump + crackle, 0.9))


def big_explosion():
    n = int(2.2 * RATE)
    t = np.arange(n) / RATE
    rumble = lowpass(noise(n, 7), 1800.0 * dm.exp(-2.0 * t) + 80.0) * envelope(n, 0.01, 1.8)
    second = np.zeros(n)
    k = int(0.35 * RATE)
    second[k:] = (lowpass(noise(n - k, 8), 1500.0) * envelope(n - k, 0.005, 3.5))
    sub = sine(sweep(70.0, 28.0, n)) * envelope(n, 0.01, 2.2)
    crackle = (noise(n, 9) > 0.98) * noise(n, 10) * dm.exp(-2.5 * t) * 0.5
    return fade(normalise(rumble + 0.7 * second + sub + crackle, 0.95), 0.1)


def laser():
    # the rocket launch: a falling zap over a hiss
    n = int(0.32 * RATE)
    t = np.arange(n) / RATE
    zap = square(sweep(1900.0, 260.0, n), 3.0) * envelope(n, 0.002, 10)
    hiss = highpass(noise(n, 11), 2500.0) * envelope(n, 0.02, 8) * 0.5
    return normalise(lowpass(zap, 5000.0) + hiss, 0.65)


def laser3():
    n = int(0.2 * RATE)
    s = saw(sweep(1300.0, 380.0, n)) * envelope(n, 0.002, 16)
    return normalise(lowpass(s, 3500.0), 0.55)


def phaser1():
    n = int(0.16 * RATE)
    t = np.arange(n) / RATE
    carrier = sine(sweep(1100.0, 700.0, n))
    s = carrier * dm.sin(2 * np.pi * 75 * t) * envelope(n, 0.002, 20) + 0.3 * sine(sweep(2200.0, 1400.0, n)) * envelope(n, 0.002, 35)
    return normalise(s, 0.55)


def ieow():
    n = int(0.55 * RATE)
    k = np.linspace(0, 1, n)
    lift = np.maximum(dm.sin(np.pi * np.clip(k * 1.6, 0, 1)), 0.0)
    f = 380.0 + 900.0 * (lift * np.sqrt(lift)) * (1 - 0.6 * k)
    f *= 1 + 0.03 * dm.sin(2 * np.pi * 11 * k * 0.55)
    s = lowpass(saw(f) + 0.5 * square(f * 0.5), 2500.0) * envelope(n, 0.01, 4)
    return fade(normalise(s, 0.65))


def chrblub():
    n0 = int(0.08 * RATE)
    chr_ = lowpass(noise(n0, 12), 4000.0) * envelope(n0, 0.002, 30)
    blubs = [chr_]
    for i, f in enumerate((300.0, 420.0, 360.0, 520.0)):
        n = int(0.075 * RATE)
        blubs.append(sine(sweep(f, f * 2.2, n)) * envelope(n, 0.004, 35))
    return normalise(seq(*blubs, gap=0.012), 0.6)


def attack_wave():
    parts = []
    for i in range(4):
        n = int(0.12 * RATE)
        f = 620.0 if i % 2 == 0 else 830.0
        parts.append((triangle(np.full(n, f)) + 0.3 * square(np.full(n, f), 1.5)) * envelope(n, 0.005, 3))
    return fade(normalise(seq(*parts, gap=0.02), 0.6))


def puididl():
    parts = []
    for i, f in enumerate((1500.0, 1150.0, 850.0)):
        n = int(0.09 * RATE)
        t = np.arange(n) / RATE
        fm = f * (1 + 0.15 * dm.sin(2 * np.pi * 38 * t))
        parts.append(sine(sweep(f * 0.8, f * 1.3, n) * fm / f) * envelope(n, 0.003, 18))
    return normalise(seq(*parts, gap=0.025), 0.55)


def pop():
    n = int(0.08 * RATE)
    s = sine(sweep(900.0, 180.0, n)) * envelope(n, 0.001, 45)
    s[:30] += noise(30, 13) * 0.4
    return normalise(s, 0.6)


def bonus():
    notes = (523.25, 659.25, 783.99, 1046.5)
    parts = []
    for i, f in enumerate(notes):
        n = int((0.09 if i < 3 else 0.35) * RATE)
        ff = np.full(n, f)
        parts.append((sine(ff) + 0.4 * sine(2 * ff) + 0.15 * sine(3.01 * ff)) * envelope(n, 0.003, 9 if i == 3 else 14))
    return fade(normalise(seq(*parts), 0.6))


def prriarr():
    n = int(0.55 * RATE)
    t = np.arange(n) / RATE
    k = np.linspace(0, 1, n)
    f = np.where(k < 0.4, 260.0, 260.0 + 600.0 * (k - 0.4) / 0.6)
    trill = np.where(k < 0.4, 0.55 + 0.45 * np.sign(dm.sin(2 * np.pi * 32 * t)), 1.0)
    s = lowpass(saw(f) + 0.4 * saw(f * 1.5), 3000.0) * trill * envelope(n, 0.005, 3)
    return fade(normalise(s, 0.65))


EFFECTS = {
    "beep": beep, "confirm": confirm, "humm": humm, "whoop": whoop, "bark": bark,
    "bang": bang, "big_explosion": big_explosion, "laser": laser, "laser3": laser3,
    "phaser1": phaser1, "ieow": ieow, "chrblub": chrblub, "explosion": explosion,
    "attackWave": attack_wave, "puididl": puididl, "pop": pop, "bonus": bonus,
    "prriarr": prriarr,
}

# Spoken words: text, espeak-ng pitch. A dry robot voice over a slight echo.
VOICES = {"voiceGo": ("Go!", 40), "voiceEnergy": ("Energy", 45), "voiceShield": ("Shield", 45)}


def write_wav(path, sig):
    data = np.clip(np.round(sig * 32767.0), -32768, 32767).astype("<i2").tobytes()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def speak(text, pitch, path):
    tmp = tempfile.mkdtemp(prefix="drav-voice-")
    try:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", "en-us", "-s", "140", "-p", str(pitch), "-a", "180",
                        "-w", raw, text], check=True)
        # -R: repeatable, -D: no dither, so every run gives the same bytes
        subprocess.run(["sox", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer",
                        path, "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse",
                        "gain", "-6", "highpass", "150", "overdrive", "4", "10", "flanger", "0", "2", "0", "71", "0.5",
                        "pad", "0", "0.1", "echo", "0.8", "0.6", "45", "0.25", "norm", "-1"], check=True)
    finally:
        shutil.rmtree(tmp)


def generate(names=None):
    folder = os.path.join(common.DATA, "sounds")
    paths = []
    for name, fn in EFFECTS.items():
        path = os.path.join(folder, name + ".wav")
        write_wav(path, fn())
        paths.append(path)
    for name, (text, pitch) in VOICES.items():
        path = os.path.join(folder, name + ".wav")
        os.makedirs(folder, exist_ok=True)
        speak(text, pitch, path)
        paths.append(path)
    return paths
