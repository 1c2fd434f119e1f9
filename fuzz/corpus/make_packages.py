#!/usr/bin/env python3
"""Writes the seeds of PackageOverlayFuzzer: programs of both kinds alone, with
a package, signed, cut short and changed, and lists of parts to pack."""
import lzma
import os
import struct
import zlib

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PackageOverlayFuzzer")


def program(wide=True, sections=(b"code",)):
    """A small PE32+ or PE32 image, laid out as tests/helpers/TestProgram
    lays it out."""
    optional_size = 240 if wide else 224
    table = 0x40 + 24 + optional_size
    headers = -(-(table + 40 * len(sections)) // 0x200) * 0x200
    data = bytearray(headers)
    data[0:2] = b"MZ"
    struct.pack_into("<I", data, 0x3C, 0x40)
    struct.pack_into("<4sHHIIIHH", data, 0x40, b"PE\0\0", 0x8664 if wide else 0x14C, len(sections), 0, 0, 0,
                     optional_size, 0x22 if wide else 0x102)
    optional = 0x40 + 24
    struct.pack_into("<H", data, optional, 0x20B if wide else 0x10B)
    struct.pack_into("<II", data, optional + 32, 0x1000, 0x200)
    struct.pack_into("<II", data, optional + 56, 0x1000 * (1 + len(sections)), headers)
    struct.pack_into("<I", data, optional + (108 if wide else 92), 16)
    for i, section in enumerate(sections):
        raw = -(-len(section) // 0x200) * 0x200
        struct.pack_into("<8sIIII", data, table + 40 * i, b".sect%d" % i, len(section), 0x1000 * (1 + i), raw,
                         len(data))
        data += section + bytes(raw - len(section))
    return bytes(data)


def branches_to_absolute(data):
    """x86 calls and jumps made absolute, as base/archive/BranchFilter does."""
    data, span, i = bytearray(data), 1 << 24, 0
    while i + 5 <= len(data):
        if data[i] not in (0xE8, 0xE9):
            i += 1
            continue
        place = i % span
        value = struct.unpack_from("<i", data, i + 1)[0]
        if -place <= value < span:
            converted = value + place if value < span - place else value - span
            struct.pack_into("<I", data, i + 1, converted & 0xFFFFFFFF)
        i += 5
    return bytes(data)


def packaged(image, parts):
    """parts: (name, bytes, solid) in the table's order."""
    solid = b"".join(content for _, content, in_block in parts if in_block)
    block = b""
    if solid:
        coder = lzma.LZMACompressor(format=lzma.FORMAT_RAW,
                                    filters=[{"id": lzma.FILTER_LZMA1, "lc": 3, "lp": 0, "pb": 2}])
        block = bytes([3 + 45 * 2]) + coder.compress(branches_to_absolute(solid)) + coder.flush()
    out = bytearray(image) + block
    table = bytearray(struct.pack("<QIQ", len(block), zlib.crc32(block), len(solid)))
    for name, content, in_block in parts:
        if not in_block:
            out += content
        table += struct.pack("<H", len(name)) + name + struct.pack("<QIB", len(content), zlib.crc32(content),
                                                                  1 if in_block else 0)
    offset = len(out)
    out += table
    out += bytes(-(len(out) + 32) % 8)
    trailer = b"SetupPk2" + struct.pack("<QIII", offset, len(table), len(parts), zlib.crc32(table))
    return bytes(out + trailer + struct.pack("<I", zlib.crc32(trailer)))


def signed(image, wide=True):
    data = bytearray(image + bytes(-len(image) % 8))
    entry = 0x40 + 24 + (112 if wide else 96) + 8 * 4
    certificate = b"\x30\x82" + bytes(30)
    struct.pack_into("<II", data, entry, len(data), len(certificate))
    return bytes(data + certificate)


parts = [(b"setup.exe", b"MZ\xE8\x10\0\0\0" * 20, True), (b"Setup.ini", b"[GENERAL_INFO]\r\nProductName=Demo\r\n", True),
         (b"English.dat", b"[STRINGS]\r\n1=Demo\r\n", False), (b"pictures/side.bmp", b"BM" + bytes(60), True),
         (b"setup.zip", b"PK\x05\x06" + bytes(18), False)]
package = packaged(program(), parts)
changed = bytearray(package)
changed[len(program()) + 3] ^= 1
seeds = {
    "program": program(),
    "program-32": program(False, (b"code", b"data" * 100)),
    "package": package,
    "package-32": packaged(program(False), parts),
    "package-signed": signed(package),
    "package-cut": package[:-1],
    "package-changed": bytes(changed),
    "package-empty": packaged(program(), []),
    "parts-list": b"Setup.ini\0[GENERAL_INFO]\0English.dat\0text\0pictures/a.bmp\0BM\0",
    "parts-clash": b"a\0x\0A/b\0y\0",
}
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(data)
