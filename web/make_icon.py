#!/usr/bin/env python3
"""Draws the app icon (a candle with its flame on the game's dark plum) as PNG files.
Usage: python3 web/make_icon.py web/icons   (writes icon-192.png and icon-512.png, and maskable-192.png
and maskable-512.png: the candle drawn smaller, inside the circle a launcher's mask always keeps)"""
import struct
import sys
import zlib

BG = (0x20, 0x14, 0x1C)
WAX = (0xF3, 0xD9, 0xB8)
FLAME = (0xF0, 0xA2, 0x4B)


def pixel(u, v):
    # u, v in 0..1 from the top left; the candle body, a wick gap, then a teardrop flame.
    if 0.38 <= u <= 0.62 and 0.45 <= v <= 0.85:
        return WAX
    dx, dy = (u - 0.5) / 0.09, (v - 0.32) / 0.13
    if dx * dx + dy * dy <= 1.0 or (v < 0.32 and abs(u - 0.5) <= 0.09 * (v - 0.16) / 0.16):
        return FLAME
    return BG


def png(size, scale=1.0):
    at = lambda t: 0.5 + (t - 0.5) / scale
    rows = b''.join(b'\0' + bytes(c for x in range(size) for c in pixel(at(x / size), at(y / size))) for y in range(size))
    chunk = lambda kind, data: struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    for size in (192, 512):
        with open(f'{sys.argv[1]}/icon-{size}.png', 'wb') as f:
            f.write(png(size))
        with open(f'{sys.argv[1]}/maskable-{size}.png', 'wb') as f:
            f.write(png(size, 0.75))
