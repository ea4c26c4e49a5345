#!/usr/bin/env python3
"""Writes asset files and bundle archives for the asset tests with Python's
own zipfile, zlib and wave modules, independently of the engine's writer.

Usage: make_bundle.py RECIPE.json, where RECIPE is
  {"out": PATH, "compression": "deflate" | "store",
   "index": {...} | false,   # written as index.json; default: built from the entries
   "entries": [{"name": ENTRY, KIND: VALUE}, ...]}
KIND is one of
  "text": str                  the UTF-8 text
  "json": value                the value as JSON text
  "png": {"width", "height", "rgba": [r, g, b, a, ...]}
  "wav": {"channels", "rate", "bits", "samples": [int, ...]}  (interleaved, raw PCM values)
  "random": size               that many random bytes (seeded)
  "file": path                 the bytes of a file
With "out" ending in ".png" or ".wav" and one entry, the entry is written as a plain file.
"""
import io
import json
import os
import random
import struct
import sys
import wave
import zipfile
import zlib


def png(recipe):
    w, h, rgba = recipe["width"], recipe["height"], recipe["rgba"]
    rows = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def wav(recipe):
    width = recipe["bits"] // 8
    out = io.BytesIO()
    with wave.open(out, "wb") as f:
        f.setnchannels(recipe["channels"])
        f.setsampwidth(width)
        f.setframerate(recipe["rate"])
        frames = b""
        for s in recipe["samples"]:
            frames += (s & 0xFF).to_bytes(1, "little") if width == 1 else s.to_bytes(width, "little", signed=True)
        f.writeframes(frames)
    return out.getvalue()


def content(entry):
    if "text" in entry:
        return entry["text"].encode("utf-8")
    if "json" in entry:
        return json.dumps(entry["json"]).encode("utf-8")
    if "png" in entry:
        return png(entry["png"])
    if "wav" in entry:
        return wav(entry["wav"])
    if "random" in entry:
        return random.Random(7).randbytes(entry["random"])
    if "file" in entry:
        with open(entry["file"], "rb") as f:
            return f.read()
    raise ValueError("entry without content: %r" % entry)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        recipe = json.load(f)
    entries = recipe["entries"]
    os.makedirs(os.path.dirname(recipe["out"]), exist_ok=True)
    if recipe["out"].endswith((".png", ".wav")) and len(entries) == 1:
        with open(recipe["out"], "wb") as f:
            f.write(content(entries[0]))
        return
    method = zipfile.ZIP_STORED if recipe.get("compression") == "store" else zipfile.ZIP_DEFLATED
    index = recipe.get("index", {"assets": [{"key": e["name"]} for e in entries]})
    with zipfile.ZipFile(recipe["out"], "w", method) as z:
        if index is not False:
            z.writestr("index.json", json.dumps(index))
        for e in entries:
            z.writestr(e["name"], content(e))


if __name__ == "__main__":
    main()
