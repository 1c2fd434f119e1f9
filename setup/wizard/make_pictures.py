#!/usr/bin/env python3
"""Draws the pictures of the setup program into the folder given as argument.

SidePicture.bmp: the shapes of the picture beside the wizard pages, a software
box and a disc with sparkles above them, 120 x 260 pixels in 16 colours over a
key colour that means "nothing here": the program draws the blue sky behind
them at run time, smooth, because a dithered sky does not compress.
SidePicture150.bmp and SidePicture200.bmp: the same shapes at 180 x 390 and
240 x 520, for screens of 144 and 192 DPI, drawn at their size rather than
enlarged, so that their edges stay sharp. All three are run-length encoded
(BI_RLE4), which leaves the empty sky nearly free.
Setup.ico: the program icon, the same box and disc, at the sizes Windows asks
for at 96 to 192 DPI: 16, 20, 24, 32, 40, 48 and 64 pixels. Those up to 32
pixels are bitmaps, which every Windows reads; the larger ones, which only
Windows from Vista on asks for, are PNG images, a fifth of their size.
"""
import math
import os
import struct
import sys
import zlib

SIDE_WIDTH = 120
SIDE_HEIGHT = 260
# The side picture's drawings: the scale of each, and its file.
SIDE_SCALES = [(1, "SidePicture.bmp"), (1.5, "SidePicture150.bmp"), (2, "SidePicture200.bmp")]
ICON_SIZES = [64, 48, 40, 32, 24, 20, 16]
# The smallest icon stored as PNG.
ICON_PNG_FROM = 40

# The blues of the sky, darkest to lightest, bottom to top; the program draws
# the same blues (setup/logic/SideSky.cpp), so keep the two in step.
BLUES = [(0, 0, 72), (0, 16, 104), (8, 32, 136), (16, 56, 168), (32, 84, 196), (56, 116, 220), (96, 156, 240)]
# The colours of the shapes. Index 0 is the key: its colour is never shown,
# the sky is; magenta only makes a mistake obvious.
KEY, SHADOW, HOLE, BLACK, WHITE, SILVER, DARK_RED = 0, 1, 2, 3, 4, 5, 6
BOX_FRONT, BOX_SIDE, BOX_TOP, LABEL, SHEEN = 7, 8, 9, 10, 11
PALETTE = [
    (255, 0, 255),
    BLUES[0],
    BLUES[1],
    (0, 0, 0),
    (255, 255, 255),
    (200, 200, 208),
    (112, 12, 20),
    (232, 168, 24),
    (160, 100, 8),
    (252, 216, 104),
    (192, 24, 32),
    (168, 220, 255),
]


def inside_polygon(x, y, points):
    """Even-odd rule, for a point given in the same units as the corners."""
    result = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


class Drawing:
    """A list of shapes painted back to front; asked for the colour at a point."""

    def __init__(self):
        self.shapes = []

    def polygon(self, points, colour):
        self.shapes.append((lambda x, y, p=points: inside_polygon(x, y, p), colour))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shapes.append((lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, colour))

    def ring(self, cx, cy, inner, outer, colour):
        self.shapes.append((lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2, colour))

    def sector(self, cx, cy, radius, start, end, colour):
        """A slice of a disc between two angles in degrees, clockwise from three o'clock."""

        def hit(x, y):
            if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
                return False
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return start <= angle <= end

        self.shapes.append((hit, colour))

    def colour_at(self, x, y, background):
        colour = background
        for hit, shape_colour in self.shapes:
            if hit(x, y):
                colour = shape_colour
        return colour


