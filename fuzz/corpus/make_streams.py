#!/usr/bin/env python3
"""Writes the seeds of InflaterFuzzer: raw deflate streams of text, bytes and
runs at several levels and strategies, a stored one, and a few cut short."""
import os
import random
import zlib

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "InflaterFuzzer")


def deflate(data, level, strategy=zlib.Z_DEFAULT_STRATEGY):
    compressor = zlib.compressobj(level, zlib.DEFLATED, -15, 8, strategy)
    return compressor.compress(data) + compressor.flush()


def main():
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(5)
    text = b"".join(rng.choice([b"install ", b"the ", b"files\r\n", b"registry ", b"aaaaaaaa"]) for _ in range(600))
    noise = bytes(rng.randrange(256) for _ in range(700))
    seeds = {
        "empty": deflate(b"", 6),
        "text-best": deflate(text, 9),
        "text-fast": deflate(text, 1),
        "text-fixed": deflate(text, 6, zlib.Z_FIXED),
        "text-huffman": deflate(text, 6, zlib.Z_HUFFMAN_ONLY),
        "runs-rle": deflate(b"\0" * 3000 + b"ab" * 500, 6, zlib.Z_RLE),
        "noise-stored": deflate(noise, 0),
        "mixed": deflate(text + noise + text, 6),
    }
    seeds["text-cut"] = seeds["text-best"][: len(seeds["text-best"]) // 2]
    seeds["mixed-cut"] = seeds["mixed"][:-1]
    for name, stream in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(stream)


if __name__ == "__main__":
    main()
