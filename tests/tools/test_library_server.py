"""pitdesk-cli library on the tests' PostgreSQL server (PITDESK_TEST_POSTGRES):
several programs importing at once, push and pull, and the messages of a
server that cannot be used."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv.pop(1)
SERVER = os.environ["PITDESK_TEST_POSTGRES"]
PSQL = "/usr/lib/postgresql/15/bin/psql"


def run(*args, env=None):
    p = subprocess.run([CLI, *args], capture_output=True, text=True, timeout=300, env=env)
    return p.returncode, p.stdout, p.stderr


def url(db, user="postgres"):
    return f"postgresql:///{db}?host={SERVER}&user={user}"


def sql(db, statement):
    subprocess.run([PSQL, "-q", "-v", "ON_ERROR_STOP=1", url(db), "-c", statement], check=True,
                   capture_output=True)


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


if __name__ == "__main__":
    unittest.main(verbosity=1)