def box_and_disc(drawing, colours, left, top, width, height, depth, disc_radius, line, detail):
    """A software box seen from the front left, and a disc leaning against it.

    All measures are in the drawing's units; colours maps the part names to
    whatever the drawing paints with (palette indices or RGBA)."""
    right, bottom = left + width, top + height
    dx, dy = depth, -depth * 0.6
    outline = colours["outline"]
    # Each face is painted in the outline colour first and again a line width
    # smaller, which leaves a clean dark edge around it.
    faces = [
        ([(left, top), (left + dx, top + dy), (right + dx, top + dy), (right, top)], "top"),
        ([(right, top), (right + dx, top + dy), (right + dx, bottom + dy), (right, bottom)], "side"),
        ([(left, top), (right, top), (right, bottom), (left, bottom)], "front"),
    ]
    for points, name in faces:
        drawing.polygon(points, outline)
        drawing.polygon(shrink(points, line), colours[name])
    # A band across the front with a title bar, as on a boxed program.
    band_top = top + height * 0.16
    band_bottom = band_top + height * 0.16
    drawing.polygon([(left + line, band_top), (right - line, band_top), (right - line, band_bottom),
                     (left + line, band_bottom)], colours["label"])
    # The band goes on round the corner onto the side, rising with its top edge.
    near, far = dy * line / dx, dy * (1 - line / dx)
    drawing.polygon([(right + line, band_top + near), (right + dx - line, band_top + far),
                     (right + dx - line, band_bottom + far), (right + line, band_bottom + near)],
                    colours["label_side"])
    if detail:
        title = band_top + height * 0.06
        rectangle(drawing, left + width * 0.15, title, right - width * 0.15, title + height * 0.04,
                  colours["highlight"])
        # Lines of small print under the band.
        for row, length in enumerate([0.7, 0.55, 0.62]):
            y = band_bottom + height * (0.07 + row * 0.05)
            rectangle(drawing, left + width * 0.2, y, left + width * (0.2 + length), y + line, colours["print"])

    # The disc, leaning against the lower left of the front.
    cx, cy = left + width * 0.3, bottom - disc_radius * 0.55
    drawing.ellipse(cx, cy, disc_radius, disc_radius, outline)
    drawing.ellipse(cx, cy, disc_radius - line, disc_radius - line, colours["disc"])
    # Light caught on the surface: two opposite slices.
    drawing.sector(cx, cy, disc_radius - 1.5 * line, 200, 245, colours["sheen"])
    drawing.sector(cx, cy, disc_radius - 1.5 * line, 20, 65, colours["sheen"])
    if detail:
        drawing.sector(cx, cy, disc_radius - 1.5 * line, 215, 230, colours["highlight"])
    hub = disc_radius * 0.3
    drawing.ellipse(cx, cy, hub, hub, colours["hub"])
    hole = disc_radius * 0.12
    drawing.ellipse(cx, cy, hole + line * 0.8, hole + line * 0.8, outline)
    drawing.ellipse(cx, cy, hole, hole, colours["hole"])


def rectangle(drawing, left, top, right, bottom, colour):
    drawing.polygon([(left, top), (right, top), (right, bottom), (left, bottom)], colour)


