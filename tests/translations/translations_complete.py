#!/usr/bin/env python3
"""Every text of the program has its English translation, and the translation file holds no
text the program no longer has: lupdate run over the sources into a copy of the file finds
nothing unfinished and nothing vanished. Each translation keeps its source's placeholders
(%1, %2 …) and line breaks, so nothing of a message is lost in English."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

source_dir = pathlib.Path(sys.argv[1])
lupdate = shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate"
committed = source_dir / "translations" / "kantiro_en.ts"

def placeholders(element):
    """The %1 … arguments and the line breaks (written as <byte value="xd"/>) of a text."""
    text = "".join(element.itertext())
    breaks = sum(1 for byte in element.iter("byte") if byte.get("value") in ("xd", "xa"))
    return sorted(set(re.findall(r"%\d+", text))), breaks + text.count("\n")


with tempfile.TemporaryDirectory() as folder:
    copy = pathlib.Path(folder) / "kantiro_en.ts"
    shutil.copy(committed, copy)
    subprocess.run([lupdate, "-silent", "-locations", "none", "-source-language", "de_DE",
                    "-target-language", "en_US", str(source_dir / "src"), "-ts", str(copy)], check=True)
    problems = []
    for context in ElementTree.parse(copy).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("unfinished", "vanished", "obsolete") or not (translation.text or "").strip() and \
                    message.find("translation/numerusform") is None:
                problems.append(f"{kind or 'empty'}: {name}: {message.findtext('source')!r}")
                continue
            source = message.find("source")
            forms = translation.findall("numerusform") or [translation]
            for form in forms:
                if placeholders(form) != placeholders(source):
                    problems.append(f"placeholders or line breaks differ: {name}: {''.join(source.itertext())!r}"
                                    f" -> {''.join(form.itertext())!r}")

if problems:
    print(f"{len(problems)} texts need work in translations/kantiro_en.ts "
          "(run scripts/update-translations.sh and translate):")
    print("\n".join(problems[:200]))
    sys.exit(1)
print("every text translated, none left over")
