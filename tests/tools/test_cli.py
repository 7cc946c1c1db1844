"""pitdesk-cli as a script would use it: output, JSON shape and exit codes."""
import contextlib
import csv
import glob
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

CLI = sys.argv.pop(1) if len(sys.argv) > 1 else "pitdesk-cli"

# The language the user chose in Pitdesk must not reach these runs: the
# tool reads its settings from a folder of its own here.
CONFIG = tempfile.TemporaryDirectory()
os.environ["XDG_CONFIG_HOME"] = CONFIG.name


def run(*args):
    p = subprocess.run([CLI, *args], capture_output=True, text=True, timeout=60)
    return p.returncode, p.stdout, p.stderr


def held(args, point):
    """pitdesk-cli ARGS started to hold at POINT (PITDESK_CLI_HOLD), returned
    once it says it holds there; its stderr is open for the rest."""
    p = subprocess.Popen([CLI, *args], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         env=dict(os.environ, PITDESK_CLI_HOLD=point))
    said = []
    for line in p.stderr:
        said.append(line)
        if line == "pitdesk-cli: held at %s\n" % point:
            return p
    p.wait(timeout=60)
    raise AssertionError("pitdesk-cli never held at %s (exit %s):\n%s" % (point, p.returncode, "".join(said)))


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
        # A valid size without a timer's signature is no session file either.
        rc, out, _ = run("info", self.write("blank.orv", b"\0" * 16384), "--json")
        self.assertEqual(rc, 2)
        self.assertEqual(json.loads(out), {"error": "Wrong file!", "file_size": 16384})
        # Nothing but a regular file is read: a FIFO must not hang the tool.
        fifo = os.path.join(self.dir.name, "pipe.orv")
        os.mkfifo(fifo)
        rc, _, err = run("info", fifo)
        self.assertEqual(rc, 1)
        self.assertIn("not a regular file", err)
        # No input makes a command abort: an empty target is a message.
        rc, _, err = run("export-times", self.orvane, "")
        self.assertEqual(rc, 1)
        self.assertIn("no file name", err)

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


