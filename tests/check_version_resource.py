#!/usr/bin/env python3
"""Reads the version resource of a Windows program back, as Windows shows it
in the file's properties, and checks it against the project's version.

Usage: check_version_resource.py PROGRAM.exe VERSION
"""

import sys

import pefile


def main():
    program, version = sys.argv[1:3]
    pe = pefile.PE(program)
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    expected = {
        "CompanyName": "Quiro Morvest Programs",
        "ProductName": "ruxo",
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": "ruxo.exe",
        "LegalCopyright": "Copyright (c) 2026 Quiro Morvest Programs",
    }
    failures = [
        f"{key} is {strings.get(key)!r}, expected {value!r}"
        for key, value in expected.items()
        if strings.get(key) != value
    ]
    if not strings.get("FileDescription"):
        failures.append("no FileDescription")

    # The numeric version, which Windows compares, says the same.
    parts = [int(p) for p in version.split(".")] + [0, 0, 0]
    fixed = pe.VS_FIXEDFILEINFO[0]
    numeric = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    if numeric != tuple(parts[:4]):
        failures.append(f"numeric FileVersion {numeric}, expected {tuple(parts[:4])}")

    icons = [
        entry for entry in getattr(pe, "DIRECTORY_ENTRY_RESOURCE").entries
        if entry.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
    ]
    if not icons:
        failures.append("no icon")

    if failures:
        sys.exit("FAIL: " + "; ".join(failures) + f"\nall strings: {strings}")
    print(f"PASS: {strings}")


if __name__ == "__main__":
    main()
