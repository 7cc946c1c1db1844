"""pitdesk-sign-update: a key pair, a signed Pitdesk.INF and its refusals."""
import hashlib
import os
import stat
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=30)


def main():
    with tempfile.TemporaryDirectory() as d:
        pub, sec = os.path.join(d, "release.public"), os.path.join(d, "release.secret")
        r = run("--new-key", pub, sec)
        assert r.returncode == 0, r.stderr
        assert stat.S_IMODE(os.stat(sec).st_mode) == 0o600, oct(os.stat(sec).st_mode)
        public_key = open(pub).read().strip()
        assert public_key in r.stdout
        r = run("--new-key", pub, sec)
        assert r.returncode == 1 and "never overwritten" in r.stderr, r.stderr

        program = os.path.join(d, "pitdesk")
        with open(program, "wb") as f:
            f.write(b"program bytes")
        out = os.path.join(d, "Pitdesk.INF")
        r = run("--version", "1.2.0.0", "--notes", "Faster", "--notes", "Ærø", "--key", sec, "--out", out, program)
        assert r.returncode == 0, r.stderr
        assert public_key in r.stdout
        lines = open(out, encoding="utf-8").read().splitlines()
        digest = hashlib.sha256(b"program bytes").hexdigest()
        assert lines[:4] == ["version=1.2.0.0", "notes=Faster", "notes=Ærø",
                             f"file=pitdesk sha256={digest} size=13"], lines
        assert lines[4].startswith("signature=") and len(lines) == 5, lines

        for args, message in [
            (["--version", "1.x", "--key", sec, program], "Not a version"),
            (["--version", "1.2", "--key", pub, program], "secret key"),
            (["--version", "1.2", "--key", sec, os.path.join(d, "missing")], "missing"),
            (["--version", "1.2", "--key", sec], "at least one file"),
            (["--version", "1.2", "--notes", "a\nb", "--key", sec, program], "line break"),
        ]:
            r = run(*args)
            assert r.returncode != 0 and message in r.stderr, (args, r.stderr)


main()
