#!/usr/bin/env python3
"""The band view as the band meets it: `kantiro-cli bandview` plays the demo song (with its
chord lines) through the software synthesizer and serves the page; a real browser (headless
Chromium driven by Selenium) opens the link and reads the current line from the page as the
song goes on, chords over it. Without the key the server gives 403 and, for the page, a few
words of ours. When the program goes away the page says so and its clock stands still, and
when it is back the page shows the state again by itself; with a new key it says once that
the link is void and stops trying. Then the window program (under Xvfb), started with the band
view on in its settings, serves at once; the page's Play starts the song and its lines follow,
Stop on the page holds it, and S pressed in the window stops the page's clock as well.

Run by ctest inside scripts/test-servers.sh; without it the test is skipped (exit code 77).
"""
import configparser
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_e2e import GERMAN, SKIP, clean_up, start_x  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SONGS = os.path.join(ROOT, "data", "songs")
CHROMIUM, DRIVER = "/usr/bin/chromium", "/usr/bin/chromedriver"

# The sung text of the current line, without the chords hung into it.
SUNG = """
const node = document.getElementById('current');
if (!node) return null;
const text = (n) => n.nodeType === 3 ? n.textContent
    : n.classList && n.classList.contains('c') ? '' : Array.from(n.childNodes).map(text).join('');
return text(node).trim();
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def status_and_body(url):
    try:
        with urllib.request.urlopen(url, timeout=10) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


def serves(url):
    try:
        return status_and_body(url)[0] == 200
    except urllib.error.URLError:
        return False


def start_band_view(cli, song, port, settings):
    process = subprocess.Popen([cli, "bandview", song, "--synth", "--listen", f"127.0.0.1:{port}", "--settings", settings],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    assert line.startswith("Bandansicht: http://127.0.0.1:"), f"kein Link: {line!r} {process.stderr.read()}"
    return process, line.split(" ", 1)[1].strip()


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGINT)
        try:
            process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_for(check, limit, what):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError(f"{what}: nicht innerhalb von {limit} s")


def sung_lines_while(driver, count, limit):
    """The current lines as the page shows them, until `count` differ or `limit` seconds pass."""
    seen = []
    deadline = time.monotonic() + limit
    while len(seen) < count and time.monotonic() < deadline:
        text = driver.execute_script(SUNG)
        if text and (not seen or seen[-1] != text):
            seen.append(text)
        time.sleep(0.02)
    return seen


REFUSED = "Dieser Link gilt nicht (mehr). Bitte den neuen Link oder QR-Code verwenden."


def elapsed(driver):
    return driver.execute_script("return document.getElementById('elapsed').textContent")


def clock_stands(driver, seconds=2.5):
    """Whether the page's clock shows the same time `seconds` later."""
    before = elapsed(driver)
    time.sleep(seconds)
    return elapsed(driver) == before


