#!/usr/bin/env python3
"""Packs a folder into a zip file reproducibly.

    make-zip.py FOLDER OUTPUT.zip

The zip holds FOLDER's name and everything below it, sorted by path, every
entry dated SOURCE_DATE_EPOCH (default: 1980-01-01, the earliest a zip holds),
files with permissions 644 (755 for .exe and .dll), folders 755; the same
files give the same bytes.
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    folder, output = sys.argv[1].rstrip("/"), sys.argv[2]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    date = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(folder)
    entries = []
    for parent, folders, files in os.walk(folder):
        relative = os.path.relpath(parent, folder)
        base = top if relative == "." else f"{top}/{relative}"
        entries.append((base + "/", None))
        entries += [(f"{base}/{name}", os.path.join(parent, name)) for name in files]
    entries.sort()
    with zipfile.ZipFile(output + ".part", "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date)
            info.create_system = 3  # permissions in the Unix way
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10  # a folder, also for Windows
                archive.writestr(info, b"")
                continue
            executable = name.lower().endswith((".exe", ".dll"))
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as file:
                archive.writestr(info, file.read(), compresslevel=9)
    os.replace(output + ".part", output)


main()