def orvane_image(sessions):
    """A 32,768-byte Orvane image. sessions: {slot: (track, day_number, seconds, drivers, entries)}; drivers
    are (name, lap_count, bests[10]); entries (driver, kind, lap, time, speed)."""
    img = bytearray(32768)
    img[0x7F00:0x7F02] = b"\x34\x12"
    word = lambda at, v: img.__setitem__(slice(at, at + 2), (v & 0xFFFF).to_bytes(2, "little"))
    text = lambda at, t: img.__setitem__(slice(at, at + len(t.encode("cp1252"))), t.encode("cp1252"))
    lap_area = 0
    for slot, (track, day, seconds, drivers, entries) in sessions.items():
        b = 0x5DC0 + 256 * (slot - 1)
        img[b] = 1
        img[b + 1] = len(drivers)
        word(b + 6, 10000)
        word(b + 12, seconds % 65535)
        word(b + 14, seconds // 65535)
        word(b + 16, day % 65535)
        word(b + 18, day // 65535)
        text(b + 20, track)
        for d, (name, laps, bests) in enumerate(drivers, 1):
            text(b + 41 + 21 * (d - 1), name)
            img[b + 128 + d] = laps
            for k, v in enumerate(bests):
                word(b + 134 + 20 * (d - 1) + 2 * k, v)
        word(b + 8, lap_area)
        for driver, kind, lap, time_, speed in entries:
            img[lap_area + 1] = (driver - 1) << 4 | kind
            img[lap_area + 2] = lap
            word(lap_area + 12, time_)
            word(lap_area + 14, speed)
            lap_area += 16
        word(b + 10, lap_area)
    return bytes(img)


class AnalysisTest(unittest.TestCase):
    """stats, records and export-csv on a session file with times worked out by hand."""

    TRACK = 'Ring "Nord", 1'

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.file = cls.hand_image(cls.dir.name)

    @classmethod
    def hand_image(cls, folder):
        no = 0xFFFF
        # Slot 3: Søren drives 70.00, 60.00, 62.00, 75.00 (out and in lap), has split 1 and last split bests
        # of 39.50 and 20.00; Bo's only lap has no time; Al drives one lap. Slot 5: Søren's 59.00.
        soren = [(1, 9, lap, t, 9876 if lap == 1 else no) for lap, t in enumerate([7000, 6000, 6200, 7500], 1)]
        slot3 = (cls.TRACK, 732738, 18 * 3600 + 30 * 60 + 15,
                 [("Søren", 4, [2000, 3950] + [0] * 7 + [6000]), ("Bo", 1, [0] * 10), ("Al", 1, [0] * 10)],
                 soren + [(1, 1, 2, 3950, 0), (1, 0, 2, 2050, 0), (2, 9, 1, no, no), (3, 9, 1, 6543, 0)])
        slot5 = (cls.TRACK, 732739, 9 * 3600, [("Søren", 1, [0] * 10)], [(1, 9, 1, 5900, 5000)])
        path = os.path.join(folder, "hand.orv")
        with open(path, "wb") as f:
            f.write(orvane_image({3: slot3, 5: slot5}))
        return path

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_stats_json(self):
        rc, out, err = run("stats", self.file, "--session", "3", "--json")
        self.assertEqual(rc, 0, err)
        self.assertIn('"best": 60.00', out)  # two decimals, consistency three
        self.assertIn('"consistency": 1.414', out)
        self.assertEqual(json.loads(out), {"session": 3, "drivers": [
            {"driver": 1, "name": "Søren", "laps": 4, "best": 60.0, "best_lap": 2, "theoretical_best": 59.5,
             "gap": 0.5, "mean": 61.0, "median": 61.0, "consistency": 1.414, "clean_laps": [2, 3]},
            {"driver": 3, "name": "Al", "laps": 1, "best": 65.43, "best_lap": 1, "theoretical_best": None,
             "gap": None, "mean": 65.43, "median": 65.43, "consistency": None, "clean_laps": [1]}]})
        all_laps = json.loads(run("stats", self.file, "--session", "3", "--json", "--all-laps")[1])
        soren = all_laps["drivers"][0]
        self.assertEqual((soren["clean_laps"], soren["mean"], soren["median"], soren["consistency"]),
                         ([1, 2, 3, 4], 66.75, 66.0, 6.994))

    def test_stats_text_and_bad_sessions(self):
        rc, out, _ = run("stats", self.file, "--session", "3")
        self.assertEqual(rc, 0)
        self.assertIn(self.TRACK, out)
        self.assertIn("1 Søren", out)
        self.assertIn("1:00:00", out)
        for session in ("4", "21", "x"):
            with self.subTest(session=session):
                rc, _, err = run("stats", self.file, "--session", session)
                self.assertEqual(rc, 2)
        self.assertEqual(run("stats", self.file)[0], 2)

    def test_records_json(self):
        rc, out, err = run("records", self.file, "--json")
        self.assertEqual(rc, 0, err)
        self.assertEqual(json.loads(out), {
            "drivers": [{"name": "Al", "best": 65.43, "session": 3, "lap": 1},
                        {"name": "Søren", "best": 59.0, "session": 5, "lap": 1}],
            "tracks": [{"name": self.TRACK, "best": 59.0, "driver": "Søren", "session": 5, "lap": 1}],
            "theoretical": [{"driver": "Søren", "track": self.TRACK, "best": 59.5, "session": 3}]})
        rc, out, _ = run("records", self.file)
        self.assertEqual(rc, 0)
        self.assertIn("0:59:00", out)

    def test_export_csv_reads_back(self):
        target = self.path("laps.csv")
        rc, out, err = run("export-csv", self.file, target)
        self.assertEqual(rc, 0, err)
        self.assertIn("7 laps", out)
        with open(target, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["session", "date", "time", "track", "driver", "lap", "lap_time"]
                         + ["split_%d" % k for k in range(1, 9)] + ["split_last", "speed"])
        self.assertEqual(len(rows), 8)
        self.assertEqual(rows[2], ["3", "2006-03-14", "18:30:15", self.TRACK, "Søren", "2", "60.00", "39.50"]
                         + [""] * 7 + ["20.50", ""])
        self.assertEqual(rows[1][-1], "98.76")
        self.assertEqual(rows[5][4:7], ["Bo", "1", ""])  # a lap without a time
        self.assertEqual(rows[7], ["5", "2006-03-15", "09:00:00", self.TRACK, "Søren", "1", "59.00"]
                         + [""] * 9 + ["50.00"])
        rc, _, err = run("export-csv", self.file, target, "--session", "5")
        self.assertEqual(rc, 0, err)
        with open(target, newline="", encoding="utf-8") as f:
            self.assertEqual([r[0] for r in csv.reader(f)], ["session", "5"])
        self.assertEqual(run("export-csv", self.file, target, "--session", "4")[0], 2)

    def test_export_csv_failure_keeps_the_file(self):
        target = self.path("kept.csv")
        for how in ("write-protected", "file size limit"):
            with self.subTest(how=how):
                with open(target, "w") as f:
                    f.write("the user's own file")
                os.chmod(target, 0o444 if how == "write-protected" else 0o644)
                limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (64, resource.RLIM_INFINITY))
                p = subprocess.run([CLI, "export-csv", self.file, target], capture_output=True, text=True,
                                   timeout=60, preexec_fn=limit if how == "file size limit" else None)
                self.assertEqual(p.returncode, 1, p.stderr)
                self.assertIn("Cannot write", p.stderr)
                self.assertNotIn("Wrote", p.stdout)
                with open(target) as f:
                    self.assertEqual(f.read(), "the user's own file")
        self.assertEqual(glob.glob(self.path(".pitdesk-*")), [])


class LanguageTest(unittest.TestCase):
    """--language da, the remembered choice, and a missing language file."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.orvane = os.path.join(cls.dir.name, "orvane.orv")
        assert run("generate", cls.orvane, "--seed", "3")[0] == 0

    def tearDown(self):
        settings = os.path.join(CONFIG.name, "Trenvik", "Pitdesk.conf")
        if os.path.exists(settings):
            os.remove(settings)

    def test_danish_texts_on_request(self):
        rc, out, _ = run("--language", "da", "laps", self.orvane, "--session", "1")
        self.assertEqual(rc, 0)
        self.assertIn("Omgang", out)
        self.assertIn("Venstre for", out)
        rc, out, _ = run("info", self.orvane, "--language=da")
        self.assertIn("Ejer:  ", out)
        self.assertIn("Kørere (Navn / Km-tæller):", out)
        self.assertIn("\nSessioner: ", out)
        rc, out, _ = run("summary", self.orvane, "--session", "1", "--language", "da")
        self.assertTrue(out.startswith("<B><U>Oplysninger om session 1</B></U><br>"))
        rc, out, _ = run("--language", "da", "stats", self.orvane, "--session", "1")
        self.assertEqual(rc, 0)
        self.assertIn("Konsistens", out.splitlines()[1])
        self.assertIn("(forskel og konsistens i sekunder", out)
        rc, out, _ = run("--language", "da", "records", self.orvane)
        self.assertEqual(rc, 0)
        self.assertEqual(out.splitlines()[0], "Bedste omgang pr. kører")
        library = os.path.join(self.dir.name, "library.sqlite")
        self.assertEqual(run("library", "import", self.orvane, "--library", library)[0], 0)
        rc, out, _ = run("--language", "da", "library", "list", "--serial", "65000", "--library", library)
        self.assertEqual(out.splitlines()[1], "  (ingen)")  # no session of that timer
        rc, out, _ = run("--language", "da", "library", "list", "--library", library)
        self.assertEqual(out.splitlines()[0], "Sessioner i biblioteket")
        rc, out, _ = run("--language", "da", "library", "records", "--library", library)
        self.assertIn("plads", out.splitlines()[2])
        # The library's own messages too.
        library_texts = [
            (["import", self.orvane, "--library", library], 0, "Importerede 0 sessioner til "),
            (["check", "--library", library], 0, "er i orden (20 sessioner)"),
            (["list", "--library", library + ".missing"], 1, "Intet bibliotek i "),
        ]
        for args, code, danish in library_texts:
            with self.subTest(args=args):
                rc, out, err = run("--language", "da", "library", *args)
                self.assertEqual(rc, code, err)
                self.assertIn(danish, out + err)
        # JSON is read by scripts: English in every language.
        laps = json.loads(run("--language", "da", "laps", self.orvane, "--session", "1", "--json")[1])
        self.assertEqual(laps["rows"][0][0]["text"], "Lap No.")

    def test_danish_workbook_headers(self):
        import xlrd
        book = os.path.join(self.dir.name, "times.xls")
        self.assertEqual(run("--language", "da", "export-times", self.orvane, book)[0], 0)
        sheet = xlrd.open_workbook(book).sheet_by_index(0)
        self.assertEqual(sheet.name, "Session 1")
        self.assertEqual(sheet.cell_value(0, 0), "Session nr.")
        drivers = os.path.join(self.dir.name, "drivers.xls")
        self.assertEqual(run("export-drivers", self.orvane, drivers, "--language", "da")[0], 0)
        self.assertEqual(xlrd.open_workbook(drivers).sheet_by_index(0).row_values(0)[:2], ["Kører nr.", "Kørernavn"])

    def test_the_choice_made_in_pitdesk_is_followed(self):
        os.makedirs(os.path.join(CONFIG.name, "Trenvik"), exist_ok=True)
        with open(os.path.join(CONFIG.name, "Trenvik", "Pitdesk.conf"), "w") as f:
            f.write("[Language]\nLocalizerExt=DAN\n")
        self.assertIn("Ejer:  ", run("info", self.orvane)[1])
        self.assertIn("Owner:  ", run("info", self.orvane, "--language", "en")[1])

    def test_bad_language_and_missing_file(self):
        rc, _, err = run("--language", "sv", "info", self.orvane)
        self.assertEqual(rc, 2)
        self.assertIn("--language takes en (English) or da (Danish)", err)
        # A copy of the tool without its Language folder: said, and English.
        alone = os.path.join(self.dir.name, "pitdesk-cli")
        shutil.copy(CLI, alone)
        p = subprocess.run([alone, "--language", "da", "info", self.orvane], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0)
        self.assertIn("The Danish language file", p.stderr)
        self.assertIn(os.path.join(self.dir.name, "Language", "Pitdesk.DAN.qm"), p.stderr)
        self.assertIn("Owner:  ", p.stdout)


HAVE_REPORTS = "report FILE" in run("help")[1]


def lap_time(seconds):
    """Seconds as the split-times table writes them: m:ss:hh."""
    h = round(seconds * 100)
    return "%d:%02d:%02d" % (h // 6000, h % 6000 // 100, h % 100)


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout


@unittest.skipUnless(HAVE_REPORTS, "built without the GUI libraries: no report commands")
class ReportTest(unittest.TestCase):
    """report, report-drivers and report-tracks: PDFs that read back with pdftotext."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.hand = AnalysisTest.hand_image(cls.dir.name)
        cls.generated = os.path.join(cls.dir.name, "season.orv")
        assert run("generate", cls.generated, "--seed", "3")[0] == 0

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_session_report_holds_track_drivers_and_best_lap(self):
        target = self.path("session3.pdf")
        rc, out, err = run("report", self.hand, "--session", "3", target)
        self.assertEqual(rc, 0, err)
        self.assertIn("Wrote " + target, out)
        text = pdf_text(target)
        for expected in (AnalysisTest.TRACK, "Søren", "Al", "1:00:00", "Session 3 Information", "Lap times",
                         "Driver statistics", "Split times", "Theo. best", "0:59:50"):
            self.assertIn(expected, text)

    def test_drivers_and_tracks_reports_hold_the_lists_and_records(self):
        records = json.loads(run("records", self.generated, "--json")[1])
        info = json.loads(run("info", self.generated, "--json")[1])
        for command, grid, best in (("report-drivers", info["driver_grid"], records["drivers"]),
                                    ("report-tracks", info["track_grid"], records["tracks"])):
            with self.subTest(command=command):
                target = self.path(command + ".pdf")
                rc, _, err = run(command, self.generated, target)
                self.assertEqual(rc, 0, err)
                text = pdf_text(target)
                for name, _ in grid[1:]:
                    self.assertIn(name, text)
                for r in best:
                    self.assertIn(r["name"], text)
                    self.assertIn(lap_time(r["best"]), text)

    def test_a_failed_write_keeps_the_old_file_and_bad_arguments(self):
        target = self.path("kept.pdf")
        with open(target, "w") as f:
            f.write("the team's own report")
        os.chmod(target, 0o444)
        for args in (("report", self.hand, "--session", "3", target), ("report-tracks", self.hand, target)):
            with self.subTest(command=args[0]):
                rc, out, err = run(*args)
                self.assertEqual(rc, 1, err)
                self.assertIn("Cannot write", err)
                self.assertNotIn("Wrote", out)
                with open(target) as f:
                    self.assertEqual(f.read(), "the team's own report")
        for args in (("report", self.hand, self.path("x.pdf")), ("report", self.hand, "--session", "4",
                     self.path("x.pdf")), ("report-drivers", self.hand)):
            self.assertEqual(run(*args)[0], 2, args)
        self.assertFalse(os.path.exists(self.path("x.pdf")))


class ReceiveTest(unittest.TestCase):
    """receive over an existing file: only a whole image replaces it."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "out.orv")
        with open(self.out, "wb") as f:
            f.write(b"the user's earlier session file")

    def tearDown(self):
        self.dir.cleanup()

    def entries(self):
        return sorted(os.listdir(self.dir.name))

    def assert_untouched(self):
        with open(self.out, "rb") as f:
            self.assertEqual(f.read(), b"the user's earlier session file")
        self.assertEqual(glob.glob(os.path.join(self.dir.name, ".pitdesk-*")), [])

    def test_whole_image_replaces_the_file(self):
        rc, out, err = run("receive", self.out, "--simulate")
        self.assertEqual(rc, 0, err)
        self.assertIn("Transfer complete", err)
        self.assertIn("Orvane Info", out)
        self.assertEqual(os.path.getsize(self.out), 32768)

    def test_every_fault_leaves_the_file_and_fails(self):
        cases = [
            ("unplug:16384", "pulled out during the transfer: 16,384 of 32,768 bytes arrived", True),
            ("stop:20000", "stopped sending before its image was whole: 20,000 of 32,768 bytes arrived", True),
            ("trailing:10", "sent more than an image: 32,778 of 32,768 bytes arrived", True),
            ("noanswer", "The timer did not answer", False),
        ]
        for fault, message, kept in cases:
            with self.subTest(fault=fault):
                for f in glob.glob(os.path.join(self.dir.name, "received-partial-*")):
                    os.remove(f)
                rc, out, err = run("receive", self.out, "--simulate", "--sim-fault", fault)
                self.assertEqual(rc, 1, err)
                self.assertEqual(out, "")
                self.assertIn(message, err)
                self.assertNotIn("Transfer complete", err)
                self.assert_untouched()
                partial = glob.glob(os.path.join(self.dir.name, "received-partial-*.orv"))
                logs = glob.glob(os.path.join(self.dir.name, "received-partial-*.log"))
                self.assertEqual(len(partial), 1 if kept else 0)
                self.assertEqual(len(logs), 1 if kept else 0)
                if kept:
                    self.assertIn(partial[0], err)
                    self.assertIn(logs[0], err)

    def test_a_file_size_limit_fails_without_a_fragment(self):
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (16384, resource.RLIM_INFINITY))
        p = subprocess.run([CLI, "receive", self.out, "--simulate"], capture_output=True, text=True,
                           timeout=60, preexec_fn=limit)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertIn("File too large", p.stderr)
        self.assert_untouched()

    def test_ctrl_c_stops_the_transfer_and_keeps_what_arrived(self):
        # The tool holds once the first bytes are in; Ctrl+C comes then.
        p = held(["receive", self.out, "--simulate"], "receive-data")
        p.send_signal(signal.SIGINT)
        out, err = p.communicate(timeout=60)
        self.assertEqual(p.returncode, 1, err)
        self.assertIn("The transfer was stopped", err)
        self.assert_untouched()
        partial = glob.glob(os.path.join(self.dir.name, "received-partial-*.orv"))
        self.assertEqual(len(partial), 1)
        self.assertGreater(os.path.getsize(partial[0]), 0)

    def test_bad_simulated_images_and_faults(self):
        rc, _, err = run("receive", self.out, "--simulate=" + os.path.join(self.dir.name, "absent.orv"))
        self.assertEqual(rc, 1)
        self.assertIn("No such file", err)
        rc, _, err = run("receive", self.out, "--simulate", "--sim-fault", "sideways:3")
        self.assertEqual(rc, 2)
        self.assertIn("--sim-fault wants", err)
        self.assert_untouched()
        # The image arrived, but the log asked for could not be written.
        rc, _, err = run("receive", self.out, "--simulate", "--sim-log", self.dir.name)
        self.assertEqual(rc, 1)
        self.assertIn("Cannot write %s: Is a directory" % self.dir.name, err)


class EditTest(unittest.TestCase):
    """set-* on session files and upload-* on the simulated timer share one edit."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.orvane = os.path.join(cls.dir.name, "orvane.orv")
        cls.celvo = os.path.join(cls.dir.name, "celvo.orv")
        assert run("generate", cls.orvane, "--seed", "5")[0] == 0
        assert run("generate", cls.celvo, "--celvo")[0] == 0

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)
        return self.path(name)

    def info(self, path):
        rc, out, err = run("info", path, "--json")
        self.assertEqual(rc, 0, err)
        return json.loads(out)

    def test_set_drivers_sorts_and_writes(self):
        csv = self.write("drivers.csv", 'bob,1\r\n"Alice, Jr.",2\n,3\ncarl,4\n')
        rc, out, err = run("set-drivers", self.orvane, csv, "-o", self.path("d.orv"))
        self.assertEqual(rc, 0, err)
        grid = self.info(self.path("d.orv"))["driver_grid"]
        self.assertEqual(grid[1:4], [["Alice, Jr.", "2.0"], ["bob", "1.0"], ["carl", "4.0"]])
        self.assertEqual(grid[4], ["", ""])  # the empty name after the named ones
        self.assertEqual(os.path.getsize(self.path("d.orv")), 65536)

    def test_bad_input_writes_nothing(self):
        cases = [
            ("set-drivers", self.orvane, self.write("bad1.csv", "bob,12x\n"), "'12x' is not a valid floating point value"),
            ("set-drivers", self.orvane, self.write("bad2.csv", "bob,6553.5\n"), "6553.4"),
            ("set-tracks", self.orvane, self.write("bad3.csv", "Monza,65535\n"), "65534"),
            ("set-drivers", self.orvane, self.write("bad4.csv", "a,1,2\n"), "Line 1"),
            ("set-drivers", self.orvane, self.write("many.csv", "x,1\n" * 25), "24"),
            # The timer keeps 21 characters of a name: a longer one is refused, not cut.
            ("set-tracks", self.orvane, self.write("long.csv", "Monza,1\n" + "T" * 22 + ",2\n"),
             "Line 2: the name '" + "T" * 22 + "' has 22 characters; the timer keeps 21"),
            ("set-owner", self.orvane, "x" * 26, "25 characters"),
            ("set-logo", self.orvane, self.write("not.bmp", "PNG, honestly"), "Can only modify an image if it contains a bitmap"),
            ("set-drivers", self.celvo, self.write("ok.csv", "bob,1\n"), "Celvo"),
        ]
        for command, image, arg, message in cases:
            with self.subTest(command=command, message=message):
                target = self.path("never.orv")
                rc, _, err = run(command, image, arg, "-o", target)
                self.assertEqual(rc, 2, err)
                self.assertIn(message, err)
                self.assertFalse(os.path.exists(target))

    def test_owner_and_logo(self):
        rc, _, err = run("set-owner", self.orvane, "Jens Hansen æøå", "-o", self.path("o.orv"))
        self.assertEqual(rc, 0, err)
        self.assertEqual(self.info(self.path("o.orv"))["captions"]["owner"], "Owner:  JENS HANSEN ÆØÅ")
        rc, _, err = run("set-owner", self.celvo, "Jens Hansen", "-o", self.path("oc.orv"))
        self.assertEqual(rc, 0, err)
        self.assertEqual(self.info(self.path("oc.orv"))["captions"]["owner"], "Owner:  Jens Hansen")

        # The stored logo comes out as a 56 x 64 bitmap and goes back in unchanged.
        rc, _, err = run("get-logo", self.orvane, self.path("logo.bmp"))
        self.assertEqual(rc, 0, err)
        with open(self.path("logo.bmp"), "rb") as f:
            bmp = f.read()
        self.assertEqual(bmp[:2], b"BM")
        self.assertEqual(int.from_bytes(bmp[18:22], "little"), 56)
        self.assertEqual(int.from_bytes(bmp[22:26], "little", signed=True), 64)
        rc, _, err = run("set-logo", self.orvane, self.path("logo.bmp"), "-o", self.path("l.orv"))
        self.assertEqual(rc, 0, err)
        with open(self.orvane, "rb") as a, open(self.path("l.orv"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_upload_to_the_simulated_timer(self):
        csv = self.write("up.csv", "Zoe,12.5\nAdam,3\n")
        log = self.path("sim.log")
        rc, _, err = run("upload-drivers", csv, "--simulate=" + self.orvane, "--sim-log", log,
                         "--save", self.path("up.orv"))
        self.assertEqual(rc, 0, err)
        self.assertIn("Transfer complete", err)
        grid = self.info(self.path("up.orv"))["driver_grid"]
        self.assertEqual(grid[1:3], [["Adam", "3.0"], ["Zoe", "12.5"]])
        with open(log) as f:
            lines = f.read().splitlines()
        # The receive's two frames, then CmdBegin, CmdWriteBlocks 0x71C0 x 8, 8 blocks, 0x7DC0 x 1, 1 block.
        frames = [l.split(" ", 1)[1] for l in lines]
        self.assertIn("78 87 0E F1 71 C0 00 08", frames)
        self.assertIn("78 87 0E F1 7D C0 00 01", frames)
        self.assertEqual(sum(1 for f in frames if len(f.split()) == 64), 9)

    def test_upload_failures(self):
        csv = self.write("up2.csv", "Zoe,1\n")
        target = self.path("never-saved.orv")
        rc, _, err = run("upload-drivers", csv, "--simulate=" + self.orvane, "--sim-fault", "unplug:128",
                         "--save", target)
        # unplug:N also cuts the receive that comes first when N is small.
        self.assertEqual(rc, 1, err)
        self.assertFalse(os.path.exists(target))
        # Pulled out after three of the blocks: the file the user had stays.
        kept = self.write("kept.orv", "the user's file")
        rc, _, err = run("upload-drivers", csv, "--simulate=" + self.orvane, "--sim-fault", "unplug-upload:192",
                         "--save", kept)
        self.assertEqual(rc, 1, err)
        self.assertTrue(err.rstrip().endswith("192 of 576 bytes were sent. Send it again once the timer is back"), err)
        with open(kept) as f:
            self.assertEqual(f.read(), "the user's file")
        rc, _, err = run("upload-tracks", csv, "--simulate=" + self.celvo)
        self.assertEqual(rc, 2, err)
        self.assertIn("Celvo", err)
        rc, _, err = run("upload-owner", "Jane", "--usb-ids", "FFFF:FFFE", "--save", target)
        self.assertEqual(rc, 1, err)
        self.assertIn("No timer attached", err)
        self.assertFalse(os.path.exists(target))


class LibraryCliTest(unittest.TestCase):
    """pitdesk-cli library: imports, queries and a library that survives kills."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.files = []
        for seed in range(1, 31):
            path = os.path.join(cls.dir.name, f"s{seed}.orv")
            assert run("generate", path, "--seed", str(seed))[0] == 0
            cls.files.append(path)
        cls.celvo = os.path.join(cls.dir.name, "celvo.orv")
        assert run("generate", cls.celvo, "--celvo")[0] == 0

    def library(self, name):
        return os.path.join(self.dir.name, name)

    def lib(self, db, *args):
        return run("library", *args, "--library", db)

    def test_import_list_records_and_csv(self):
        db = self.library("season.sqlite")
        rc, out, _ = self.lib(db, "import", self.files[0], self.celvo)
        self.assertEqual(rc, 0)
        self.assertIn("Imported 21 sessions", out)
        rc, out, _ = self.lib(db, "import", self.files[0])
        self.assertEqual(rc, 0)
        self.assertIn("Imported 0 sessions", out)
        self.assertIn("(20 already there)", out)

        sessions = json.loads(self.lib(db, "list", "--json")[1])["sessions"]
        self.assertEqual(len(sessions), 21)
        self.assertEqual(set(sessions[0]), {"id", "model", "serial", "slot", "date", "time", "track", "drivers",
                                            "best", "laps"})
        celvo = [s for s in sessions if s["model"] == 2]
        self.assertEqual(len(celvo), 1)
        self.assertIsNone(celvo[0]["date"])
        dated = [s for s in sessions if s["date"]]
        self.assertEqual(dated, sorted(dated, key=lambda s: (s["date"], s["time"]), reverse=True))

        track, driver = dated[0]["track"], dated[0]["drivers"][0]
        day = dated[len(dated) // 2]["date"]
        cases = [
            (["--track", track], lambda s: s["track"] == track),
            (["--driver", driver], lambda s: driver in s["drivers"]),
            (["--from", day], lambda s: s["date"] is not None and s["date"] >= day),
            (["--to", day], lambda s: s["date"] is not None and s["date"] <= day),
            (["--serial", str(celvo[0]["serial"])], lambda s: s["serial"] == celvo[0]["serial"]),
        ]
        for args, keep in cases:
            with self.subTest(args=args):
                rc, out, _ = self.lib(db, "list", *args, "--json")
                self.assertEqual(rc, 0)
                self.assertEqual(json.loads(out)["sessions"], [s for s in sessions if keep(s)])
        self.assertEqual(self.lib(db, "list", "--from", "May 1")[0], 2)

        records = json.loads(self.lib(db, "records", "--json")[1])
        fastest = min((s for s in sessions if s["best"] is not None), key=lambda s: s["best"])
        best = min(records["drivers"], key=lambda r: r["best"])
        self.assertEqual(best["best"], fastest["best"])
        self.assertEqual((best["session"], best["date"], best["serial"], best["slot"]),
                         (fastest["id"], fastest["date"], fastest["serial"], fastest["slot"]))
        self.assertTrue(records["tracks"] and records["theoretical"])

        out_csv = self.library("all.csv")
        self.assertEqual(self.lib(db, "export-csv", out_csv)[0], 0)
        single = self.library("one.csv")
        run("export-csv", self.files[0], single)
        with open(out_csv, newline="") as a, open(single, newline="") as b:
            library_rows, file_rows = list(csv.reader(a)), list(csv.reader(b))
        self.assertEqual(library_rows[0], file_rows[0])
        self.assertGreater(len(library_rows), len(file_rows))

    def test_trend_of_a_driver_at_a_track(self):
        db = self.library("trend.sqlite")
        self.assertEqual(self.lib(db, "import", self.files[0])[0], 0)
        sessions = json.loads(self.lib(db, "list", "--json")[1])["sessions"]
        track, driver = sessions[0]["track"], sessions[0]["drivers"][0]
        rc, out, _ = self.lib(db, "trend", "--driver", driver, "--track", track, "--json")
        self.assertEqual(rc, 0)
        points = json.loads(out)["sessions"]
        # The list is newest first, the trend earliest first.
        self.assertEqual([p["session"] for p in points],
                         [s["id"] for s in reversed(sessions) if s["track"] == track and driver in s["drivers"]])
        self.assertTrue(all(p["best"] >= s["best"] for p in points for s in sessions if s["id"] == p["session"]))
        self.assertTrue(all(p["consistency"] is None or p["consistency"] > 0 for p in points))
        rc, out, _ = self.lib(db, "trend", "--driver", "Nobody", "--track", track)
        self.assertEqual(rc, 0)
        self.assertIn("(none)", out)
        self.assertEqual(self.lib(db, "trend", "--driver", driver)[0], 2)

    def test_newer_or_damaged_library_is_refused_untouched(self):
        import sqlite3
        newer = self.library("newer.sqlite")
        self.assertEqual(self.lib(newer, "import", self.celvo)[0], 0)
        with contextlib.closing(sqlite3.connect(newer)) as c:
            c.execute("PRAGMA user_version = 99")
        with open(newer, "rb") as f:
            before = f.read()
        rc, _, err = self.lib(newer, "import", self.files[0])
        self.assertEqual(rc, 1)
        self.assertIn("newer Pitdesk", err)
        with open(newer, "rb") as f:
            self.assertEqual(f.read(), before)

        damaged = self.library("damaged.sqlite")
        with open(damaged, "wb") as f:
            f.write(b"not a library " * 1000)
        rc, _, err = self.lib(damaged, "list")
        self.assertEqual(rc, 1)
        self.assertIn("is damaged", err)
        copies = glob.glob(damaged + ".damaged-*")
        self.assertEqual(len(copies), 1)
        with open(copies[0], "rb") as f:
            self.assertEqual(f.read(), b"not a library " * 1000)
        self.assertIn(copies[0], err)

    def test_a_file_that_is_no_session_file_ends_the_import(self):
        db = self.library("stopped.sqlite")
        bad = self.library("bad.orv")
        with open(bad, "wb") as f:
            f.write(b"not a session file")
        rc, out, err = self.lib(db, "import", self.files[0], bad, self.files[1])
        self.assertEqual(rc, 2)
        self.assertIn("Wrong file!", out)
        self.assertEqual(err, "pitdesk-cli: nothing was imported\n")
        self.assertEqual(json.loads(self.lib(db, "list", "--json")[1])["sessions"], [])

    def test_reading_never_makes_a_library(self):
        missing = os.path.join(self.dir.name, "typo", "library.sqlite")
        for args in (["list"], ["records"], ["trend", "--driver", "A", "--track", "B"],
                     ["export-csv", self.library("none.csv")], ["check"]):
            with self.subTest(args=args):
                rc, out, err = self.lib(missing, *args)
                self.assertEqual((rc, out), (1, ""))
                self.assertEqual(err, f"pitdesk-cli: No library at {missing}: import sessions to start one\n")
        self.assertFalse(os.path.exists(os.path.dirname(missing)))
        self.assertFalse(os.path.exists(self.library("none.csv")))

    def test_check_finds_damage_the_commands_did_not_touch(self):
        db = self.library("checked.sqlite")
        self.assertEqual(self.lib(db, "import", *self.files[:3])[0], 0)
        rc, out, _ = self.lib(db, "check")
        self.assertEqual(rc, 0)
        self.assertIn("is sound (60 sessions)", out)
        with open(db, "r+b") as f:  # a page of laps torn
            f.seek(-3 * 4096, os.SEEK_END)
            f.write(b"\x5a" * 4096)
        rc, _, err = self.lib(db, "check")
        self.assertEqual(rc, 1)
        self.assertIn("is damaged", err)
        self.assertEqual(len(glob.glob(db + ".damaged-*")), 1)
        self.assertEqual(self.lib(db, "check")[0], 1)
        self.assertEqual(len(glob.glob(db + ".damaged-*")), 1)  # one copy however often

    def test_readers_do_not_wait_for_an_import_in_another_process(self):
        import sqlite3
        db = self.library("shared.sqlite")
        self.assertEqual(self.lib(db, "import", self.files[0])[0], 0)
        # Another process in the middle of a write, holding the file as
        # exclusively as SQLite lets it: readers see the last commit.
        writer = sqlite3.connect(db, isolation_level=None)
        writer.execute("BEGIN EXCLUSIVE")
        writer.execute("DELETE FROM laps")
        rc, out, err = self.lib(db, "list", "--json")
        self.assertEqual(rc, 0, err)
        self.assertEqual(len(json.loads(out)["sessions"]), 20)
        self.assertEqual(self.lib(db, "records")[0], 0)
        writer.execute("ROLLBACK")
        writer.close()
        # The real program importing while others list: every list works
        # and sees the import whole or not at all.
        importer = subprocess.Popen([CLI, "library", "import", *self.files, "--library", db],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        counts = set()
        while importer.poll() is None:
            rc, out, err = self.lib(db, "list", "--json")
            self.assertEqual(rc, 0, err)
            counts.add(len(json.loads(out)["sessions"]))
        self.assertEqual(importer.returncode, 0, importer.stderr.read())
        self.assertLessEqual(counts, {20, 20 * len(self.files)})

    def test_a_read_only_library_is_listed_or_says_it_needs_an_update(self):
        import sqlite3
        folder = tempfile.mkdtemp()
        os.chmod(folder, 0o755)
        current, older = os.path.join(folder, "current.sqlite"), os.path.join(folder, "older.sqlite")
        self.assertEqual(self.lib(current, "import", self.files[0])[0], 0)
        shutil.copy(current, older)
        with contextlib.closing(sqlite3.connect(older)) as c:  # as an older version left it
            c.execute("DROP INDEX sessions_by_track")
            c.execute("PRAGMA user_version = 1")
            c.commit()
        for path in (folder, current, older):
            os.chmod(path, 0o555 if path == folder else 0o444)
        # Root writes anything: the reader is "nobody" then.
        as_reader = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] if os.getuid() == 0 else []
        try:
            p = subprocess.run([*as_reader, CLI, "library", "list", "--json", "--library", current],
                               capture_output=True, text=True, timeout=60)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertEqual(len(json.loads(p.stdout)["sessions"]), 20)
            p = subprocess.run([*as_reader, CLI, "library", "list", "--library", older],
                               capture_output=True, text=True, timeout=60)
            self.assertEqual(p.returncode, 1)
            self.assertIn("must be brought up to version", p.stderr)
            self.assertIn("the file is read-only", p.stderr)
            self.assertEqual(sorted(os.listdir(folder)), ["current.sqlite", "older.sqlite"])
        finally:
            os.chmod(folder, 0o755)
            shutil.rmtree(folder)

    def test_a_killed_import_leaves_none_or_all_of_it(self):
        self.assertEqual(self.lib(self.library("whole.sqlite"), "import", *self.files)[0], 0)
        total = len(json.loads(self.lib(self.library("whole.sqlite"), "list", "--json")[1])["sessions"])
        # Killed where the tool holds: with the library made, with every
        # session written but not committed, and right after the commit.
        for point, sessions in (("import-opened", 0), ("import-uncommitted", 0), ("import-committed", total)):
            with self.subTest(point=point):
                db = self.library(f"killed-{point}.sqlite")
                p = held(["library", "import", *self.files, "--library", db], point)
                p.send_signal(signal.SIGKILL)
                p.wait(timeout=60)
                p.stderr.close()
                rc, out, err = self.lib(db, "list", "--json")
                self.assertEqual(rc, 0, err)
                self.assertEqual(len(json.loads(out)["sessions"]), sessions)


class FullToolTest(unittest.TestCase):
    """pitdesk-cli hands reports, workbooks and timer commands on to pitdesk-cli-full."""

    def test_a_handed_on_command_without_the_full_tool_fails_clearly(self):
        with tempfile.TemporaryDirectory() as d:
            alone = os.path.join(d, "pitdesk-cli")
            shutil.copy(CLI, alone)
            made = os.path.join(d, "made.orv")
            self.assertEqual(subprocess.run([alone, "generate", made], capture_output=True).returncode, 0)
            book = os.path.join(d, "made.xls")
            p = subprocess.run([alone, "export-times", made, book], capture_output=True, text=True)
            self.assertEqual(p.returncode, 1, p.stderr)
            self.assertIn("cannot start", p.stderr)
            self.assertIn("pitdesk-cli-full", p.stderr)
            self.assertFalse(os.path.exists(book))


class OutputOverInputTest(unittest.TestCase):
    """No command writes its output over a file it reads, however the output is named."""

    def test_an_output_that_is_an_input_is_refused(self):
        with tempfile.TemporaryDirectory() as d:
            p = lambda name: os.path.join(d, name)
            session, csv_, bmp, lib = p("s.orv"), p("d.csv"), p("l.bmp"), p("lib.sqlite")
            assert run("generate", session, "--seed", "4")[0] == 0
            with open(csv_, "w") as f:
                f.write("Ann,1\n")
            assert run("get-logo", session, bmp)[0] == 0
            assert run("library", "import", session, "--library", lib)[0] == 0
            os.symlink(session, p("link.orv"))
            os.link(session, p("hard.orv"))
            os.symlink(csv_, p("link.csv"))
            cases = [  # the command, and the input its output would replace
                (["export-times", session, session], session),
                (["export-times", session, p("link.orv")], session),
                (["export-drivers", session, p("hard.orv")], session),
                (["export-tracks", session, p("./s.orv")], session),
                (["export-csv", session, session], session),
                (["get-logo", session, session], session),
                (["set-drivers", session, csv_, "-o", csv_], csv_),
                (["set-tracks", session, p("link.csv"), "-o", csv_], csv_),
                (["set-logo", session, bmp, "-o", bmp], bmp),
                (["upload-drivers", csv_, "--simulate=" + session, "--save", p("link.csv")], csv_),
                (["upload-logo", bmp, "--simulate=" + session, "--save", bmp], bmp),
                (["library", "export-csv", lib, "--library", lib], lib),
            ]
            if HAVE_REPORTS:
                cases += [
                    (["report", session, "--session", "1", session], session),
                    (["report-drivers", session, session], session),
                    (["report-tracks", session, p("link.orv")], session),
                ]
            for args, kept in cases:
                with self.subTest(args=" ".join(os.path.basename(a) for a in args)):
                    with open(kept, "rb") as f:
                        before = f.read()
                    rc, out, err = run(*args)
                    self.assertEqual(rc, 2, err)
                    self.assertIn("it is the file read from", err)
                    self.assertNotIn("Wrote", out + err)
                    with open(kept, "rb") as f:
                        self.assertEqual(f.read(), before)
            self.assertEqual(glob.glob(p(".pitdesk-*")), [])
            # Editing a session file in place stays allowed.
            rc, out, err = run("set-owner", session, "Ann", "-o", session)
            self.assertEqual(rc, 0, err)
            rc, out, err = run("set-drivers", session, csv_, "-o", p("link.orv"))
            self.assertEqual(rc, 0, err)
            self.assertEqual(json.loads(run("info", session, "--json")[1])["driver_grid"][1], ["Ann", "1.0"])


class TerminalTextTest(unittest.TestCase):
    """Names from a session file reach the terminal as text, whatever bytes they hold."""

    TRACK = b"Ring\x1b]0;owned\x07"      # would retitle the terminal
    DRIVER = b"Bo\x9d\x1b[2J\x9b"        # 0x9D: the C1 control U+009D; 0x9B is Windows-1252's single quote
    OWNER = b"EVIL\x1b[8m\x08"            # would hide what follows

    def crafted(self, folder):
        img = bytearray(orvane_image({1: ("T", 9000, 3600, [("D", 1, [6000] + [0xFFFF] * 9)],
                                          [(1, 9, 1, 6000, 0xFFFF)])}))
        b = 0x5DC0
        img[b + 20:b + 20 + len(self.TRACK)] = self.TRACK
        img[b + 41:b + 41 + len(self.DRIVER)] = self.DRIVER
        img[0x71C0:0x71C0 + len(self.DRIVER)] = self.DRIVER  # the driver list's first name
        img[0x7D80:0x7D80 + len(self.OWNER)] = self.OWNER
        path = os.path.join(folder, "crafted.orv")
        with open(path, "wb") as f:
            f.write(img)
        return path

    def test_controls_are_escaped_in_text_and_exact_in_json(self):
        with tempfile.TemporaryDirectory() as d:
            path = self.crafted(d)
            seen = b""
            for args in (["info", path], ["laps", path, "--session", "1"], ["stats", path, "--session", "1"],
                         ["records", path], ["summary", path, "--session", "1"]):
                with self.subTest(args=args[0]):
                    p = subprocess.run([CLI, *args], capture_output=True, timeout=60)
                    self.assertEqual(p.returncode, 0, p.stderr)
                    for raw in (b"\x1b", b"\x07", b"\x08", b"\xc2\x9d"):
                        self.assertNotIn(raw, p.stdout + p.stderr)
                    seen += p.stdout
            self.assertIn(b"Ring\\x1b]0;owned\\x07", seen)
            self.assertIn(b"Bo\\x9d\\x1b[2J\xe2\x80\xba", seen)  # the C1 control escaped, \u203a as it is
            self.assertIn(b"EVIL\\x1b[8m\\x08", seen)
            # JSON escapes by its own rules: the names come back exactly.
            info = json.loads(subprocess.run([CLI, "info", path, "--json"], capture_output=True).stdout)
            self.assertIn(self.OWNER.decode("latin-1"), info["captions"]["owner"])
            # A file name is text from outside too.
            bad = os.path.join(d, "x\x1b[2J.orv")
            with open(bad, "wb") as f:
                f.write(b"short")
            p = subprocess.run([CLI, "info", bad], capture_output=True, timeout=60)
            self.assertEqual(p.returncode, 2)
            self.assertIn(b"x\\x1b[2J.orv", p.stdout)
            self.assertNotIn(b"\x1b", p.stdout + p.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=1)
