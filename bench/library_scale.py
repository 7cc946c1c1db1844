#!/usr/bin/env python3
"""The season library's commands as whole processes at 1,000, 10,000 and
100,000 sessions.

    bench/library_scale.py build [--sizes 1000,10000,100000] [--runs 5] [--url URL]

Generates 20-session images (one per seed) into BUILD/library-scale/images
and a library of each size beside them, once: later runs reuse both (delete
the folder to start again). The images of the smallest library each hold
one session of "Probe Driver" at "Probe Ring", and no other image does, so
`list --driver --track` and `trend` on that pair answer the same rows at
every size (the generated names and tracks repeat: any other pair's answer
grows with the library). With --url postgresql://... the libraries are
databases scale_SIZE on that PostgreSQL server instead (made and filled once
too); a private server for it:

    tests/library/postgres_server.sh start build/library-scale/postgres
    bench/library_scale.py build --url "$(cat build/library-scale/postgres/url)"
    tests/library/postgres_server.sh stop build/library-scale/postgres

Each figure is the median of --runs runs of `pitdesk-cli library ...` from
launch to exit, on the clock and in CPU time (user + system) of the
process, which a busy machine changes less; the last column is the figure
over the same figure at the smallest size. The import of each whole
library is timed once, when it is made, with the machine's load then.
"""
import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

PSQL = "/usr/lib/postgresql/15/bin/psql"
PROBE_DRIVER, PROBE_TRACK = "Probe Driver", "Probe Ring"  # as bench/generate_images names them


def on_server(url, database, statement):
    """Runs one statement on `database` of the server at `url`; its output."""
    return subprocess.run([PSQL, "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", with_database(url, database), "-c",
                           statement], check=True, capture_output=True, text=True).stdout.strip()


def with_database(url, database):
    parts = urllib.parse.urlsplit(url)  # urlunsplit would drop the "//" of an address without a host part
    return f"{parts.scheme}://{parts.netloc}/{database}" + (f"?{parts.query}" if parts.query else "")


def timed(cmd):
    """Clock and CPU (user + system) seconds of the command, launch to exit."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if p.returncode != 0:
        sys.exit(f"failed ({p.returncode}): {' '.join(cmd[:6])} ...: {p.stderr}")
    return elapsed, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def medians_ms(samples):
    """The medians of clock and CPU time, in milliseconds."""
    return tuple(statistics.median(s[i] for s in samples) * 1000 for i in range(2))


def median_ms(cmd, runs):
    timed(cmd)  # the file in the page cache, as for a user who just used it
    return medians_ms([timed(cmd) for _ in range(runs)])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--sizes", default="1000,10000,100000")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--url", help="a PostgreSQL server's address: the libraries are its databases")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    cli = os.path.join(build, "tools", "pitdesk-cli")
    sizes = [int(s) for s in args.sizes.split(",")]
    folder = os.path.join(build, "library-scale")
    images = os.path.join(folder, "images")
    os.makedirs(images, exist_ok=True)

    needed = max(sizes) // 20
    files = [os.path.join(images, f"s{seed}.orv") for seed in range(1, needed + 2)]
    probes = min(sizes) // 20
    subprocess.run([os.path.join(build, "bench", "generate_images"), images, "1", str(len(files)), str(probes)],
                   check=True)
    extra = files[-1]  # the one more image of "import one"

    figures = {}
    for size in sizes:
        if args.url:
            name = f"scale_{size}"
            db = with_database(args.url, name)
            stored = os.path.join(folder, f"postgres-{size}.import.json")
            made = on_server(args.url, urllib.parse.urlsplit(args.url).path.strip("/") or "postgres",
                             f"SELECT count(*) FROM pg_database WHERE datname = '{name}'") == "1"
            if made and not os.path.exists(stored):  # a fill cut off: start again
                on_server(args.url, "postgres", f"DROP DATABASE {name} WITH (FORCE)")
                made = False
            if not made:
                on_server(args.url, "postgres", f"CREATE DATABASE {name}")
        else:
            db = os.path.join(folder, f"library-{size}.sqlite")
            stored = db + ".import.json"
            made = os.path.exists(db)
        if not made:
            seconds, cpu = timed([cli, "library", "import", *files[: size // 20], "--library", db])
            with open(stored, "w") as f:
                json.dump({"seconds": seconds, "cpu": cpu, "load": os.getloadavg()[0]}, f)
        with open(stored) as f:
            kept = json.load(f)
        import_all = (kept["seconds"], kept.get("cpu", float("nan")), kept.get("load", float("nan")))
        lib = ["--library", db]
        driver, track = PROBE_DRIVER, PROBE_TRACK
        answer = json.loads(subprocess.run([cli, "library", "list", "--json", "--driver", driver, "--track", track, *lib],
                                           capture_output=True, text=True, check=True).stdout)["sessions"]
        if len(answer) != probes:
            sys.exit(f"{db}: {len(answer)} sessions of {driver} at {track}, not {probes}: images of another "
                     "generator are kept; delete the folder to start again")
        row = {
            "list --driver --track": median_ms([cli, "library", "list", "--driver", driver, "--track", track, *lib],
                                              args.runs),
            "list --serial (none)": median_ms([cli, "library", "list", "--serial", "65000", *lib], args.runs),
            "records": median_ms([cli, "library", "records", *lib], args.runs),
            "trend": median_ms([cli, "library", "trend", "--driver", driver, "--track", track, *lib], args.runs),
        }
        one = []
        with tempfile.TemporaryDirectory(dir=folder) as tmp:
            for _ in range(args.runs):
                if args.url:
                    on_server(args.url, "postgres", f"CREATE DATABASE scale_copy TEMPLATE {name}")
                    copy = with_database(args.url, "scale_copy")
                else:
                    copy = os.path.join(tmp, "copy.sqlite")
                    shutil.copy(db, copy)
                    with open(copy, "rb+") as f:  # on disk, as a library used before is: the import's own
                        os.fsync(f.fileno())      # syncs then write only what it changed
                one.append(timed([cli, "library", "import", extra, "--library", copy]))
                if args.url:
                    on_server(args.url, "postgres", "DROP DATABASE scale_copy WITH (FORCE)")
                else:
                    os.remove(copy)
        row["import one more image"] = medians_ms(one)
        figures[size] = (row, import_all)

    print("load average at the end: %.1f %.1f %.1f on %d cores" % (*os.getloadavg(), os.cpu_count()))
    print("median ms, on the clock / CPU (user + system); ratio: the largest size over the smallest")
    print(f"{'':24}" + "".join(f"{s:>16,}" for s in sizes) + f"{'ratio':>14}")
    for name in figures[sizes[0]][0]:
        cells = [figures[s][0][name] for s in sizes]
        ratio = "%.2f / %.2f" % (cells[-1][0] / cells[0][0], cells[-1][1] / cells[0][1])
        print(f"{name:24}" + "".join(f"{c[0]:9.0f} / {c[1]:4.0f}" for c in cells) + f"{ratio:>14}")
    print(f"{'import all (s)':24}" + "".join(f"{figures[s][1][0]:9.1f} / {figures[s][1][1]:4.1f}" for s in sizes)
          + "   load " + ", ".join("%.1f" % figures[s][1][2] for s in sizes))


if __name__ == "__main__":
    main()
