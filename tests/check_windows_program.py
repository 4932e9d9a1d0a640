#!/usr/bin/env python3
"""Reads a Windows program back as Windows does: the version resource it shows
in the file's properties (maker, product, version, description, icon),
checked against the project's version, maker and copyright line. With
--hardened, also what the loader reads: the security flags Microsoft's
linker sets on every program, and that the program imports only DLLs that
come with Windows.

Usage: check_windows_program.py [--hardened] VERSION MAKER "YEAR HOLDER" PROGRAM.exe
"""

import sys

import pefile


# The DLLs every Windows has: the program is linked statically otherwise.
WINDOWS_DLLS = {"kernel32.dll", "msvcrt.dll", "advapi32.dll"}

# Address randomisation (64-bit), no code run from data pages, and no
# compatibility shims for terminal servers.
SECURITY_FLAGS = ("DYNAMIC_BASE", "HIGH_ENTROPY_VA", "NX_COMPAT", "TERMINAL_SERVER_AWARE")


def loader_failures(pe):
    failures = [
        f"DllCharacteristics lacks {flag}"
        for flag in SECURITY_FLAGS
        if not pe.OPTIONAL_HEADER.DllCharacteristics
        & pefile.DLL_CHARACTERISTICS[f"IMAGE_DLLCHARACTERISTICS_{flag}"]
    ]
    imports = {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}
    failures += [f"imports {dll}, which Windows does not ship" for dll in sorted(imports - WINDOWS_DLLS)]
    return failures


def main():
    args = sys.argv[1:]
    hardened = "--hardened" in args
    version, maker, copyright, program = [a for a in args if a != "--hardened"]
    pe = pefile.PE(program)
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    expected = {
        "CompanyName": maker,
        "ProductName": "RUXO",
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": "ruxo.exe",
        "LegalCopyright": f"Copyright (c) {copyright}",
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

    if hardened:
        failures += loader_failures(pe)

    if failures:
        sys.exit("FAIL: " + "; ".join(failures) + f"\nall strings: {strings}")
    print(f"PASS: {strings}")


if __name__ == "__main__":
    main()
