#!/usr/bin/env python3
"""Writes the demo game's generated assets (examples/demo/Assets/Res/).

sprites/player.png: a 16x16 RGBA sprite, a round yellow face with two eyes on
a transparent background. Run again after changing it and commit the result;
the output is byte-for-byte the same on every run.
"""
import os
import struct
import zlib

SIZE = 16
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "demo", "Assets", "Res")


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2
    if (x - cx) ** 2 + (y - cy) ** 2 > (SIZE / 2 - 0.5) ** 2:
        return (0, 0, 0, 0)
    if y == 5 and x in (5, 10):
        return (40, 30, 20, 255)
    if y == 11 and 5 <= x <= 10:
        return (160, 60, 40, 255)
    return (250, 210, 60, 255)


def png(width, height, rgba_at):
    rows = b"".join(
        b"\x00" + b"".join(bytes(rgba_at(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def main():
    out = os.path.join(ROOT, "sprites", "player.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, pixel))
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
