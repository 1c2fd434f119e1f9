#!/usr/bin/env python3
"""Writes the seed archives of ArchiveFuzzer: whole entries of both methods,
and damaged ones (a wrong CRC, data that ends early, a cut archive)."""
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
