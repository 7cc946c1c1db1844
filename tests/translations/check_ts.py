"""The translations are whole: every text marked in the code has a finished
translation, and each translation keeps what the program fills in or relies
on (placeholders, printf conversions, surrounding blanks, an accelerator)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

LUPDATE, TS, *SOURCES = sys.argv[1:]
del sys.argv[1:]

QT_MARKER = re.compile(r"%(\d+)")
PRINTF = re.compile(r"%(?:%|[-+ #0-9.*]*([hlLqjzt]*[diouxXeEfFgGaAcsp]))")
ACCELERATOR = re.compile(r"&(?!&)\S")


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message.findtext("source"), message.find("translation")


def conversions(text):
    return [m.group(1) for m in PRINTF.finditer(text) if m.group(1)]


class TranslationsTest(unittest.TestCase):
    def test_every_message_is_translated(self):
        for context, source, translation in messages(TS):
            with self.subTest(context=context, source=source):
                self.assertIsNone(translation.get("type"))  # unfinished, vanished or obsolete
                self.assertTrue(translation.text)

    def test_translations_keep_what_the_program_relies_on(self):
        for context, source, translation in messages(TS):
            text = translation.text or ""
            with self.subTest(context=context, source=source):
                if QT_MARKER.search(source):
                    self.assertEqual(sorted(QT_MARKER.findall(text)), sorted(QT_MARKER.findall(source)))
                else:
                    self.assertEqual(conversions(text), conversions(source))
                self.assertEqual(len(text) - len(text.lstrip()), len(source) - len(source.lstrip()))
                self.assertEqual(len(text) - len(text.rstrip()), len(source) - len(source.rstrip()))
                self.assertEqual(bool(ACCELERATOR.search(text)), bool(ACCELERATOR.search(source)))

    def test_the_file_is_up_to_date_with_the_code(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, os.path.basename(TS))
            shutil.copy(TS, copy)
            subprocess.run([LUPDATE, "-silent", "-locations", "none", "-no-obsolete", *SOURCES, "-ts", copy],
                           check=True, capture_output=True)
            fresh = {(c, s): t.get("type") for c, s, t in messages(copy)}
            committed = {(c, s) for c, s, _ in messages(TS)}
        self.assertEqual([k for k, kind in fresh.items() if kind], [], "texts in the code without a translation")
        self.assertEqual(sorted(committed - set(fresh)), [], "translations of texts no longer in the code")


if __name__ == "__main__":
    unittest.main()
