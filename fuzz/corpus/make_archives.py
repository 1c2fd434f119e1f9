#!/usr/bin/env python3
"""Writes the seed archives of ArchiveFuzzer: whole entries of both methods,
damaged ones (a wrong CRC, data that ends early, a cut archive), and entries
with their sizes and offsets in the 64-bit fields."""
import io
import os
import struct
import zipfile
import zlib

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ArchiveFuzzer")


def archive(entries):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as zip:
        for name, content, method in entries:
            zip.writestr(zipfile.ZipInfo(name, (2002, 3, 4, 10, 20, 30)), content, compress_type=method)
    return data.getvalue()


def patched(entries, change):
    """An archive of one entry whose headers are changed by `change`, which
    gets (crc, compressed size, uncompressed size) and returns new ones."""
    data = bytearray(archive(entries))
    for signature, offset in ((b"PK\x03\x04", 14), (b"PK\x01\x02", 16)):
        at = data.find(signature)
        crc, compressed, uncompressed = struct.unpack_from("<III", data, at + offset)
        struct.pack_into("<III", data, at + offset, *change(crc, compressed, uncompressed))
    return bytes(data)


def zip64_archive(entries):
    """An archive whose every entry gives its sizes and offset in the 64-bit
    fields, as a writer that streams does, with the 64-bit end records."""
    date, time = (2002 - 1980) << 9 | 3 << 5 | 4, 10 << 11 | 20 << 5 | 30 // 2
    out, directory = bytearray(), bytearray()
    for name, content, method in entries:
        data = content
        if method == zipfile.ZIP_DEFLATED:
            deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
            data = deflate.compress(content) + deflate.flush()
        crc, offset, name = zlib.crc32(content), len(out), name.encode()
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, method, time, date, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                           len(name), 20) + name + struct.pack("<HHQQ", 1, 16, len(content), len(data)) + data
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, method, time, date, crc, 0xFFFFFFFF,
                                 0xFFFFFFFF, len(name), 28, 0, 0, 0, 0, 0xFFFFFFFF) + name
        directory += struct.pack("<HHQQQ", 1, 24, len(content), len(data), offset)
    start, count = len(out), len(entries)
    out += directory
    record = len(out)
    out += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, len(directory), start)
    out += struct.pack("<IIQI", 0x07064B50, 0, record, 1)
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(directory), start, 0)
    return bytes(out)


def write(name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


text = b"Read me first.\r\n" * 20
write("whole", archive([("readme.txt", text, zipfile.ZIP_DEFLATED), ("stored.txt", b"stored bytes", zipfile.ZIP_STORED),
                        ("empty.txt", b"", zipfile.ZIP_STORED), ("bin/tool.exe", b"T" * 3000, zipfile.ZIP_DEFLATED)]))
write("wrong-crc", patched([("a.txt", text, zipfile.ZIP_DEFLATED)], lambda c, s, u: (c ^ 0x5A5A5A5A, s, u)))
write("declared-longer-stored", patched([("a.txt", b"stored bytes", zipfile.ZIP_STORED)], lambda c, s, u: (c, s, u + 5)))
write("declared-longer-deflated", patched([("a.txt", text, zipfile.ZIP_DEFLATED)], lambda c, s, u: (c, s, u + 40)))
write("declared-shorter", patched([("a.txt", text, zipfile.ZIP_DEFLATED)], lambda c, s, u: (c, s, u - 10)))
write("cut-archive", archive([("a.txt", text, zipfile.ZIP_DEFLATED)])[:-30])
write("empty-archive", archive([]))
write("not-an-archive", b"PK\x03\x04 but nothing else")
write("zip64", zip64_archive([("readme.txt", text, zipfile.ZIP_DEFLATED), ("stored.txt", b"stored bytes", zipfile.ZIP_STORED),
                              ("empty.txt", b"", zipfile.ZIP_STORED)]))
