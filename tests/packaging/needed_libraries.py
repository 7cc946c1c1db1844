"""The programs start without the libraries they open only when first used
(or leave to another program): none of those may be in a program's NEEDED
entries (readelf -d).

    needed_libraries.py LIBRARY... -- PROGRAM...

A LIBRARY is a name's start, e.g. libpq.so for every libpq version."""
import re
import subprocess
import sys

args = sys.argv[1:]
split = args.index("--")
late, programs = args[:split], args[split + 1:]
failed = False
for program in programs:
    dynamic = subprocess.run(["readelf", "-d", program], check=True, capture_output=True, text=True).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", dynamic)
    if not needed:
        print(f"{program}: readelf shows no NEEDED entries")
        failed = True
    for library in needed:
        if any(library.startswith(name) for name in late):
            print(f"{program} loads {library} at start, which it must not")
            failed = True
sys.exit(1 if failed else 0)