def window_serves(kantiro, driver, folder, song, sung):
    """The window program with BandViewActive=1: the page plays and stops the song remotely, and
    a Stop pressed in the window reaches the page at once."""
    port, key = free_port(), "00112233445566778899aabbccddeeff"
    config = os.path.join(folder, "config")
    os.makedirs(os.path.join(config, "Brevon"), exist_ok=True)
    with open(os.path.join(config, "Brevon", "Kantiro 4.ini"), "w", encoding="utf-8") as ini:
        ini.write(f"[General]\nBandViewActive=1\nBandViewPort={port}\nBandViewAddress=127.0.0.1\n"
                  f"BandViewKey={key}\nBandViewRemote=1\n")
    xvfb, display = start_x(folder)
    env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=config,
               XDG_STATE_HOME=os.path.join(folder, "state"), XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    env.pop("QT_QPA_PLATFORM", None)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    log = open(os.path.join(folder, "kantiro.log"), "w")
    app = subprocess.Popen([kantiro, song], env={**env, **GERMAN}, stdout=log, stderr=subprocess.STDOUT)
    try:
        base = f"http://127.0.0.1:{port}"
        wait_for(lambda: app.poll() is not None or serves(f"{base}/?key={key}"), 30, "das Programm bietet die Bandansicht an")
        assert app.poll() is None, "das Programm endete"
        code, body = status_and_body(f"{base}/?key={'f' * 32}")
        assert code == 403 and REFUSED in body.decode("utf-8"), (code, body[:200])
        driver.get(f"{base}/?key={key}")
        wait_for(lambda: driver.execute_script("return document.getElementById('title').textContent"), 10, "Titel")
        play = wait_for(lambda: driver.execute_script(
            "const r = document.getElementById('remote'); return r && !r.hidden && document.getElementById('play')"),
            10, "die Fernbedienung auf der Seite")
        time.sleep(3)  # the synthesizer loads behind the progress window
        play.click()
        seen = sung_lines_while(driver, 3, 40)
        assert len(seen) >= 3, f"nach Play zeigte die Seite nur {seen}"
        positions = [sung.index(text) for text in seen]
        assert positions == sorted(positions), (seen, sung)
        driver.find_element("id", "stop").click()
        time.sleep(0.5)
        held = driver.execute_script(SUNG)
        time.sleep(4)
        assert driver.execute_script(SUNG) == held, "nach Stop lief das Lied weiter"

        # Played from the page, stopped with S in the window: the page stops at once as well.
        play.click()
        wait_for(lambda: driver.execute_script("return document.getElementById('play').disabled"), 10, "Play")
        time.sleep(1.5)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "entchen.mid"],
                                capture_output=True, text=True, env=env, timeout=30).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        subprocess.run(["xdotool", "key", "s"], env=env, check=True)
        wait_for(lambda: not driver.execute_script("return document.getElementById('play').disabled"), 2,
                 "nach S im Fenster ist Play auf der Seite wieder frei")
        assert clock_stands(driver), "nach S im Fenster lief die Uhr der Seite weiter"
        return seen
    finally:
        stop(app)
        stop(xvfb)
        log.close()


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        # Debian's python3-selenium belongs to the system's Python.
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise
    for program in (CHROMIUM, DRIVER):
        assert os.path.exists(program), f"{program} fehlt (scripts/install-deps.sh installiert es)"

    cli, kantiro = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="kantiro-band-")
    processes, driver = [], None
    try:
        settings = os.path.join(folder, "Kantiro 4.ini")
        open(settings, "w").close()
        song = os.path.join(folder, "entchen.mid")
        subprocess.run([cli, "autotime", os.path.join(SONGS, "alle-meine-entchen.mid"),
                        os.path.join(SONGS, "alle-meine-entchen-akkorde.txt"), "-o", song, "--settings", settings],
                       check=True, capture_output=True)
        listed = subprocess.run([cli, "lyrics", song, "--settings", settings], check=True, capture_output=True,
                                text=True).stdout.splitlines()
        texts = [line.split(" ", 1)[1] if " " in line else "" for line in listed]
        sung = [t for t in texts if t.strip() and not re.fullmatch(r"(\s*[A-H][#b]?(m|7|maj7|m7|sus4|dim)*\s*)+", t)]
        assert len(sung) >= 4, listed

        port = free_port()
        process, link = start_band_view(cli, song, port, settings)
        processes.append(process)
        key = link.split("key=", 1)[1]
        stored = configparser.ConfigParser()
        stored.read(settings)
        assert stored["General"]["BandViewKey"] == key, "der neue Schlüssel steht nicht in den Einstellungen"
        assert re.fullmatch(r"[0-9a-f]{32}", key), key

        # Without the key, or with a wrong one: 403, a few words of ours for the page and nothing
        # at all for the stream and the script.
        base = f"http://127.0.0.1:{port}"
        for url in (f"{base}/", f"{base}/?key={'0' * 32}"):
            code, body = status_and_body(url)
            assert code == 403 and REFUSED in body.decode("utf-8") and key not in body.decode("utf-8"), (url, code)
        for url in (f"{base}/events", f"{base}/app.js"):
            code, body = status_and_body(url)
            assert (code, body) == (403, b""), f"{url}: {code} {body[:80]!r}"
        assert status_and_body(f"{base}/../etc/passwd?key={key}")[0] == 404

        options = Options()
        for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--disable-dev-shm-usage", f"--user-data-dir={os.path.join(folder, 'chromium')}",
                         "--window-size=390,844"):
            options.add_argument(argument)
        # A German browser: the page speaks the reader's language, and these tests read its German.
        options.add_argument("--lang=de-DE")
        options.add_experimental_option("prefs", {"intl.accept_languages": "de-DE,de"})
        options.binary_location = CHROMIUM
        driver = webdriver.Chrome(service=Service(DRIVER), options=options)

        # A browser without the key gets no page, only the words that say so.
        driver.get(f"{base}/")
        assert driver.execute_script("return document.getElementById('current')") is None, "Seite ohne Schlüssel"
        assert REFUSED in driver.execute_script("return document.body.textContent")

        # With the link: the lines as the song plays, in the song's order, chords over them.
        driver.get(link)
        seen, chorded = [], False
        deadline = time.monotonic() + 60
        while len(seen) < 4 and time.monotonic() < deadline:
            text = driver.execute_script(SUNG)
            if text and (not seen or seen[-1] != text):
                seen.append(text)
                chorded = chorded or driver.execute_script("return document.querySelectorAll('#current .c').length") > 0
            time.sleep(0.02)
        assert len(seen) >= 4, f"die Seite zeigte nur {seen}"
        positions = [sung.index(text) for text in seen]
        assert positions == sorted(positions) and len(set(positions)) == len(positions), (seen, sung)
        assert chorded, "keine Akkorde über den Zeilen"
        assert driver.execute_script("return document.getElementById('connection').hidden")

        # The program goes away: the page says so and its clock stands. It comes back: the page
        # shows the song again.
        stop(process)
        wait_for(lambda: not driver.execute_script("return document.getElementById('connection').hidden"), 15,
                 "die Seite meldet die verlorene Verbindung")
        assert "Verbindung verloren" in driver.execute_script("return document.getElementById('connection').textContent")
        assert clock_stands(driver), "ohne Verbindung lief die Uhr der Seite weiter"
        process, again = start_band_view(cli, song, port, settings)
        processes.append(process)
        assert again == link, "derselbe Schlüssel beim zweiten Start"
        wait_for(lambda: driver.execute_script("return document.getElementById('connection').hidden"), 20,
                 "die Seite verbindet sich neu")
        wait_for(lambda: driver.execute_script("return document.getElementById('title').textContent"), 5, "Titel")
        print("Zeilen auf der Seite:", " | ".join(seen))
        stop(process)

        # A new key: the open page says once that its link is void, and stays with that.
        with open(settings, "w", encoding="utf-8") as ini:
            ini.write("[General]\nBandViewKey=%s\n" % ("ab" * 16))
        process, renewed = start_band_view(cli, song, port, settings)
        processes.append(process)
        assert renewed != link
        connection = "return document.getElementById('connection').textContent"
        wait_for(lambda: driver.execute_script(connection) == REFUSED, 20, "die Seite meldet den ungültigen Link")
        for _ in range(16):  # beyond the page's own check for a silent stream (6 s)
            time.sleep(0.5)
            assert driver.execute_script(connection) == REFUSED, "die Meldung wechselt"
        stop(process)
        shown = window_serves(kantiro, driver, folder, song, sung)
        print("Zeilen vom Fenster:", " | ".join(shown))
        return 0
    finally:
        if driver is not None:
            driver.quit()
        clean_up(processes, folder, stop)


if __name__ == "__main__":
    sys.exit(main())
