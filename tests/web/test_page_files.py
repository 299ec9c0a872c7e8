#!/usr/bin/env python3
"""The browser page's static server and its list of files, on temporary folders.

Run with plain python3: the server must answer on loopback only, name WebAssembly as browsers need,
hand out nothing outside its folder, and files.json must list every file with its size and a
version that follows their contents.
"""

import http.client
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB_SERVE = os.path.join(ROOT, "scripts", "web-serve")
FILES_JSON = os.path.join(ROOT, "web", "FilesJson.cmake")


def start_server(folder, port="0"):
    """Starts web-serve on FOLDER; returns the process and the port it says it listens on."""
    proc = subprocess.Popen([sys.executable, WEB_SERVE, folder, port], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    line = proc.stdout.readline()
    if not line.startswith("Portlot is at http://127.0.0.1:"):
        proc.kill()
        out, err = proc.communicate()
        raise AssertionError("web-serve did not start: %r %r" % (line, err))
    address = line.split("http://", 1)[1].split("/", 1)[0]
    return proc, int(address.rsplit(":", 1)[1]), line


def stop_server(proc):
    proc.send_signal(signal.SIGINT)
    try:
        out, err = proc.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
    return proc.returncode, err


def get(port, path, method="GET"):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        conn.putrequest(method, path, skip_host=False, skip_accept_encoding=True)  # the path goes as written
        conn.endheaders()
        response = conn.getresponse()
        return response.status, dict((k.lower(), v) for k, v in response.getheaders()), response.read()
    finally:
        conn.close()


class WebServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="portlot-web-")
        cls.site = os.path.join(cls.tmp, "site")
        cls.outside = os.path.join(cls.tmp, "outside")
        os.makedirs(os.path.join(cls.site, "sub"))
        os.makedirs(cls.outside)
        cls.files = {
            "index.html": b"<!doctype html><title>page</title>",
            "portlot.wasm": b"\0asm\1\0\0\0",
            "portlot.js": b"var x = 1;",
            "portlot.data": bytes(range(256)) * 4,
            "manifest.webmanifest": b"{}",
            "sub/index.html": b"sub page",
        }
        for name, body in cls.files.items():
            with open(os.path.join(cls.site, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.outside, "secret"), "wb") as f:
            f.write(b"SECRET-OUTSIDE")
        os.symlink(os.path.join(cls.outside, "secret"), os.path.join(cls.site, "link-out"))
        os.symlink(cls.outside, os.path.join(cls.site, "folder-out"))
        os.symlink(os.path.join(cls.site, "portlot.js"), os.path.join(cls.site, "link-in.js"))
        cls.proc, cls.port, cls.banner = start_server(cls.site)

    @classmethod
    def tearDownClass(cls):
        stop_server(cls.proc)
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_listens_on_loopback_only_and_says_where(self):
        self.assertEqual(self.banner.strip(), "Portlot is at http://127.0.0.1:%d/ (Ctrl-C stops it)" % self.port)
        status, _, body = get(self.port, "/")
        self.assertEqual((status, body), (200, self.files["index.html"]))
        # Bound to 127.0.0.1 itself, not to every address: even another loopback address finds nobody.
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.2", self.port), timeout=5).close()
        with open("/proc/net/tcp") as table:
            listening = [line.split()[1] for line in table.readlines()[1:] if line.split()[3] == "0A"]
        self.assertIn("0100007F:%04X" % self.port, listening)
        self.assertNotIn("00000000:%04X" % self.port, listening)

    def test_types_browsers_need_and_no_http_caching(self):
        cases = [
            ("/portlot.wasm", "application/wasm"),
            ("/portlot.js", "text/javascript"),
            ("/portlot.data", "application/octet-stream"),
            ("/manifest.webmanifest", "application/manifest+json"),
            ("/index.html", "text/html; charset=utf-8"),
            ("/portlot.wasm?v=3", "application/wasm"),
        ]
        for path, kind in cases:
            with self.subTest(path=path):
                status, headers, body = get(self.port, path)
                self.assertEqual(status, 200)
                self.assertEqual(headers["content-type"], kind)
                self.assertEqual(headers["cache-control"], "no-cache")
                self.assertEqual(body, self.files[path.split("?")[0].lstrip("/")])
                self.assertEqual(int(headers["content-length"]), len(body))
        status, headers, body = get(self.port, "/portlot.wasm", "HEAD")
        self.assertEqual((status, headers["content-type"], body), (200, "application/wasm", b""))

    def test_nothing_outside_the_folder(self):
        for path in ["/../outside/secret", "/%2e%2e/outside/secret", "/sub/../../outside/secret",
                     "/sub/%2E%2E/%2e%2e/outside/secret", "/..%2foutside%2fsecret", "/link-out",
                     "/folder-out/secret", "/folder-out/", "/%00", "/..\\outside\\secret", "/nothing-here"]:
            with self.subTest(path=path):
                status, _, body = get(self.port, path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"SECRET", body)
        # A link that stays inside is an ordinary file.
        status, _, body = get(self.port, "/link-in.js")
        self.assertEqual((status, body), (200, self.files["portlot.js"]))

    def test_a_sub_folder_is_reached_by_its_slashed_address(self):
        status, headers, _ = get(self.port, "/sub")
        self.assertEqual((status, headers["location"]), (301, "/sub/"))
        status, _, body = get(self.port, "/sub/")
        self.assertEqual((status, body), (200, b"sub page"))
        # A doubled slash must not turn the redirect into an address on another host.
        status, headers, _ = get(self.port, "//sub")
        self.assertEqual((status, headers["location"]), (301, "/sub/"))


class WebServeLifeTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="portlot-web-")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def test_ctrl_c_stops_it_quietly(self):
        proc, port, _ = start_server(self.tmp)
        self.assertEqual(get(port, "/absent")[0], 404)
        code, err = stop_server(proc)
        self.assertEqual(code, 0)
        self.assertNotIn("Traceback", err)
        self.assertNotIn("KeyboardInterrupt", err)

    def test_a_taken_port_is_said_plainly(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen(1)
            port = taken.getsockname()[1]
            run = subprocess.run([sys.executable, WEB_SERVE, self.tmp, str(port)], capture_output=True, text=True,
                                 timeout=30)
        self.assertEqual(run.returncode, 1)
        self.assertIn("port %d on 127.0.0.1 is already taken" % port, run.stderr)
        self.assertNotIn("Traceback", run.stderr)

    def test_bad_arguments(self):
        for args in [[os.path.join(self.tmp, "absent")], [self.tmp, "http"], [self.tmp, "70000"], []]:
            with self.subTest(args=args):
                run = subprocess.run([sys.executable, WEB_SERVE, *args], capture_output=True, text=True, timeout=30)
                self.assertEqual(run.returncode, 2)
                self.assertTrue(run.stderr.strip())
                self.assertNotIn("Traceback", run.stderr)


class FilesJsonTest(unittest.TestCase):
    def setUp(self):
        self.cmake = shutil.which("cmake")
        if not self.cmake:
            self.fail("cmake is not on PATH")
        self.dir = tempfile.mkdtemp(prefix="portlot-files-")
        os.makedirs(os.path.join(self.dir, "icons"))
        self.names = ["index.html", "portlot.js", "portlot.wasm", "portlot.data", "icons/icon-192.png"]
        for i, name in enumerate(self.names):
            self.write(name, bytes([i]) * (100 * i + 7))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write(self, name, body):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(body)

    def run_script(self, names, separator="|"):
        return subprocess.run([self.cmake, "-DDIR=" + self.dir, "-DFILES=" + separator.join(names), "-P", FILES_JSON],
                              capture_output=True, text=True, timeout=60)

    def listing(self):
        run = self.run_script(self.names)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(self.dir, "files.json")) as f:
            return json.load(f)

    def test_every_file_with_its_size(self):
        for separator in ["|", ";"]:
            with self.subTest(separator=separator):
                run = self.run_script(self.names + ["files.json"], separator)
                self.assertEqual(run.returncode, 0, run.stderr)
                with open(os.path.join(self.dir, "files.json")) as f:
                    listing = json.load(f)
                expected = {name: os.path.getsize(os.path.join(self.dir, name)) for name in self.names}
                self.assertEqual(listing["files"], expected)  # and not files.json itself
                self.assertRegex(listing["version"], r"^[0-9a-f]{16}$")

    def test_version_follows_the_contents(self):
        first = self.listing()["version"]
        self.assertEqual(self.listing()["version"], first)
        # One byte changed, the size the same: still a new version.
        self.write("portlot.wasm", b"\xff" + bytes([2]) * 206)
        second = self.listing()["version"]
        self.assertNotEqual(second, first)
        # A page file counts as much as the game's.
        self.write("icons/icon-192.png", b"other icon")
        self.assertNotEqual(self.listing()["version"], second)

    def test_a_missing_or_outside_file_stops_it(self):
        good = self.listing()
        for names, said in [(self.names + ["portlot.worker.js"], "portlot.worker.js is missing"),
                            (self.names + ["../elsewhere"], "not a plain path"),
                            (self.names + ["/etc/passwd"], "not a plain path"),
                            ([], "names no file")]:
            with self.subTest(names=names):
                run = self.run_script(names)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(said, run.stderr)
                with open(os.path.join(self.dir, "files.json")) as f:
                    self.assertEqual(json.load(f), good)  # the last good list is left as it was


if __name__ == "__main__":
    unittest.main(verbosity=2)
