#!/usr/bin/env python3
"""Draws the program icon of Trayvik, a CD in its tray, as an icon file.

The drawing is made in units of a 32-pixel icon and rendered at every size
the window asks for, from the title bar's 16 pixels at 96 DPI to the picture
of the About panel at 200 % (96 pixels), each sampled four times finer and
averaged, so that no size is a blown-up or shrunken copy of another.
"""
import struct
import sys

DESIGN = 32
SIZES = [96, 72, 64, 48, 40, 32, 24, 20, 16]
SAMPLES = 4


def pixel(x, y):
    """The colour at a point of the 32-unit design, measured from the centre
    of its top-left pixel."""
    cx, cy = 15.5, 13.5
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if 23.5 <= y < 28.5 and 1.5 <= x < 29.5:    # the drive's tray, pixels 2 to 29 and 24 to 28
        return (120, 90, 90, 255)
    if d2 <= 3 ** 2:                             # the hole
        return (0, 0, 0, 0)
    if d2 <= 5 ** 2:                             # the hub
        return (200, 200, 200, 255)
    if d2 <= 12 ** 2:                            # the disc, shaded
        shade = int(200 + 40 * (x / DESIGN))
        return (shade, 220, 235, 255)
    return (0, 0, 0, 0)


def image(size):
    """The icon image of one size: header, colour rows bottom-up, mask."""
    unit = DESIGN / size
    rows = []
    for y in reversed(range(size)):              # bottom-up rows
        row = b""
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel((x + (sx + 0.5) / SAMPLES) * unit - 0.5,
                                       (y + (sy + 0.5) / SAMPLES) * unit - 0.5)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3] / (SAMPLES * SAMPLES)
            if total[3] == 0:
                row += struct.pack("BBBB", 0, 0, 0, 0)
            else:
                r, g, b = (int(round(c / total[3])) for c in total[:3])
                row += struct.pack("BBBB", b, g, r, int(round(alpha)))
        rows.append(row)
    colour = b"".join(rows)
    mask_stride = ((size + 31) // 32) * 4
    mask = b"\x00" * (mask_stride * size)        # all opaque; alpha decides
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def main(path):
    images = [(size, image(size)) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, data_of_size in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data_of_size), offset + len(data))
        data += data_of_size
    with open(path, "wb") as out:
        out.write(directory + entries + data)


if __name__ == "__main__":
    main(sys.argv[1])
