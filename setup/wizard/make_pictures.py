#!/usr/bin/env python3
"""Placeholder pictures; replaced by the drawn ones."""
import struct
import sys
import os


def bitmap(width, height):
    palette = b"".join(struct.pack("BBBB", i * 16, i * 16, 255, 0) for i in range(16))
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b"\x11" * stride * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def icon(size):
    colour = b"\x80\x40\x20\xff" * size * size
    mask = b"\x00" * (size * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


if __name__ == "__main__":
    out = sys.argv[1]
    open(os.path.join(out, "SidePicture.bmp"), "wb").write(bitmap(120, 260))
    open(os.path.join(out, "Setup.ico"), "wb").write(icon(32))
