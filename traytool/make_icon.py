#!/usr/bin/env python3
"""Draws the program icon of Trayvik, a CD in its tray, as an icon file.

The drawing is made in units of a 32-pixel icon and rendered at every size
the window's icons take at 100 to 200 %, the title bar's 16 to 32 pixels
and the task bar's 32 to 64, each sampled four times finer and averaged, so
that no size is a blown-up or shrunken copy of another. The About panel
draws its larger picture itself, from the same design (TrayIconImage.cpp,
which gives the same bytes for every size).

    make_icon.py ICON_FILE [SIZE...]
"""
import struct
import sys

SIZES = [64, 48, 40, 32, 24, 20, 16]
SAMPLES = 4


def pixel(u, v, size):
    """The colour at a point of the 32-unit design, given in units of
    1/(2 * size) from the centre of its top-left pixel, where every sample
    falls on a whole number; the design's lengths are doubled, which makes
    its half units whole."""
    def doubled(twice_units):
        return twice_units * size

    # The drive's tray, 1.5 to 29.5 across and 23.5 to 28.5 down: pixels 2 to
    # 29 and 24 to 28 of the 32-pixel icon.
    if doubled(47) <= v < doubled(57) and doubled(3) <= u < doubled(59):
        return (120, 90, 90, 255)
    d2 = (u - doubled(31)) ** 2 + (v - doubled(27)) ** 2  # from the centre, 15.5 and 13.5
    if d2 <= doubled(2 * 3) ** 2:                # the hole
        return (0, 0, 0, 0)
    if d2 <= doubled(2 * 5) ** 2:                # the hub
        return (200, 200, 200, 255)
    if d2 <= doubled(2 * 12) ** 2:               # the disc, lighter to the right: 200 + 40 * x / 32
        return (200 + 5 * u // (8 * size), 220, 235, 255)
    return (0, 0, 0, 0)


def sample_position(pixel_index, sample, size):
    """(pixel + (sample + 1/2) / SAMPLES) * 32 / size - 1/2 design units, in
    the units of pixel()."""
    return 32 // SAMPLES * (2 * SAMPLES * pixel_index + 2 * sample + 1) - size


def image(size):
    """The icon image of one size: header, colour rows bottom-up, mask."""
    rows = []
    for y in reversed(range(size)):              # bottom-up rows
        row = b""
        for x in range(size):
            total = [0, 0, 0]
            opaque = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel(sample_position(x, sx, size), sample_position(y, sy, size), size)
                    if a:
                        total[0] += r
                        total[1] += g
                        total[2] += b
                        opaque += 1
            if opaque == 0:
                row += struct.pack("BBBB", 0, 0, 0, 0)
            else:
                # round() takes halves to the even neighbour, as
                # TrayIconImage.cpp does; a half is exact in a float.
                r, g, b = (round(c / opaque) for c in total)
                row += struct.pack("BBBB", b, g, r, round(255 * opaque / (SAMPLES * SAMPLES)))
        rows.append(row)
    colour = b"".join(rows)
    mask_stride = ((size + 31) // 32) * 4
    mask = b"\x00" * (mask_stride * size)        # all opaque; alpha decides
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def main(path, sizes):
    images = [(size, image(size)) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, data_of_size in images:
        # An entry's byte holds sizes to 255; 0 stands for larger ones, whose
        # image header has their size.
        side = size if size < 256 else 0
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data_of_size), offset + len(data))
        data += data_of_size
    with open(path, "wb") as out:
        out.write(directory + entries + data)


if __name__ == "__main__":
    main(sys.argv[1], [int(size) for size in sys.argv[2:]] or SIZES)
