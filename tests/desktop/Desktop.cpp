/*
 * Polls the probe's printed lines, compares pictures of its board with the expected drawing, and
 * starts the probe itself. SondeSchwarz holds that drawing as a formula; Fehlpixel maps device
 * pixels back to board pixels and asks it, and FindeSondenbrett tries the same comparison at
 * successive offsets of a larger picture. LiesBild turns an image file into the Foto they work on.
 */
#include "Desktop.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

namespace kreidetafel::test {

std::size_t Anzahl(const std::vector<std::string>& zeilen, const std::string& zeile) {
    return static_cast<std::size_t>(std::count(zeilen.begin(), zeilen.end(), zeile));
}

std::vector<std::string> Tastennamen(const std::vector<std::string>& zeilen) {
    const std::string vorn = "Taste ";
    std::vector<std::string> namen;
    // Only lines that begin with the prefix count, so "Taste LeftShift" yields "LeftShift" and a
    // click line yields nothing.
    for (const auto& z : zeilen) {
        if (z.rfind(vorn, 0) == 0) {
            namen.push_back(z.substr(vorn.size()));
        }
    }
    return namen;
}

namespace {
// The condition is tested before the deadline, so even a zero `frist` gets one look, and a change
// during the last sleep is still seen. The steady clock keeps the wait independent of changes to
// the system time.
bool warteBis(const std::function<bool()>& erfuellt, XSitzung::Frist frist) {
    auto ende = std::chrono::steady_clock::now() + frist;
    for (;;) {
        if (erfuellt()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= ende) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
}  // namespace

// Counts over the whole output so far, not from the moment of the call: to wait for one more name,
// pass the present count plus one.
bool WarteAufNamen(XSitzung& x, std::size_t n, XSitzung::Frist frist) {
    return warteBis([&] { return Tastennamen(x.Zeilen()).size() >= n; }, frist);
}

bool WarteAufAnzahl(XSitzung& x, const std::string& zeile, std::size_t n, XSitzung::Frist frist) {
    return warteBis([&] { return Anzahl(x.Zeilen(), zeile) >= n; }, frist);
}

// Must match what the probe draws on its 400 x 500 board. Both ends of a figure belong to it: the
// box at 150, 200 with size 100 x 30 has its edges at x 150 and 250 and at y 200 and 230.
bool SondeSchwarz(int x, int y) {
    const bool rahmen = x == 0 || y == 0 || x == 399 || y == 499;
    const bool punkt = x == 20 && y == 20;
    const bool linie = y == 60 && x >= 20 && x <= 120;
    const bool kasten = ((x == 150 || x == 250) && y >= 200 && y <= 230) ||
                        ((y == 200 || y == 230) && x >= 150 && x <= 250);
    return rahmen || punkt || linie || kasten;
}

namespace {
// The board pixels that device pixels [d, d + 1) overlap along one axis.
std::pair<int, int> ueberdeckt(int d, double verhaeltnis, int grenze) {
    // At ratio 1.5, device pixel 1 spans 0.67 to 1.33 and gives {0, 1}; pixel 2 ends at 2.0 and
    // gives {1, 1}. The eps keeps rounding at such an exact edge from pulling in a neighbour.
    const double eps = 1e-9;
    int von = static_cast<int>(std::floor(d / verhaeltnis + eps));
    int bis = static_cast<int>(std::ceil((d + 1) / verhaeltnis - eps)) - 1;
    return {std::min(von, grenze), std::min(std::max(bis, von), grenze)};
}
}  // namespace

int Fehlpixel(const Foto& foto, int ox, int oy, double verhaeltnis, std::string& bericht) {
    const int breite = static_cast<int>(std::floor(400 * verhaeltnis));
    const int hoehe = static_cast<int>(std::floor(500 * verhaeltnis));
    // Counts the whole board as wrong, so a picture that is too small can't pass for a match with
    // 0. The check also keeps the reads below inside the picture.
    if (ox < 0 || oy < 0 || foto.breite < ox + breite || foto.hoehe < oy + hoehe) {
        bericht = "picture too small";
        return breite * hoehe;
    }
    int fehler = 0;
    std::ostringstream aus;
    for (int dy = 0; dy < hoehe; ++dy) {
        auto [y0, y1] = ueberdeckt(dy, verhaeltnis, 499);
        for (int dx = 0; dx < breite; ++dx) {
            auto [x0, x1] = ueberdeckt(dx, verhaeltnis, 399);
            std::uint32_t p = foto(ox + dx, oy + dy);
            bool erlaubt = false;
            if (p == 0x000000 || p == 0xffffff) {
                // One overlapped board pixel of the same colour is enough. At ratio 1.5, device
                // column 1 lies over the black frame and the white column beside it, so both
                // colours pass there; grey never gets this far.
                for (int by = y0; by <= y1 && !erlaubt; ++by) {
                    for (int bx = x0; bx <= x1 && !erlaubt; ++bx) {
                        erlaubt = SondeSchwarz(bx, by) == (p == 0x000000);
                    }
                }
            }
            // The count goes on past five; only the descriptions stop.
            if (!erlaubt && ++fehler <= 5) {
                char farbe[16];
                std::snprintf(farbe, sizeof farbe, "%06x", static_cast<unsigned>(p));
                aus << " device (" << dx << ", " << dy << ") is " << farbe << " over board (" << x0
                    << ".." << x1 << ", " << y0 << ".." << y1 << ");";
            }
        }
    }
    bericht = aus.str();
    return fehler;
}

std::optional<Stelle> FindeSondenbrett(const Foto& foto) {
    std::string egal;
    // Scans row by row and returns the first offset with a complete match; a picture smaller than
    // the board never enters the loops.
    for (int y = 0; y + 500 <= foto.hoehe; ++y) {
        for (int x = 0; x + 400 <= foto.breite; ++x) {
            // Cheap test first: the frame's corners and the point.
            if (foto(x, y) != 0 || foto(x + 399, y + 499) != 0 || foto(x + 20, y + 20) != 0 ||
                foto(x + 1, y + 1) != 0xffffff) {
                continue;
            }
            if (Fehlpixel(foto, x, y, 1.0, egal) == 0) {
                return Stelle{x, y};
            }
        }
    }
    return std::nullopt;
}

Foto LiesBild(const std::string& pfad) {
    Foto foto;
    std::string ppm = pfad + ".ppm";
    std::string befehl = "convert '" + pfad + "' -depth 8 'ppm:" + ppm + "'";
    if (std::system(befehl.c_str()) != 0) {
        return foto;
    }
    std::ifstream datei(ppm, std::ios::binary);
    std::string art;
    int breite = 0, hoehe = 0, hoechst = 0;
    datei >> art >> breite >> hoehe >> hoechst;
    // Takes the single whitespace byte after the header's last number; left in place, it would
    // shift all colour values by one byte.
    datei.get();
    if (art != "P6" || hoechst != 255 || breite <= 0 || hoehe <= 0) {
        return foto;
    }
    std::vector<unsigned char> roh(static_cast<std::size_t>(breite) *
                                   static_cast<std::size_t>(hoehe) * 3);
    datei.read(reinterpret_cast<char*>(roh.data()), static_cast<std::streamsize>(roh.size()));
    if (!datei) {
        return foto;
    }
    // The size is set only after the full pixel data was read, so a truncated file still returns
    // the empty Foto.
    foto.breite = breite;
    foto.hoehe = hoehe;
    for (std::size_t i = 0; i < roh.size(); i += 3) {
        foto.pixel.push_back(std::uint32_t{roh[i]} << 16 | std::uint32_t{roh[i + 1]} << 8 |
                             roh[i + 2]);
    }
    return foto;
}

}  // namespace kreidetafel::test

namespace kreidetafel::test {

XSitzung::Fenster StarteSonde(XSitzung& x, const std::vector<std::string>& argumente,
                              const std::vector<std::pair<std::string, std::string>>& umgebung) {
    using namespace std::chrono_literals;
    x.Starte(TAFELSONDE, argumente, umgebung);
    // The probe prints "bereit" after adding its figures. The window is looked for only after that
    // line, with a time limit of its own, so a start can take up to twice 30 s.
    bool bereit = x.WarteAufZeile("bereit", 30s);
    XSitzung::Fenster fenster = bereit ? x.FindeFenster("Kreidetafel", 30s) : 0;
    if (fenster == 0) {
        std::string ausgabe;
        for (const auto& zeile : x.Zeilen()) {
            ausgabe += zeile + "\n";
        }
        // ADD_FAILURE marks the test as failed but does not leave it, so callers must still check
        // for 0 before using the window.
        ADD_FAILURE() << (bereit ? "no window titled Kreidetafel" : "no line 'bereit'")
                      << " within 30 s; the program "
                      << (x.WarteAufEnde(0s) ? "has ended" : "still runs") << "; stdout:\n"
                      << ausgabe << "stderr:\n"
                      << x.Fehlerausgabe();
    }
    return fenster;
}

}  // namespace kreidetafel::test