def shrink(points, amount):
    """Moves each corner of a convex polygon towards its centre by about amount."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    result = []
    for x, y in points:
        length = math.hypot(x - cx, y - cy)
        result.append((x - (x - cx) / length * amount * 1.4, y - (y - cy) / length * amount * 1.4))
    return result


def side_picture(scale=1):
    """The palette indices of the side picture's shapes, row by row from the
    top, at a scale of its 120 x 260 design; KEY where the sky shows."""
    drawing = Drawing()
    # The floor shadow under box and disc, in the darkest blue.
    drawing.ellipse(62, 222, 50, 9, SHADOW)
    box_and_disc(
        drawing,
        {
            "outline": BLACK,
            "top": BOX_TOP,
            "side": BOX_SIDE,
            "front": BOX_FRONT,
            "label": LABEL,
            "label_side": DARK_RED,
            "print": BOX_SIDE,
            "highlight": WHITE,
            "disc": SILVER,
            "sheen": SHEEN,
            "hub": WHITE,
            "hole": HOLE,
        },
        left=30, top=112, width=52, height=104, depth=24, disc_radius=24, line=1.0, detail=True)
    # A few sparkles in the sky above the box: small crosses of whole pixels.
    for sx, sy, size in [(22, 30, 3), (94, 20, 2), (72, 58, 3), (36, 82, 2), (102, 86, 2)]:
        rectangle(drawing, sx - size, sy, sx + size + 1, sy + 1, WHITE)
        rectangle(drawing, sx, sy - size, sx + 1, sy + size + 1, WHITE)

    width, height = int(SIDE_WIDTH * scale), int(SIDE_HEIGHT * scale)
    return [[drawing.colour_at((x + 0.5) / scale, (y + 0.5) / scale, KEY) for x in range(width)]
            for y in range(height)]


def rle4_row(row):
    """The shortest BI_RLE4 codes for one row, without its end of line.

    Everything after the last shape pixel is left to the end of line, which
    the reader fills with the key. The rest is split, by dynamic programming,
    into encoded runs (two alternating colours, 2 bytes for up to 255 pixels)
    and absolute runs (2 bytes plus the pixels, padded to whole words)."""
    end = len(row)
    while end and row[end - 1] == KEY:
        end -= 1
    best = [0] * (end + 1)  # bytes to encode row[i:end]
    choice = [None] * (end + 1)
    for i in range(end - 1, -1, -1):
        # The longest encoded run from i: pixels alternate between two colours.
        longest = 1
        while i + longest < end and longest < 255 and row[i + longest] == row[i + (longest % 2)]:
            longest += 1
        best[i], choice[i] = min((2 + best[i + n], ("run", n)) for n in range(1, longest + 1))
        for n in range(3, min(255, end - i) + 1):
            cost = 2 + (n + 3) // 4 * 2 + best[i + n]
            if cost < best[i]:
                best[i], choice[i] = cost, ("absolute", n)
    codes = bytearray()
    i = 0
    while i < end:
        kind, n = choice[i]
        pixels = row[i:i + n] + [0]
        packed = bytes((pixels[k] << 4) | (pixels[k + 1] if k + 1 < n else 0) for k in range(0, n, 2))
        if kind == "run":
            codes += bytes([n, packed[0] if n > 1 else row[i] << 4 | row[i]])
        else:
            codes += bytes([0, n]) + packed + b"\0" * (len(packed) % 2)
        i += n
    return bytes(codes)


def rle4_data(rows):
    """The rows bottom-up as BI_RLE4: each row ends with an end of line, a
    stretch of empty rows is jumped with a delta, and the empty rows at the
    top are left to the end of the bitmap; the reader fills all that it
    skips with the key."""
    data = bytearray()
    empty = 0
    for row in reversed(rows):
        codes = rle4_row(row)
        if not codes:
            empty += 1
            continue
        while empty >= 2:
            step = min(empty, 255)
            data += bytes([0, 2, 0, step])
            empty -= step
        data += b"\0\0" * empty
        empty = 0
        data += codes + b"\0\0"
    return bytes(data) + b"\0\1"


def bmp_file(rows):
    height, width = len(rows), len(rows[0])
    data = rle4_data(rows)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 2, len(data), 2835, 2835, len(PALETTE),
                       len(PALETTE))
    offset = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + info + palette + data


ICON_COLOURS = {
    "outline": (40, 24, 8, 255),
    "top": (252, 216, 104, 255),
    "side": (176, 110, 12, 255),
    "front": (236, 172, 28, 255),
    "label": (196, 28, 36, 255),
    "label_side": (120, 16, 20, 255),
    "print": (176, 110, 12, 255),
    "highlight": (255, 255, 255, 255),
    "disc": (208, 212, 224, 255),
    "sheen": (150, 210, 255, 255),
    "hub": (250, 250, 250, 255),
    "hole": (0, 0, 0, 0),
}


def icon_image(size):
    """RGBA rows of the icon, top row first, drawn four times finer and averaged.

    The 32-pixel design serves 32 pixels and more, the 16-pixel one the sizes
    below, each scaled to the size; the outline stays one pixel wide, as the
    designs have it, so that larger icons are not only blown up."""
    scale = 4
    drawing = Drawing()
    if size >= 32:
        k = size / 32
        box_and_disc(drawing, ICON_COLOURS, left=9 * k, top=8 * k, width=13 * k, height=22 * k, depth=8 * k,
                     disc_radius=9 * k, line=1.0, detail=True)
    else:
        # Fewer, bolder shapes: details of a pixel or less only blur at this size.
        k = size / 16
        box_and_disc(drawing, ICON_COLOURS, left=4.5 * k, top=4 * k, width=7.5 * k, height=11.5 * k, depth=3.5 * k,
                     disc_radius=4.5 * k, line=0.6 * k, detail=False)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(scale):
                for sx in range(scale):
                    r, g, b, a = drawing.colour_at(x + (sx + 0.5) / scale, y + (sy + 0.5) / scale, (0, 0, 0, 0))
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3] / (scale * scale)
            if total[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(c / total[3])) for c in total[:3]) + (int(round(alpha)),))
        rows.append(row)
    return rows


def png_image(rows):
    """An 8-bit RGBA PNG of the rows, top row first."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *pixel) for pixel in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def icon_file(sizes):
    images = []
    for size in sizes:
        rows = icon_image(size)
        if size >= ICON_PNG_FROM:
            images.append((size, png_image(rows)))
            continue
        colour = b"".join(b"".join(struct.pack("BBBB", b, g, r, a) for r, g, b, a in row) for row in reversed(rows))
        # The mask still counts for programs that ignore the alpha channel.
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a < 128:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
        images.append((size, header + colour + bytes(mask)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return directory + entries + data


def main(folder):
    for scale, name in SIDE_SCALES:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bmp_file(side_picture(scale)))
    with open(os.path.join(folder, "Setup.ico"), "wb") as out:
        out.write(icon_file(ICON_SIZES))


if __name__ == "__main__":
    main(sys.argv[1])
