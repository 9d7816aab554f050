#!/usr/bin/env python3
# Writes chain.png, the 64x64 atlas page of the test skeleton (see chain.atlas):
# solid colour blocks so a render test can tell the parts apart by pixel colour.
import struct, zlib

W = H = 64
px = [[(0, 0, 0, 0)] * W for _ in range(H)]

def fill(x0, y0, w, h, rgba):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            px[y][x] = rgba

fill(0, 0, 16, 32, (255, 0, 0, 255))      # torso, 16x32
fill(16, 0, 16, 16, (0, 255, 0, 255))     # upper, 16x16
# lower: upright 8x16, top half blue, bottom half yellow; stored turned 90 degrees
# clockwise at (32, 0) as 16 across x 8 down: upright bottom -> left, top -> right.
fill(32, 0, 8, 8, (255, 255, 0, 255))
fill(40, 0, 8, 8, (0, 0, 255, 255))
fill(16, 32, 8, 8, (0, 0, 0, 255))        # eye
fill(24, 32, 8, 8, (128, 128, 128, 255))  # eyeClosed
fill(32, 32, 8, 8, (255, 0, 255, 255))    # eyeSpotty

raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)
def chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
open(__file__.rsplit("/", 1)[0] + "/chain.png" if "/" in __file__ else "chain.png", "wb").write(png)
