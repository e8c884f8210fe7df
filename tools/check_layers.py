#!/usr/bin/env python3
"""Checks the include lines of every library against the libraries it links.

The manifest (written by CMake) has one line per library: name, folder under src/, kind
(gui, wxbase or core) and the comma-separated libraries it reaches through its links. A library may include its own headers and those of the libraries it reaches;
a core library includes no wxWidgets header, a wxBase-only library only wxBase headers.
"""
import os
import re
import sys

WXBASE_HEADERS = {"wx/fileconf.h", "wx/log.h", "wx/wfstream.h", "wx/mstream.h", "wx/string.h", "wx/filename.h",
                  "wx/stream.h", "wx/file.h", "wx/config.h", "wx/confbase.h", "wx/utils.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def main(manifest, src):
    libraries = {}
    for line in open(manifest):
        parts = line.rstrip("\n").split(" ")
        if len(parts) < 4:
            continue
        name, folder, flags, closure = parts[0], parts[1], parts[2], parts[3]
        libraries[name] = (folder, flags, set(filter(None, closure.split(","))))
    owner_of_folder = {folder: name for name, (folder, _, _) in libraries.items()}

    def owner(header):
        folder = os.path.dirname(header)
        return owner_of_folder.get(folder)

    failures = []
    for name, (folder, flags, closure) in sorted(libraries.items()):
        gui = flags == "gui"
        wxbase = flags == "wxbase"
        root = os.path.join(src, folder)
        for entry in sorted(os.listdir(root)):
            if not entry.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, entry)
            text = open(path, encoding="utf-8", errors="replace").read()
            for kind, header in INCLUDE.findall(text):
                if kind == "<":
                    if header.startswith("wx/") and not gui and not (wxbase and header in WXBASE_HEADERS):
                        failures.append(f"{folder}/{entry}: core library {name} includes <{header}>")
                    continue
                target = owner(header)
                if target is None:
                    if not os.path.exists(os.path.join(root, header)):
                        failures.append(f"{folder}/{entry}: \"{header}\" is not a header of any library")
                    continue
                if target != name and target not in closure:
                    failures.append(f"{folder}/{entry}: {name} includes \"{header}\" of {target}, "
                                    "which it does not link")
    for failure in failures:
        print(failure)
    print(f"{len(libraries)} libraries checked, {len(failures)} layer violations")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
