#!/usr/bin/env python3
"""The band's pages through an evening, as the players meet them: `kantiro-cli bandview` plays a
set list (the demo song with its chord lines, then an audio song made by sox with its LRC
sidecar) and three phones read it in headless Chromium, each with its own storage: one at
concert pitch, one with a capo in the second fret, one on a B-flat instrument. Each reads the
chords for its instrument and keeps its choice across a reload; a live key change pressed on
one page moves all three at once and the key as played shows on each. An instrument the page
does not know reads concert pitch. The set overview lists the songs with the current one
marked; the next song is the audio song, and its lines follow it on the page in their order.

Run by ctest inside scripts/test-servers.sh; without it the test is skipped (exit code 77).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from band_view_e2e import CHROMIUM, DRIVER, SONGS, SUNG, free_port, start_band_view, stop, wait_for  # noqa: E402
from window_e2e import SKIP, clean_up  # noqa: E402

PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Each instrument's chords lie this many semitones from concert pitch.
INSTRUMENTS = {"concert": 0, "capo2": -2, "bb": 2}

# The audio song's lines and when they begin (seconds).
AUDIO_LINES = ["Erste Zeile vom Band", "Zweite Zeile kommt danach", "Dritte Zeile in der Mitte",
               "Vierte Zeile fast am Ende", "Fünfte Zeile ganz zum Schluss"]

# The current line as one reading: its sung text and the chords over it.
LINE = SUNG.replace("return text(node).trim();", """
return [text(node).trim(), Array.from(node.querySelectorAll('.c'), (c) => c.textContent)];""")


def pitch_class(chord):
    root = PITCH[chord[0]]
    for sign in chord[1:3]:
        if sign in "#b":
            root += 1 if sign == "#" else -1
        else:
            break
    return root % 12


def original_chords():
    """The demo song's sung lines and the chords written over each."""
    with open(os.path.join(SONGS, "alle-meine-entchen-akkorde.txt"), encoding="utf-8-sig") as text:
        rows = [row.rstrip("\n") for row in text]
    return {sung.strip(): chords.split() for chords, sung in zip(rows, rows[1:])
            if chords.strip() and all(c[0] in PITCH for c in chords.split())}


def browser(folder, name):
    """A headless Chromium with its own profile, so its stored choices are its own."""
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    options = Options()
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", f"--user-data-dir={os.path.join(folder, name)}",
                     "--window-size=390,844"):
        options.add_argument(argument)
    # A German browser: the page speaks the reader's language, and these tests read its German.
    options.add_argument("--lang=de-DE")
    options.add_experimental_option("prefs", {"intl.accept_languages": "de-DE,de"})
    options.binary_location = CHROMIUM
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def shown(driver):
    return driver.execute_script("return document.getElementById('title').textContent")


def press(driver, command):
    """A remote button of the page, as a tap does it."""
    driver.execute_script(f"document.querySelector('#remote button[data-command=\"{command}\"]').click()")


def chords_agree(pages, original, key):
    """Whether every page shows the one line, with its chords `key` semitones from the original
    and its instrument's distance beyond that. Returns the readings, or None."""
    readings = {name: driver.execute_script(LINE) for name, driver in pages.items()}
    lines = {reading[0] if reading else None for reading in readings.values()}
    if len(lines) != 1 or None in lines or next(iter(lines)) not in original:
        return None
    written = original[next(iter(lines))]
    for name, (_, chords) in readings.items():
        if [pitch_class(c) for c in chords] != [(pitch_class(c) + key + INSTRUMENTS[name]) % 12 for c in written]:
            return None
    return readings


def key_shown(driver, key):
    hidden, text = driver.execute_script("const k = document.getElementById('key'); return [k.hidden, k.textContent]")
    if key == 0:
        # The song's own key alone ("C-Dur"), or nothing when it is unknown.
        return hidden or not re.search(r"[+-]\d", text)
    return not hidden and (f"({key:+d})" in text or text == f"{key:+d}")


