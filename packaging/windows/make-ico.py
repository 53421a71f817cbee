#!/usr/bin/env python3
"""Writes a Windows icon file holding the given PNG images as they are.

    make-ico.py OUTPUT.ico IMAGE.png...

An .ico may hold PNG images directly (Windows Vista and later read them), so
the program's own drawings go in unchanged, smallest first; the output depends
on the images' bytes only.
"""
import struct
import sys


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"make-ico.py: {name}: not a PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make-ico.py: {name}: {width}x{height} is no icon size (1 to 256)")
    return width, height


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    images = []
    for name in sys.argv[2:]:
        with open(name, "rb") as file:
            data = file.read()
        images.append((png_size(data, name), data))
    images.sort(key=lambda image: image[0])
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, payload = b"", b""
    for (width, height), data in images:
        # 256 is written as 0; 32 bits per pixel, one plane.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        payload += data
        offset += len(data)
    with open(sys.argv[1], "wb") as file:
        file.write(header + entries + payload)


main()
