#!/usr/bin/env python3
"""Draws the program icon of Trayvik, a CD in its tray, as a 32x32 icon file."""
import struct
import sys

SIZE = 32


def pixel(x, y):
    cx, cy = 15.5, 13.5
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if 24 <= y <= 28 and 2 <= x <= 29:          # the drive's tray
        return (120, 90, 90, 255)
    if d2 <= 3 ** 2:                             # the hole
        return (0, 0, 0, 0)
    if d2 <= 5 ** 2:                             # the hub
        return (200, 200, 200, 255)
    if d2 <= 12 ** 2:                            # the disc, shaded
        shade = int(200 + 40 * (x / SIZE))
        return (shade, 220, 235, 255)
    return (0, 0, 0, 0)


def main(path):
    rows = []
    for y in reversed(range(SIZE)):              # bottom-up rows
        rows.append(b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(SIZE)))
    colour = b"".join(rows)
    mask = b"\x00" * (SIZE * 4)                  # 32 bits a row, all opaque; alpha decides
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    with open(path, "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main(sys.argv[1])
