"""pitdesk-cli as a script would use it: output, JSON shape and exit codes."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv.pop(1) if len(sys.argv) > 1 else "pitdesk-cli"


def run(*args):
    p = subprocess.run([CLI, *args], capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


class CliTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.orvane = os.path.join(cls.dir.name, "orvane.orv")
        cls.celvo = os.path.join(cls.dir.name, "celvo.orv")
        cls.empty = os.path.join(cls.dir.name, "empty.orv")
        assert run("generate", cls.orvane, "--seed", "3")[0] == 0
        assert run("generate", cls.celvo, "--celvo")[0] == 0
        assert run("generate", cls.empty, "--sessions", "0")[0] == 0

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_info_json_shape(self):
        rc, out, _ = run("info", self.orvane, "--json")
        self.assertEqual(rc, 0)
        info = json.loads(out)
        self.assertEqual(info["file_size"], 65536)
        self.assertEqual(info["image_size"], 65536)
        self.assertEqual(info["model"], 1)
        self.assertEqual(info["captions"]["model"], "Model:  Orvane")
        self.assertIsNone(info["captions"]["language"])
        self.assertEqual(len(info["driver_grid"]), 25)
        self.assertEqual(info["driver_grid"][0], ["Name", "Odometer"])
        self.assertEqual(info["track_grid"][0], ["Name", "Length"])
        self.assertEqual(info["session_count"], 20)
        self.assertEqual([i["slot"] for i in info["session_items"]], list(range(1, 21)))
        self.assertTrue(info["session_items"][0]["caption"].startswith("Session 1:  "))

    def test_info_celvo_and_plain_text(self):
        info = json.loads(run("info", self.celvo, "--json")[1])
        self.assertEqual(info["model"], 2)
        self.assertEqual(info["captions"]["model"], "Model:  Celvo")
        self.assertIsNone(info["captions"]["speed"])
        self.assertIsNone(info["session_items"][0]["caption"])
        rc, out, _ = run("info", self.orvane)
        self.assertEqual(rc, 0)
        self.assertIn("Orvane Info", out)
        self.assertIn("Mette Søgaard", out)  # UTF-8 output of Windows-1252 names

    def test_bad_files(self):
        wrong = self.write("wrong.orv", b"\0" * 32770)
        rc, out, _ = run("info", wrong, "--json")
        self.assertEqual(rc, 2)
        self.assertEqual(json.loads(out), {"error": "Wrong file!", "file_size": 32770})
        rc, out, _ = run("info", wrong)
        self.assertEqual(rc, 2)
        self.assertIn("Wrong file!", out)
        self.assertEqual(run("info", self.write("empty", b""))[0], 2)
        rc, _, err = run("info", os.path.join(self.dir.name, "missing.orv"))
        self.assertEqual(rc, 1)
        self.assertIn("No such file", err)
        rc, _, err = run("info", self.dir.name)
        self.assertEqual(rc, 1)
        self.assertIn("directory", err)
        blank = json.loads(run("info", self.write("blank.orv", b"\0" * 16384), "--json")[1])
        self.assertEqual(blank["model"], 0)
        self.assertTrue(all(v is None for v in blank["captions"].values()))

    def test_laps_json(self):
        rc, out, _ = run("laps", self.orvane, "--session", "2", "--json")
        self.assertEqual(rc, 0)
        laps = json.loads(out)
        self.assertEqual(laps["session"], 2)
        self.assertEqual(laps["rows"][0][0], {"text": "Lap No.", "best": False})
        for row in laps["rows"]:
            self.assertEqual(len(row), laps["columns"])
        self.assertTrue(any(c["best"] for row in laps["rows"] for c in row))
        self.assertEqual(laps["tyre_grid"][0][1], "Front Left")

    def test_laps_selector_keeps_range(self):
        self.assertEqual(json.loads(run("laps", self.orvane, "--session", "99", "--json")[1])["session"], 20)
        self.assertEqual(json.loads(run("laps", self.celvo, "--session", "7", "--json")[1])["session"], 1)
        none = json.loads(run("laps", self.empty, "--session", "3", "--json")[1])
        self.assertEqual(none["session"], 0)
        self.assertEqual(len(none["rows"]), 1)
        self.assertTrue(all(c["text"] == "" for c in none["rows"][0]))

    def test_laps_driver_beyond_the_four_a_session_holds(self):
        data = bytearray(open(self.orvane, "rb").read())
        data[0x5DC1] = 255  # session 1's block claims 255 drivers
        damaged = self.write("255-drivers.orv", bytes(data))
        rc, out, _ = run("laps", damaged, "--session", "1", "--driver", "4", "--json")
        self.assertEqual(rc, 0)
        fourth = json.loads(out)
        self.assertLessEqual(fourth["columns"], 14)  # eight splits at most
        self.assertEqual(len(fourth["tyre_grid"]), 5)  # header and four drivers
        for driver in ("5", "100", "255"):
            with self.subTest(driver=driver):
                rc, out, _ = run("laps", damaged, "--session", "1", "--driver", driver, "--json")
                self.assertEqual(rc, 0)
                self.assertEqual(json.loads(out), fourth)

    def test_laps_text_and_usage(self):
        rc, out, _ = run("laps", self.orvane, "--session", "1")
        self.assertEqual(rc, 0)
        self.assertIn("Lap No.", out)
        self.assertIn("*", out)
        self.assertEqual(run("laps", self.orvane)[0], 2)
        self.assertEqual(run("laps", self.orvane, "--session", "x")[0], 2)

    def test_summary(self):
        rc, out, _ = run("summary", self.orvane, "--session", "1")
        self.assertEqual(rc, 0)
        self.assertTrue(out.startswith("<B><U>Session 1 Information</B></U><br>"))
        self.assertEqual(run("summary", self.empty, "--session", "1")[0], 2)


if __name__ == "__main__":
    unittest.main(verbosity=1)
