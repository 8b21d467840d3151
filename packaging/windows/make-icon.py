#!/usr/bin/env python3
"""The program's icon, packaging/windows/glacialis.ico: a snowflake in white
on the PC's blue inside the screen's double frame in light cyan (the CGA
palette), at 16, 32 and 48 pixels in 32-bit colour and at 256 (Explorer's
large views, high DPI) as PNG, as Windows Vista and later read it; the 256
is the 64-pixel drawing with each pixel four, the PC's sharp look. Run it
again after a change: the file it writes is committed.

    make-icon.py OUT.ico
"""
import struct
import sys
import zlib

BLUE = (0xAA, 0x00, 0x00)  # B, G, R: CGA 1
CYAN = (0xFF, 0xFF, 0x55)  # CGA 11, light cyan
WHITE = (0xFF, 0xFF, 0xFF)  # CGA 15


def picture(size):
    """Rows top to bottom of (b, g, r)."""
    px = [[BLUE] * size for _ in range(size)]
    # The double frame: two rings, one pixel each, a pixel apart (16: one ring).
    rings = (0, 2) if size >= 32 else (0,)
    for r in rings:
        for i in range(r, size - r):
            px[r][i] = px[size - 1 - r][i] = px[i][r] = px[i][size - 1 - r] = CYAN
    # The flake: three lines through the middle and little branches.
    mid = size // 2
    arm = size // 2 - (5 if size >= 32 else 3)
    # The diagonals as long as the others look (from 48 pixels, where the
    # corners would otherwise reach the frame).
    slant = arm * 3 // 4 if size >= 48 else arm
    for d in range(-arm, arm + 1):
        px[mid][mid + d] = px[mid + d][mid] = WHITE
        if abs(d) <= slant:
            px[mid + d][mid + d] = px[mid + d][mid - d] = WHITE
    if size >= 32:
        for end in (arm - 3, -(arm - 3)):
            for b in range(1, 3):
                for x, y in ((mid + end, mid + b), (mid + end, mid - b), (mid + b, mid + end), (mid - b, mid + end)):
                    px[y][x] = WHITE
    return px


def bitmap(size):
    """The icon image: a BITMAPINFOHEADER of twice the height (colour, then
    the AND mask), bottom-up BGRA rows, then the mask, all opaque."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes(c for p in row for c in (*p, 0xFF)) for row in reversed(picture(size)))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + b"\0" * (mask_row * size)


def png(drawn, scale):
    """A PNG (RGBA, 8 bits, no filter) of picture(drawn), each pixel scale
    by scale."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    size = drawn * scale
    raw = b""
    for row in picture(drawn):
        line = b"\0" + b"".join(bytes((r, g, b, 0xFF)) * scale for b, g, r in row)
        raw += line * scale
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main() -> int:
    sizes = (16, 32, 48, 256)
    images = [bitmap(s) for s in sizes[:3]] + [png(64, 4)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        # A size of 256 is written 0 in the byte the directory has for it.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
