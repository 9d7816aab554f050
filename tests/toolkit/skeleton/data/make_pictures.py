#!/usr/bin/env python3
# Writes the pictures of the toolkit skeleton tests: tk.png, the 64x64 atlas page of
# tk.atlas (solid blocks: body green, hat yellow), and quad64x32.png, a 64 x 32
# picture in four solid quarters (top-left red, top-right blue, bottom-left yellow,
# bottom-right white) so a test can see where each part of it lands when stretched.
import os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))

def png(path, w, h, pixel):
    raw = b"".join(b"\x00" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) \
        + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(os.path.join(HERE, path), "wb").write(data)

def page(x, y):
    if x < 32 and y < 32: return (0, 255, 0, 255)          # body
    if 32 <= x < 48 and y < 8: return (255, 255, 0, 255)    # hat
    return (0, 0, 0, 0)

def quad(x, y):
    top, left = y < 16, x < 32
    if top: return (255, 0, 0, 255) if left else (0, 0, 255, 255)
    return (255, 255, 0, 255) if left else (255, 255, 255, 255)

png("tk.png", 64, 64, page)
png("quad64x32.png", 64, 32, quad)
