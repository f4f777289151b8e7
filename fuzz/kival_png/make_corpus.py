#!/usr/bin/env python3
# Writes the seed PNGs of fuzz_kival_png into corpus/ (python3 make_corpus.py).
import os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

def png(w, h, depth, colour, rows, interlace=0, extra=b""):
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, interlace))
            + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

seeds = {
    "rgba_2x2.png": png(2, 2, 8, 6, [bytes([255, 0, 0, 255, 0, 255, 0, 128]), bytes([0, 0, 255, 64, 9, 9, 9, 0])]),
    "palette_3x2.png": png(3, 2, 8, 3, [bytes([0, 1, 2]), bytes([2, 1, 0])],
                           extra=chunk(b"PLTE", bytes([255, 0, 0, 0, 128, 255, 10, 20, 30])) + chunk(b"tRNS", bytes([255, 0]))),
    "grey1_9x2.png": png(9, 2, 1, 0, [bytes([0xA5, 0x80]), bytes([0x5A, 0x00])]),
    "grey_alpha16_2x1.png": png(2, 1, 16, 4, [bytes([0x10, 0x7F, 0xFF, 0x00, 0x80, 0x80, 0x40, 0x40])]),
    # Adam7 passes of a 3 × 3 RGB picture (1, 1, 2, 1 + 1 and 3 pixels), a filter byte per row.
    "interlaced_rgb_3x3.png": png(3, 3, 8, 2, [bytes(range(1, 4)), bytes(range(4, 7)), bytes(range(7, 13)),
                                              bytes(range(13, 16)), bytes(range(16, 19)), bytes(range(19, 28))],
                                  interlace=1),
}
os.makedirs(os.path.join(here, "corpus"), exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, "corpus", name), "wb") as f:
        f.write(data)
