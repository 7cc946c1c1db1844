"""pitdesk-cli library on the tests' PostgreSQL server (PITDESK_TEST_POSTGRES):
several programs importing at once, push and pull, and the messages of a
server that cannot be used; and, on a private server of its own, a server
that goes away in the middle of an import."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv.pop(1)
SERVER = os.environ["PITDESK_TEST_POSTGRES"]
PSQL = "/usr/lib/postgresql/15/bin/psql"
SERVER_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "library", "postgres_server.sh")


def run(*args, env=None):
    p = subprocess.run([CLI, *args], capture_output=True, text=True, timeout=300, env=env)
    return p.returncode, p.stdout, p.stderr


def url(db, user="postgres", server=SERVER):
    return f"postgresql:///{db}?host={server}&user={user}"


def sql(db, statement, server=SERVER):
    p = subprocess.run([PSQL, "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", url(db, server=server), "-c", statement],
                       capture_output=True, text=True)
    if p.returncode != 0:
        raise AssertionError(f"{statement}: {p.stderr}")
    return p.stdout


def without_ids(sessions):
    return sorted(json.dumps({k: v for k, v in s.items() if k != "id"}, sort_keys=True) for s in sessions)


def records_without_ids(records):
    return {k: sorted(json.dumps({f: v for f, v in r.items() if f != "session"}, sort_keys=True) for r in rows)
            for k, rows in records.items()}


class LibraryServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.files = []
        for seed in range(1, 17):
            path = os.path.join(cls.dir.name, f"s{seed}.orv")
            assert run("generate", path, "--seed", str(seed))[0] == 0
            cls.files.append(path)

    def fresh(self, name):
        sql("pitdesk", f"DROP DATABASE IF EXISTS {name} WITH (FORCE)")
        sql("pitdesk", f"CREATE DATABASE {name}")
        return url(name)

    def test_overlapping_imports_at_once_store_every_session_once(self):
        club = self.fresh("overlap")
        self.assertEqual(run("library", "list", "--library", club)[0], 0)  # the tables made first
        parts = [self.files[0:8], self.files[4:12], self.files[8:16], self.files[0:16], self.files[15::-1]]
        importers = [subprocess.Popen([CLI, "library", "import", *part, "--library", club],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) for part in parts]
        for p in importers:
            out, err = p.communicate(timeout=300)
            self.assertEqual(p.returncode, 0, err)
        local = os.path.join(self.dir.name, "alone.sqlite")
        self.assertEqual(run("library", "import", *self.files, "--library", local)[0], 0)
        for args in (["list", "--json"], ["records", "--json"]):
            a = json.loads(run("library", *args, "--library", club)[1])
            b = json.loads(run("library", *args, "--library", local)[1])
            if args[0] == "list":
                self.assertEqual(len(a["sessions"]), 16 * 20)
                self.assertEqual(without_ids(a["sessions"]), without_ids(b["sessions"]))
            else:
                self.assertEqual(records_without_ids(a), records_without_ids(b))

    def test_push_and_pull(self):
        club = self.fresh("copies")
        laptop = os.path.join(self.dir.name, "laptop.sqlite")
        self.assertEqual(run("library", "import", *self.files[:3], "--library", laptop)[0], 0)
        rc, out, err = run("library", "push", "--to", club, "--library", laptop)
        self.assertEqual(rc, 0, err)
        self.assertIn("Copied 60 sessions", out)
        self.assertIn("(0 already there)", out)
        self.assertIn("(60 already there)", run("library", "push", "--to", club, "--library", laptop)[1])
        other = os.path.join(self.dir.name, "other.sqlite")
        rc, out, err = run("library", "pull", "--from", club, "--library", other)
        self.assertEqual(rc, 0, err)
        self.assertEqual(without_ids(json.loads(run("library", "list", "--json", "--library", other)[1])["sessions"]),
                         without_ids(json.loads(run("library", "list", "--json", "--library", laptop)[1])["sessions"]))

    def test_a_server_that_cannot_be_used_says_why(self):
        newer = self.fresh("newer")
        self.assertEqual(run("library", "import", self.files[0], "--library", newer)[0], 0)
        sql("newer", "UPDATE library_version SET version = 99")
        env = dict(os.environ)
        env.pop("PGPASSWORD", None)
        cases = [
            ([f"postgresql:///pitdesk?host={SERVER}/nothing-here&user=postgres"], env,
             "Cannot reach the club library"),
            ([url("pitdesk", "racer")], dict(env, PGPASSWORD="wrong"), "the password is wrong or missing"),
            ([url("pitdesk", "racer")], env, "the password is wrong or missing"),
            ([f"postgresql://racer:right@/pitdesk?host={SERVER}"], env, "holds a password"),
            ([newer], env, "newer Pitdesk"),
        ]
        for (club,), environment, message in cases:
            with self.subTest(message=message):
                rc, out, err = run("library", "import", self.files[0], "--library", club, env=environment)
                self.assertEqual((rc, out), (1, ""))
                self.assertIn(message, err)
                self.assertNotIn("right", err)
        # The right password through PGPASSWORD: the library can be used.
        self.fresh("racing")
        sql("pitdesk", "ALTER DATABASE racing OWNER TO racer")
        rc, out, err = run("library", "import", self.files[0], "--library", url("racing", "racer"),
                           env=dict(env, PGPASSWORD="right"))
        self.assertEqual(rc, 0, err)
        self.assertIn("Imported 20 sessions", out)


class ServerGoneTest(unittest.TestCase):
    """A server of its own, taken away while an import waits inside an image."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.server = os.path.join(self.dir.name, "server")
        subprocess.run([SERVER_SCRIPT, "start", self.server], check=True)
        self.addCleanup(subprocess.run, [SERVER_SCRIPT, "stop", self.server], check=True)
        self.files = []
        for seed in (1, 2, 3):
            path = os.path.join(self.dir.name, f"s{seed}.orv")
            self.assertEqual(run("generate", path, "--seed", str(seed))[0], 0)
            self.files.append(path)

    def test_an_import_cut_off_keeps_every_stored_image_whole(self):
        club = url("pitdesk", server=self.server)
        self.assertEqual(run("library", "list", "--library", club)[0], 0)  # the tables made first
        # Another program holds, uncommitted, the last session of the second
        # image: the import stores the first image, then waits inside the
        # second one with its other sessions written but not committed.
        second = os.path.join(self.dir.name, "second.sqlite")
        self.assertEqual(run("library", "import", self.files[1], "--library", second)[0], 0)
        with sqlite3.connect(second) as db:
            key = db.execute("SELECT model, serial, slot, day_number, time_of_day, track, content_hash FROM sessions"
                             " ORDER BY id DESC LIMIT 1").fetchone()
        names = ("model", "serial", "slot", "day", "minute", "track", "hash")
        values = [arg for name, value in zip(names, key) for arg in ("-v", f"{name}={value}")]
        holder = subprocess.Popen([PSQL, "-q", "-v", "ON_ERROR_STOP=1", *values, club], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(holder.communicate, timeout=60)
        self.addCleanup(holder.kill)
        statement = ("BEGIN;\nINSERT INTO sessions (model, serial, slot, day_number, time_of_day, track, block,"
                     " content_hash, source, imported_at) VALUES (:'model', :'serial', :'slot', :'day', :'minute',"
                     " :'track', '\\x00', :'hash', 'holder', 'now');\n\\echo held\n")
        holder.stdin.write(statement)
        holder.stdin.flush()
        self.assertEqual(holder.stdout.readline().strip(), "held")

        importer = subprocess.Popen([CLI, "library", "import", *self.files, "--library", club],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(importer.kill)
        # The importer's wait for the held session is the event: the server
        # waits for it itself (up to a minute) and says when it came.
        waited = sql("pitdesk", "DO $$ BEGIN FOR i IN 1..6000 LOOP"
                     " IF EXISTS (SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                     "  AND query LIKE 'INSERT INTO sessions%') THEN RETURN; END IF;"
                     " PERFORM pg_sleep(0.01); PERFORM pg_stat_clear_snapshot(); END LOOP; RAISE EXCEPTION 'the import never waited'; END $$;"
                     " SELECT count(*) FROM sessions WHERE source <> 'holder'", server=self.server)
        self.assertEqual(waited.strip(), "20")  # the first image, committed; the second not
        subprocess.run([SERVER_SCRIPT, "halt", self.server], check=True)
        out, err = importer.communicate(timeout=120)
        self.assertNotEqual(importer.returncode, 0)
        self.assertEqual(out, "")
        self.assertIn("was lost", err)
        self.assertIn("the first 1 of 3 files were stored, each whole", err)

        subprocess.run([SERVER_SCRIPT, "resume", self.server], check=True)
        first = os.path.join(self.dir.name, "first.sqlite")
        self.assertEqual(run("library", "import", self.files[0], "--library", first)[0], 0)
        for args in (["list", "--json"], ["records", "--json"]):
            rc, stored, err = run("library", *args, "--library", club)
            self.assertEqual(rc, 0, err)
            alone = json.loads(run("library", *args, "--library", first)[1])
            if args[0] == "list":
                self.assertEqual(without_ids(json.loads(stored)["sessions"]), without_ids(alone["sessions"]))
            else:
                self.assertEqual(records_without_ids(json.loads(stored)), records_without_ids(alone))


if __name__ == "__main__":
    unittest.main(verbosity=1)
