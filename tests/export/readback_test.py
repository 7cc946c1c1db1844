#!/usr/bin/python3
"""Reads the exported workbooks back with xlrd and checks what a spreadsheet
user sees: sheet names and order, cell types and values, number formats,
bold headers, centred cells and column widths. Also runs the pitdesk-cli
export commands, including the ways writing can fail.

Usage: readback_test.py --fixtures EXPORT_FIXTURES --cli PITDESK_CLI
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import xlrd

ARGS = None
OUT = None

TEXT, NUMBER, EMPTY = xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_EMPTY
CENTRE_H, CENTRE_V = 2, 1
WIDENING = 400


def setUpModule():
    global OUT
    OUT = tempfile.mkdtemp(prefix="pitdesk_readback_")
    os.chmod(OUT, 0o755)  # the read-only-folder test reads it as another user
    subprocess.run([ARGS.fixtures, OUT], check=True)


def tearDownModule():
    shutil.rmtree(OUT, ignore_errors=True)


def open_book(name):
    return xlrd.open_workbook(os.path.join(OUT, name), formatting_info=True)


class Cell:
    """One cell as xlrd reports it, with its format and font."""

    def __init__(self, book, sheet, row, col):
        c = sheet.cell(row, col) if row < sheet.nrows and col < sheet.ncols else None
        self.type = c.ctype if c else EMPTY
        self.value = c.value if c else ""
        if self.type == EMPTY:
            return
        xf = book.xf_list[c.xf_index]
        self.format = book.format_map[xf.format_key].format_str
        font = book.font_list[xf.font_index]
        self.bold = bool(font.bold) and font.weight == 700
        self.font = font.name
        self.align = (xf.alignment.hor_align, xf.alignment.vert_align)


class WorkbookCase(unittest.TestCase):
    def row(self, book, sheet, r, expected, header=False, formats=None):
        """Checks row r against a list; None = empty cell, str = text, number
        = numeric cell. Cells beyond the list must be empty."""
        for col in range(max(len(expected), sheet.ncols)):
            want = expected[col] if col < len(expected) else None
            got = Cell(book, sheet, r, col)
            where = "%s!%s%d" % (sheet.name, xlrd.colname(col), r + 1)
            if want is None:
                self.assertEqual(got.type, EMPTY, where + " should be empty, holds %r" % (got.value,))
                continue
            if isinstance(want, str):
                self.assertEqual(got.type, TEXT, where)
                self.assertEqual(got.value, want, where)
            else:
                self.assertEqual(got.type, NUMBER, where)
                self.assertAlmostEqual(got.value, want, places=6, msg=where)
            self.assertEqual(got.bold, header, where + " bold")
            self.assertEqual(got.font, "Ariel" if header else "Arial", where + " font")
            if formats and col in formats:
                self.assertEqual(got.format, formats[col], where + " format")

    def empty_rows(self, sheet, rows):
        for r in rows:
            if r < sheet.nrows:
                self.assertTrue(all(c.ctype == EMPTY for c in sheet.row(r)), "%s row %d" % (sheet.name, r + 1))

    def finished(self, book, sheet, last_col):
        """Every written cell centred both ways; columns A..last fitted and
        widened; no width set beyond."""
        self.assertEqual(sheet.ncols, last_col + 1, sheet.name + " last column")
        for r in range(sheet.nrows):
            for col in range(sheet.ncols):
                c = Cell(book, sheet, r, col)
                if c.type != EMPTY:
                    self.assertEqual(c.align, (CENTRE_H, CENTRE_V), "%s!%s%d" % (sheet.name, xlrd.colname(col), r + 1))
        for col in range(last_col + 1):
            self.assertIn(col, sheet.colinfo_map, sheet.name + " column %s width" % xlrd.colname(col))
            longest = max(len(str(Cell(book, sheet, r, col).value)) for r in range(sheet.nrows))
            width = sheet.colinfo_map[col].width - WIDENING
            # Readable: between a narrow and a very wide letter per character.
            self.assertGreaterEqual(width, 90 * longest, sheet.name + " " + xlrd.colname(col))
            self.assertLessEqual(width, 480 * max(longest, 1), sheet.name + " " + xlrd.colname(col))
        self.assertNotIn(last_col + 1, sheet.colinfo_map)


BEST_HEADER = ["Driver", "Lap No.", "Lap Time"] + ["Split %d" % j for j in range(1, 9)] + ["Split L"]
FACTS_HEADER = ["Session No.", "Track", "Track Length", "Date", "Time", "Drivers", "Environment", "Track Temp."]
DRIVERS_HEADER = ["Driver", "Odometer", "Front Left", "Front Right", "Rear Left", "Rear Right"]
TWO = "0.00"
ONE = "0.0"


def lap_header(k):
    splits = ["Split %d" % j for j in range(1, k + 1)] + (["Split L"] if k else [])
    return ["Lap No.", "Driver", "Lap Time"] + splits + ["Avg. Speed"]


class OrvaneTimes(WorkbookCase):
    @classmethod
    def setUpClass(cls):
        cls.book = open_book("orvane_Times.xls")

    def test_one_sheet_per_recorded_slot_in_order(self):
        self.assertEqual(self.book.sheet_names(), ["Session 1", "Session 2", "Session 4"])

    def test_session_with_k_0_7_8_and_special_values(self):
        b, s = self.book, self.book.sheet_by_name("Session 1")
        self.row(b, s, 0, FACTS_HEADER, header=True)
        self.row(b, s, 1, [1, "Monza", 1250, "14-3-2006", "09:05:07", 3, 21.5, 0.0], formats={6: ONE, 7: ONE})
        self.empty_rows(s, [2, 7, 8, 13, 14, 20, 24])
        self.row(b, s, 3, DRIVERS_HEADER, header=True)
        self.row(b, s, 4, ["Anna", 0.0, 65.5, 0.0, 0.0, 123.4], formats={c: ONE for c in range(1, 6)})
        self.row(b, s, 5, ["B\u00f8rge \u00c6sk\u00e5r", 0.0, 0.0, 0.0, 0.0, 0.0])
        self.row(b, s, 6, ["Christoffer Vestergaa", 0.0, 0.0, 0.0, 0.0, 0.0])
        # Best times: 65534, 65535 and 0 leave cells empty, 1 is 0.01.
        self.row(b, s, 9, BEST_HEADER, header=True)
        self.row(b, s, 10, ["Anna", 1, 83.45] + [None] * 8 + [0.01], formats={2: TWO, 11: TWO})
        self.row(b, s, 11, ["B\u00f8rge \u00c6sk\u00e5r", 2, 10.09] + [(1000 + j) / 100 for j in range(1, 9)] + [10.0],
                 formats={c: TWO for c in range(2, 12)})
        self.row(b, s, 12, ["Christoffer Vestergaa", 0])
        # k = 0: Avg. Speed in D; speed 0 is written, 65535 is not.
        self.row(b, s, 15, lap_header(0), header=True)
        self.row(b, s, 16, [1, "Anna", 83.45, 0.0], formats={2: TWO, 3: TWO})
        self.row(b, s, 17, [2, "Anna", None, None])
        self.row(b, s, 18, [3, "Anna", None, 123.45])
        self.row(b, s, 19, [4, "Anna", None, 655.34])
        # k = 7: Split L in K, Avg. Speed in L.
        self.row(b, s, 21, lap_header(7), header=True)
        for m in (1, 2):
            splits = [(700 + 10 * m + j) / 100 for j in range(1, 8)]
            self.row(b, s, 21 + m, [m, "B\u00f8rge \u00c6sk\u00e5r", (6000 + m) / 100] + splits +
                     [(700 + 10 * m) / 100, (9000 + m) / 100], formats={c: TWO for c in range(2, 12)})
        # k = 8: Avg. Speed in M, the sheet's last column.
        self.row(b, s, 25, lap_header(8), header=True)
        self.row(b, s, 26, [1, "Christoffer Vestergaa", 70.0] + [(800 + j) / 100 for j in range(1, 9)] + [8.0, 50.0])
        self.assertEqual(s.nrows, 27)
        self.finished(b, s, 12)

    def test_session_without_drivers(self):
        b, s = self.book, self.book.sheet_by_name("Session 2")
        self.row(b, s, 1, [2, "Empty", 0, "0-0-00", "00:00:00", 0, 20.0, 0.0])
        self.row(b, s, 3, DRIVERS_HEADER, header=True)
        self.row(b, s, 6, BEST_HEADER, header=True)
        self.assertEqual(s.nrows, 7)
        self.finished(b, s, 11)

    def test_driver_count_above_four_lists_four(self):
        b, s = self.book, self.book.sheet_by_name("Session 4")
        self.row(b, s, 1, [4, "Crowd", 0, "0-0-00", "00:00:00", 4, 20.0, 0.0])
        for d in range(4):
            self.row(b, s, 4 + d, ["D%d" % (d + 1), 0.0, 0.0, 0.0, 0.0, 0.0])
        self.row(b, s, 10, BEST_HEADER, header=True)
        # Sections of one lap take three rows each.
        for d in range(3):
            self.row(b, s, 17 + 3 * d, lap_header(0), header=True)
            self.row(b, s, 18 + 3 * d, [1, "D%d" % (d + 1), (5001 + d) / 100, 40.0])
        self.row(b, s, 26, lap_header(7), header=True)
        self.row(b, s, 27, [1, "D4", 50.04] + [5.0] * 8 + [40.0])
        self.finished(b, s, 11)


class CelvoTimes(WorkbookCase):
    def test_drivers_who_drove_and_lap_counts_above_255(self):
        b = open_book("celvo_Times.xls")
        self.assertEqual(b.sheet_names(), ["Session 1"])
        s = b.sheet_by_index(0)
        self.assertEqual(s.cell_value(1, 5), 2)
        self.row(b, s, 4, ["2", 0.0, 0.0, 0.0, 0.0, 0.0])
        self.row(b, s, 5, ["4", 0.0, 0.0, 0.0, 0.0, 0.0])
        self.row(b, s, 8, BEST_HEADER, header=True)
        self.row(b, s, 9, ["2", 7, 43.21])
        self.row(b, s, 10, ["4", 0])
        # 300 laps: the low 8 bits give 44 rows; no speeds on a Celvo.
        self.row(b, s, 13, lap_header(1), header=True)
        for m in range(1, 45):
            self.row(b, s, 13 + m, [m, "2", (4000 + m) / 100, (2000 + m) / 100, (2000 - m) / 100])
        self.empty_rows(s, [58])
        # 256 laps: a header and no rows.
        self.row(b, s, 59, lap_header(0), header=True)
        self.assertEqual(s.nrows, 60)
        self.finished(b, s, 11)


class AccentedTimes(WorkbookCase):
    def test_twenty_sessions_with_windows_1252_names(self):
        b = open_book("accented_Times.xls")
        self.assertEqual(b.sheet_names(), ["Session %d" % s for s in range(1, 21)])
        for s in b.sheets():
            self.assertTrue(s.cell_value(1, 1).startswith("\u00c6r\u00f8sk\u00f8bing Bane"), s.name)
            self.assertEqual(s.cell_value(4, 0), "S\u00f8ren \u00c5kj\u00e6r Bj\u00f8rnstr\u00f8")
            self.finished(b, s, s.ncols - 1)


class NameLists(WorkbookCase):
    def check(self, name, header, values):
        b = open_book(name)
        self.assertEqual(b.sheet_names(), ["Sheet1"])
        s = b.sheet_by_index(0)
        self.row(b, s, 0, header, header=True)
        names = (["Anna", "Bo", "", "Carl", "Dan", "\u00c6be", "Kirseb\u00e6rtr\u00e6 " * 20] if "Drivers" in name
                 else ["Monza", "Spa", "", "Ring", "Big"])
        for i in range(1, 25):
            self.row(b, s, i, [i, names[i - 1] if i <= len(names) else "", values[i - 1] if i <= len(values) else 0],
                     formats={0: "General", 2: "General"})
        self.assertEqual(s.nrows, 25)
        self.finished(b, s, 2)

    def test_drivers(self):
        self.check("grid_Drivers.xls", ["Driver no.", "Driver name", "Odometer"], [123.4, 1500, 0, 12.5, 0, 7.25, 1])

    def test_tracks(self):
        self.check("grid_Tracks.xls", ["Track no.", "Track name", "Length"], [1250, 0, 0, -3, 0])


def stress_text(i):
    return "%d:" % i + ["a", "\u00e9", "\u03c9"][i % 3] * (i % 300)


class Writer(WorkbookCase):
    def test_shared_strings_across_continue_records_and_large_integers(self):
        b = xlrd.open_workbook(os.path.join(OUT, "strings.xls"))
        self.assertEqual(b.sheet_names(), ["Str\u00e6ng", "Sheet2"])
        s = b.sheet_by_index(0)
        for i in range(3000):
            self.assertEqual(s.cell_value(i // 7, i % 7), stress_text(i), i)
        self.assertEqual(s.cell_value(0, 8), "x\u03c9" * 10000)
        self.assertEqual([s.cell_value(r, 9) for r in range(4)], [536870911, 536870912, -536870912, -2147483648])
        self.assertEqual(b.sheet_by_index(1).nrows, 0)


class Cli(unittest.TestCase):
    def run_cli(self, *args, shell_prefix=None):
        cmd = [ARGS.cli] + list(args)
        if shell_prefix:
            cmd = ["/bin/sh", "-c", shell_prefix + ' exec "$0" "$@"'] + cmd
        return subprocess.run(cmd, capture_output=True, text=True)

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="pitdesk_cli_export_")

    def tearDown(self):
        os.chmod(self.dir, 0o755)
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_exports_from_a_session_file(self):
        for command, sheets in (("export-times", ["Session 1", "Session 2", "Session 4"]),
                                ("export-drivers", ["Sheet1"]), ("export-tracks", ["Sheet1"])):
            target = os.path.join(self.dir, command + ".xls")
            r = self.run_cli(command, os.path.join(OUT, "orvane.orv"), target)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(xlrd.open_workbook(target).sheet_names(), sheets)

    def test_nothing_recorded_writes_nothing(self):
        target = os.path.join(self.dir, "t.xls")
        r = self.run_cli("export-times", os.path.join(OUT, "nothing.orv"), target)
        self.assertEqual(r.returncode, 0)
        self.assertIn("nothing exported", r.stdout)
        self.assertFalse(os.path.exists(target))

    def test_wrong_and_unreadable_files(self):
        wrong = os.path.join(self.dir, "wrong.orv")
        with open(wrong, "wb") as f:
            f.write(b"\0" * 1000)
        r = self.run_cli("export-times", wrong, os.path.join(self.dir, "t.xls"))
        self.assertEqual(r.returncode, 2)
        self.assertIn("Wrong file!", r.stdout)
        r = self.run_cli("export-times", os.path.join(self.dir, "missing.orv"), os.path.join(self.dir, "t.xls"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("No such file or directory", r.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ["wrong.orv"])

    def test_target_is_a_directory(self):
        r = self.run_cli("export-tracks", os.path.join(OUT, "orvane.orv"), self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertIn("Cannot write %s: Is a directory" % self.dir, r.stderr)
        self.assertEqual(os.listdir(self.dir), [])

    def test_full_disk_leaves_the_old_file(self):
        target = os.path.join(self.dir, "t.xls")
        with open(target, "w") as f:
            f.write("old")
        # A 16 kB file-size limit fails the write as a full disk would.
        r = self.run_cli("export-times", os.path.join(OUT, "accented.orv"), target,
                         shell_prefix="trap '' XFSZ; ulimit -f 16;")
        self.assertEqual(r.returncode, 1)
        self.assertIn("Cannot write %s: File too large" % target, r.stderr)
        self.assertEqual(os.listdir(self.dir), ["t.xls"])
        with open(target) as f:
            self.assertEqual(f.read(), "old")

    def test_read_only_folder(self):
        prefix = None
        if os.geteuid() == 0:
            setpriv = shutil.which("setpriv")
            if not setpriv:
                self.skipTest("running as root without setpriv")
            prefix = "exec %s --reuid=65534 --regid=65534 --clear-groups \"$0\" \"$@\"; " % setpriv
        os.chmod(self.dir, 0o555)
        target = os.path.join(self.dir, "t.xls")
        r = self.run_cli("export-drivers", os.path.join(OUT, "orvane.orv"), target, shell_prefix=prefix)
        if r.returncode != 1 and "cannot read" in r.stderr:
            self.skipTest("the fixtures are not readable by nobody")
        if r.returncode == 1 and "cannot start" in r.stderr:
            self.skipTest("pitdesk-cli-full, which writes workbooks, cannot be run by nobody here")
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("Cannot write %s: Permission denied" % target, r.stderr)
        self.assertEqual(os.listdir(self.dir), [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--cli", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)
