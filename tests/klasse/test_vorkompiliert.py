"""The precompiled board header against the plain compile it stands for: for sources that
begin with its line, the same object byte for byte and the same messages, with the recipe's
own command lines. Only em++'s closing line of a failed compile, which repeats the command,
names the header."""

import json
import os
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

from klassenserver import REZEPT, WURZEL

KOPF = "#include <kreidetafel/Kreidetafel.h>\n"
QUELLEN = {
    **{p.stem: p.read_text() for p in sorted((WURZEL / "examples").glob("*.cpp"))},
    "kommentare_davor": "// Mein Programm\n\n  // noch eins\n" + KOPF + "int main() {}\n",
    "crlf": KOPF.replace("\n", "\r\n") + "int main() {\r\n  int x;\r\n}\r\n",
    "warnung": KOPF + "#include <string>\nint main() {\n  int punkte = 3;\n"
               "  std::string s = \"Punkte: \" + punkte;\n  return s.empty();\n}\n",
    "fehler": KOPF + "int main() {\n  int x = 1\n  return x;\n}\n",
    "im_kopf": KOPF + "#include <kreidetafel/TastaturInterface.h>\n#include <memory>\n"
               "struct L : kreidetafel::TastaturInterface {};\n"
               "int main() { return std::make_shared<L>() != nullptr; }\n",
    "makro_danach": KOPF + "#define NeueLinie Unsinn\nint main() { return 0; }\n",
}


@unittest.skipUnless(REZEPT and "vorkompiliert" in Path(REZEPT).read_text(),
                     "the recipe has no precompiled header")
class VorkompiliertTest(unittest.TestCase):
    def test_gleiches_objekt_und_gleiche_meldungen(self):
        rezept = json.loads(Path(REZEPT).read_text())
        pch = rezept["vorkompiliert"]["datei"]
        umgebung = dict(os.environ, **rezept["umgebung"])
        for name, quelle in QUELLEN.items():
            self.assertTrue(quelle.lstrip().startswith(("//", "#include <kreidetafel/Kreidetafel.h>")))
            with self.subTest(name), tempfile.TemporaryDirectory() as ordner:
                Path(ordner, "programm.cpp").write_text(quelle, newline="")
                ergebnisse = []
                for zusatz in ([], ["-include-pch", pch]):
                    lauf = subprocess.run([*rezept["uebersetzen"], *zusatz], cwd=ordner,
                                          env=umgebung, capture_output=True, text=True)
                    objekt = Path(ordner, "programm.o")
                    inhalt = objekt.read_bytes() if objekt.exists() else None
                    objekt.unlink(missing_ok=True)
                    meldungen = re.sub(r"(?m)^em\+\+: error: '.*' failed \(returned \d+\)$", "",
                                       lauf.stderr)
                    ergebnisse.append((lauf.returncode, meldungen, inhalt))
                ohne, mit = ergebnisse
                self.assertEqual(mit[0], ohne[0], mit[1][-2000:])
                self.assertEqual(mit[1], ohne[1])
                self.assertEqual(mit[2], ohne[2])


if __name__ == "__main__":
    unittest.main()
