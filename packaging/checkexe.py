#!/usr/bin/python3
"""Reads orbel.exe as Windows does and checks what a school's PC needs of it:
a windowed program that needs no DLL but Windows' own, carries its icon in
every size that Windows shows (16, 24, 32 and 48 pixels and larger), its
version information in French and a manifest (no elevation, per-monitor DPI
awareness v2, Windows 10 and 11), and no build time.

usage: checkexe.py PATH/TO/orbel.exe VERSION DESCRIPTION
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

# DLLs of Windows itself, in System32 on every Windows 10 and 11 (the api-ms-win
# names are API sets, which Windows' loader maps onto its own DLLs).
WINDOWS_DLLS = {
    "advapi32.dll", "api-ms-win-core-synch-l1-2-0.dll", "api-ms-win-core-winrt-l1-1-0.dll",
    "api-ms-win-core-winrt-string-l1-1-0.dll", "authz.dll", "comdlg32.dll", "d3d9.dll",
    "d3d11.dll", "dwmapi.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "shcore.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "ws2_32.dll", "wtsapi32.dll",
}
# The sizes Windows shows a program's icon at: 16, 24, 32 and 48 pixels in
# title bars, the taskbar and Explorer's lists, as the display's scale goes
# up, and the larger ones in Explorer's large views.
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
FRENCH_UNICODE = "040c04b0"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def resources(pe, kind):
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            for name in entry.directory.entries:
                for language in name.directory.entries:
                    yield name.id, pe.get_data(language.data.struct.OffsetToData,
                                               language.data.struct.Size)


def icon_sizes(pe, group):
    """The sizes in the icon group that Windows shows for the file (the first),
    each checked against the picture it names: a PNG or a bitmap, whose
    header gives its own size."""
    pictures = {name: data for name, data in resources(pe, pefile.RESOURCE_TYPE["RT_ICON"])}
    count = struct.unpack_from("<H", group, 4)[0]
    sizes = []
    for i in range(count):
        width, height, _, _, _, _, _, name = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        width, height = width or 256, height or 256
        picture = pictures.get(name, b"")
        if picture.startswith(b"\x89PNG\r\n\x1a\n"):
            own = struct.unpack_from(">II", picture, 16)
        elif len(picture) >= 40 and struct.unpack_from("<I", picture)[0] == 40:
            own_width, own_height = struct.unpack_from("<ii", picture, 4)
            own = (own_width, own_height // 2)
        else:
            check(False, "icon picture %d is neither a PNG nor a bitmap" % name)
            continue
        check(own == (width, height), "icon picture %d is %d x %d, but its icon group says %d x %d"
              % (name, own[0], own[1], width, height))
        check(width == height, "icon picture %d is not square" % name)
        sizes.append(width)
    return sorted(sizes)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    path, version, description = sys.argv[1:]
    pe = pefile.PE(path)

    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "not a windowed program: subsystem %d" % pe.OPTIONAL_HEADER.Subsystem)
    check(pe.FILE_HEADER.TimeDateStamp == 0,
          "the header holds a build time: %#x" % pe.FILE_HEADER.TimeDateStamp)

    imported = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    others = [dll for dll in imported if dll not in WINDOWS_DLLS]
    check(not others, "needs DLLs that Windows does not have: %s" % ", ".join(others))

    groups = list(resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]))
    check(groups, "no icon for the program file")
    sizes = icon_sizes(pe, groups[0][1]) if groups else []
    missing = [side for side in ICON_SIZES if side not in sizes]
    check(not missing, "the icon has no picture of %s pixels (it has %s)"
          % (", ".join(map(str, missing)), ", ".join(map(str, sizes))))

    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                if table.LangID.decode().lower() == FRENCH_UNICODE:
                    strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    expected = {
        "ProductName": "ORBEL",
        "FileDescription": description,
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": "orbel.exe",
    }
    for key, value in expected.items():
        check(strings.get(key) == value,
              "version information %s is %r, not %r" % (key, strings.get(key), value))
    check("GNU GPL version 3 or later" in strings.get("LegalCopyright", ""),
          "the licence is not in the version information: %r" % strings.get("LegalCopyright"))
    numbers = [int(n) for n in version.split(".")] + [0]
    fixed = getattr(pe, "VS_FIXEDFILEINFO", [None])[0]
    check(fixed is not None and (fixed.FileVersionMS, fixed.FileVersionLS)
          == (numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]),
          "the file version number is not %s" % version)

    manifests = [data for name, data in resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"]) if name == 1]
    check(len(manifests) == 1, "%d program manifests instead of one" % len(manifests))
    if manifests:
        root = ElementTree.fromstring(manifests[0])
        levels = [e.get("level") for e in root.iter("{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")]
        check(levels == ["asInvoker"], "execution level %s, not asInvoker" % levels)
        awareness = [e.text for e in root.iter("{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")]
        check(awareness == ["PerMonitorV2"], "DPI awareness %s, not PerMonitorV2" % awareness)
        systems = [e.get("Id").lower() for e in root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")]
        check(WINDOWS_10 in systems, "Windows 10 and 11 are not declared: %s" % systems)

    for failure in failures:
        print("error: orbel.exe: " + failure, file=sys.stderr)
    if not failures:
        print("orbel.exe: a windowed program importing only %s; icon at %s pixels, version information, manifest"
              % (", ".join(imported), ", ".join(map(str, sizes))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