def set_overview(driver):
    """The overview's entries as (title, marked current), read with the overview open."""
    return driver.execute_script("""
        return Array.from(document.querySelectorAll('#setlist li'), (li) => [
            Array.from(li.childNodes).filter((n) => !(n.classList && n.classList.contains('songkey')))
                .map((n) => n.textContent).join('').trim(),
            li.classList.contains('current')]);""")


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    try:
        import selenium  # noqa: F401
    except ImportError:
        # Debian's python3-selenium belongs to the system's Python.
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise
    from selenium.webdriver.support.select import Select
    for program in (CHROMIUM, DRIVER, "/usr/bin/sox"):
        assert os.path.exists(program), f"{program} fehlt (scripts/install-deps.sh installiert es)"

    cli = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="kantiro-bandkey-")
    processes, pages = [], {}
    try:
        settings = os.path.join(folder, "Kantiro 4.ini")
        with open(settings, "w", encoding="utf-8") as ini:
            ini.write("[General]\nBandViewRemote=1\n")
        subprocess.run([cli, "autotime", os.path.join(SONGS, "alle-meine-entchen.mid"),
                        os.path.join(SONGS, "alle-meine-entchen-akkorde.txt"), "-o", os.path.join(folder, "entchen.mid"),
                        "--settings", settings], check=True, capture_output=True)
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", os.path.join(folder, "band.wav"),
                        "synth", "9", "sine", "330"], check=True, capture_output=True)
        with open(os.path.join(folder, "band.lrc"), "w", encoding="utf-8") as lrc:
            lrc.write("[ti:Vom Band]\n" + "".join(f"[00:{1 + 1.5 * i:05.2f}]{line}\n" for i, line in enumerate(AUDIO_LINES)))
        setlist = os.path.join(folder, "abend.m3u8")
        with open(setlist, "w", encoding="utf-8") as out:
            out.write("#EXTM3U\nentchen.mid\nband.wav\n")

        port = free_port()
        process, link = start_band_view(cli, setlist, port, settings)
        processes.append(process)

        # Three players, each choosing an instrument once; the choice outlives a reload.
        for name in INSTRUMENTS:
            driver = browser(folder, name)
            pages[name] = driver
            driver.get(link)
            wait_for(lambda: shown(driver), 15, f"Titel auf der Seite {name}")
            if name != "concert":
                Select(driver.find_element("id", "instrument")).select_by_value(name)
                driver.refresh()
                wait_for(lambda: shown(driver), 15, f"Titel nach dem Neuladen ({name})")
            assert driver.execute_script("return document.getElementById('instrument').value") == name, name

        # Stopped on a line with chords, every page reads them for its instrument.
        original = original_chords()
        concert = pages["concert"]
        wait_for(lambda: (concert.execute_script(LINE) or [None])[0] in original, 60, "eine Zeile mit Akkorden")
        press(concert, "stop")
        wait_for(lambda: not concert.execute_script("return document.getElementById('play').disabled"), 10, "Stop")
        readings = wait_for(lambda: chords_agree(pages, original, 0), 10, "die Akkorde jedes Instruments")
        line, written = readings["concert"][0], original[readings["concert"][0]]
        assert readings["concert"][1] == written, f"klingend nicht wie geschrieben: {readings}"
        print("Zeile:", line, {name: chords for name, (_, chords) in readings.items()})

        # The band leader moves the key on one page: every page follows, its key shown.
        for command, key in (("keyup", 1), ("keyup", 2), ("keydown", 1), ("keyreset", 0)):
            press(concert, command)
            readings = wait_for(lambda: chords_agree(pages, original, key), 10, f"alle Seiten nach {command} ({key:+d})")
            for name, driver in pages.items():
                wait_for(lambda: key_shown(driver, key), 5, f"die Tonart {key:+d} auf der Seite {name}")
            print(f"{command}:", {name: chords for name, (_, chords) in readings.items()})

        # An instrument the page does not know (stored by another version, or by hand) reads
        # concert pitch.
        stranger = pages["bb"]
        stranger.execute_script("localStorage.setItem('kantiro-band-instrument', 'tuba')")
        stranger.refresh()
        wait_for(lambda: shown(stranger), 15, "Titel mit unbekanntem Instrument")
        assert stranger.execute_script("return document.getElementById('instrument').value") == "concert"
        wait_for(lambda: stranger.execute_script(LINE) == concert.execute_script(LINE), 10,
                 "ein unbekanntes Instrument liest klingend")

        # The set overview: both songs, the current one marked; after Next the audio song is.
        concert.find_element("id", "overview").click()
        assert concert.execute_script("return !document.getElementById('set').hidden "
                                      "&& document.getElementById('stage').hidden"), "keine Setliste zu sehen"
        entries = set_overview(concert)
        assert len(entries) == 2 and [marked for _, marked in entries] == [True, False], entries
        assert entries[0][0] == shown(concert), (entries, shown(concert))
        first = shown(concert)
        press(concert, "next")
        wait_for(lambda: shown(concert) != first, 10, "der nächste Titel")
        wait_for(lambda: [marked for _, marked in set_overview(concert)] == [False, True], 5, "die Markierung folgt")
        assert set_overview(concert)[1][0] == shown(concert), (set_overview(concert), shown(concert))
        concert.find_element("id", "overview").click()
        assert concert.execute_script("return document.getElementById('set').hidden")

        # The audio song plays: its lines follow it on the page, in their order.
        press(concert, "play")
        seen = []
        deadline = time.monotonic() + 40
        while len(seen) < 4 and time.monotonic() < deadline:
            reading = concert.execute_script(LINE)
            if reading and reading[0] and (not seen or seen[-1] != reading[0]):
                seen.append(reading[0])
            time.sleep(0.02)
        assert len(seen) >= 4 and all(text in AUDIO_LINES for text in seen), f"die Seite zeigte {seen}"
        positions = [AUDIO_LINES.index(text) for text in seen]
        assert positions == sorted(positions) and len(set(positions)) == len(positions), seen
        print("Zeilen des Audiotitels:", " | ".join(seen))
        return 0
    finally:
        for driver in pages.values():
            driver.quit()
        clean_up(processes, folder, stop)


if __name__ == "__main__":
    sys.exit(main())
