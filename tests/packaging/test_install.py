"""The installation as a user gets it: `cmake --install` into a fresh prefix,
the desktop entry, the file type and the icons in their places, and the
installed programs starting from there."""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"
HAVE_GUI = os.path.exists(os.path.join(BUILD, "src", "app", "pitdesk"))

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.dir.name, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True,
                       capture_output=True, text=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def installed(self):
        files = set()
        for root, _, names in os.walk(self.prefix):
            for name in names:
                files.add(os.path.relpath(os.path.join(root, name), self.prefix))
        return files

    def test_files_are_in_their_standard_places(self):
        expected = {
            "bin/pitdesk-cli",
            "lib/udev/rules.d/70-pitdesk-timers.rules",
            "libexec/pitdesk/pitdesk-timer-access", "libexec/pitdesk/pitdesk-cli-full", "share/polkit-1/actions/example.trenvik.pitdesk.policy",
            "share/man/man1/pitdesk-cli.1.gz", "share/man/man1/pitdesk.1.gz", "share/doc/pitdesk/copyright",
            "share/doc/pitdesk/README.md",
            "share/pitdesk/Language/Pitdesk.DAN.qm",
        }
        if HAVE_GUI:
            expected |= {"bin/pitdesk", "share/applications/pitdesk.desktop", "share/doc/pitdesk/manual/en/index.md",
                         "share/mime/packages/pitdesk-session.xml"}
            for size in ICON_SIZES:
                expected.add(f"share/icons/hicolor/{size}x{size}/apps/pitdesk.png")
                expected.add(f"share/icons/hicolor/{size}x{size}/mimetypes/application-x-pitdesk-session.png")
        missing = expected - self.installed()
        self.assertFalse(missing, f"not installed: {sorted(missing)}")
        for program in ("bin/pitdesk-cli", "bin/pitdesk") if HAVE_GUI else ("bin/pitdesk-cli",):
            self.assertTrue(os.access(self.path(program), os.X_OK), program)

    def test_timer_access_helper_has_its_polkit_action(self):
        policy = self.path("share/polkit-1/actions/example.trenvik.pitdesk.policy")
        p = subprocess.run(["xmllint", "--noout", policy], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        with open(policy, encoding="utf-8") as f:
            text = f.read()
        helper = self.path("libexec/pitdesk/pitdesk-timer-access")
        self.assertIn(f'<annotate key="org.freedesktop.policykit.exec.path">{helper}</annotate>', text)
        self.assertEqual(text.count("<allow_active>auth_admin</allow_active>"), 1)
        # The installed helper takes USB IDs and nothing else.
        p = subprocess.run([helper, "/tmp/rule"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 2, p.stderr)

    def test_man_page_reads(self):
        page = subprocess.run(["gzip", "-dc", self.path("share/man/man1/pitdesk-cli.1.gz")],
                              capture_output=True, text=True, check=True).stdout
        self.assertIn(".TH PITDESK-CLI 1", page)
        self.assertIn("export-times", page)

    @unittest.skipUnless(HAVE_GUI, "desktop program not built")
    def test_desktop_entry_is_valid(self):
        entry = self.path("share/applications/pitdesk.desktop")
        p = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        with open(entry, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("Exec=pitdesk %f", text)
        self.assertIn("MimeType=application/x-pitdesk-session;", text)

    @unittest.skipUnless(HAVE_GUI, "desktop program not built")
    def test_file_type_registers_glob_and_signatures(self):
        xml = self.path("share/mime/packages/pitdesk-session.xml")
        p = subprocess.run(["xmllint", "--noout", xml], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        # update-mime-database checks the file against its schema and compiles it.
        mime = os.path.join(self.dir.name, "mime")
        os.makedirs(os.path.join(mime, "packages"))
        shutil.copy(xml, os.path.join(mime, "packages"))
        p = subprocess.run(["update-mime-database", "-V", mime], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertNotIn("Error", p.stderr + p.stdout)
        with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
            self.assertIn("application/x-pitdesk-session:*.orv", f.read())
        with open(os.path.join(mime, "magic"), "rb") as f:
            magic = f.read()
        self.assertIn(b"[50:application/x-pitdesk-session]", magic)
        self.assertIn(b">32512=", magic)
        self.assertIn(b">16128=", magic)

    def test_installed_command_line_tool_runs(self):
        out = os.path.join(self.dir.name, "made.orv")
        p = subprocess.run([self.path("bin/pitdesk-cli"), "generate", out], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        p = subprocess.run([self.path("bin/pitdesk-cli"), "info", out], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("Orvane", p.stdout)
        # A workbook is written by pitdesk-cli-full, which pitdesk-cli finds in libexec.
        book = os.path.join(self.dir.name, "made.xls")
        p = subprocess.run([self.path("bin/pitdesk-cli"), "export-times", out, book], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertGreater(os.path.getsize(book), 0)

    def test_installed_programs_find_their_translations(self):
        home = os.path.join(self.dir.name, "home-da")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        made = os.path.join(self.dir.name, "da.orv")
        subprocess.run([self.path("bin/pitdesk-cli"), "generate", made], check=True, capture_output=True)
        p = subprocess.run([self.path("bin/pitdesk-cli"), "--language", "da", "info", made], capture_output=True,
                           text=True, env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertNotIn("could not be read", p.stderr)
        self.assertIn("Ejer:  ", p.stdout)
        # pitdesk-cli-full, in libexec/pitdesk, finds them too: the workbook's headers are Danish.
        import xlrd
        book = os.path.join(self.dir.name, "da.xls")
        p = subprocess.run([self.path("bin/pitdesk-cli"), "--language", "da", "export-times", made, book],
                           capture_output=True, text=True, env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertNotIn("could not be read", p.stderr)
        self.assertEqual(xlrd.open_workbook(book).sheet_by_index(0).cell_value(0, 0), "Session nr.")

    @unittest.skipUnless(HAVE_GUI, "desktop program not built")
    def test_installed_program_starts_and_keeps_settings_in_the_config_folder(self):
        home = os.path.join(self.dir.name, "home")
        runtime = os.path.join(self.dir.name, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"))
        program = subprocess.Popen([self.path("bin/pitdesk")], cwd=home, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            # Running, with its window up: it answers another start's request.
            socket_path = os.path.join(runtime, "pitdesk-%d.socket" % os.geteuid())
            self.assertEqual(ask_running_program(program, socket_path, b"SHOW\n"), b"OK\n",
                             program.stderr.read().decode() if program.poll() is not None else "")
        finally:
            program.send_signal(signal.SIGTERM)
            program.wait(timeout=60)
        self.assertFalse(os.path.exists(self.path("bin/Pitdesk.ini")))
        self.assertTrue(os.path.isdir(os.path.join(home, ".config", "Trenvik", "Pitdesk")))


def ask_running_program(program, socket_path, request):
    """The answer of the program listening on socket_path to request; b""
    when the program ends first. The wait for its socket has a deadline only
    so that a program that never listens fails the test."""
    deadline = time.monotonic() + 120
    while not os.path.exists(socket_path):
        if program.poll() is not None or time.monotonic() > deadline:
            return b""
        time.sleep(0.02)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(120)
        s.connect(socket_path)
        s.sendall(request)
        answer = b""
        while not answer.endswith(b"\n"):
            part = s.recv(64)
            if not part:
                break
            answer += part
        return answer

if __name__ == "__main__":
    unittest.main()
