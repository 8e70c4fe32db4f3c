#pragma once

// What the desktop tests share: counting the probe's lines and checking a
// picture of its board, at any device pixel ratio.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gemeinsam/XSitzung.h"

namespace kreidetafel::test {

// How often `zeile` stands in `zeilen`.
std::size_t Anzahl(const std::vector<std::string>& zeilen, const std::string& zeile);
// The key names the program printed ("Taste X" lines), in order.
std::vector<std::string> Tastennamen(const std::vector<std::string>& zeilen);
// Waits until the program printed at least `n` key names.
bool WarteAufNamen(XSitzung& x, std::size_t n, XSitzung::Frist frist);
// Waits until the program printed `zeile` at least `n` times.
bool WarteAufAnzahl(XSitzung& x, const std::string& zeile, std::size_t n, XSitzung::Frist frist);

// Whether the probe's board pixel (x, y) is black: its figures and the frame.
bool SondeSchwarz(int x, int y);

// Device pixels of the board at (ox, oy) in `foto`, drawn at `verhaeltnis` device
// pixels per board pixel, that are grey or show no board pixel they overlap
// (nearest neighbour may give either of two neighbours where a device pixel
// straddles them). The first few are described in `bericht`.
int Fehlpixel(const Foto& foto, int ox, int oy, double verhaeltnis, std::string& bericht);

// Where the probe's board stands in a picture at ratio 1.
struct Stelle {
    int x = 0, y = 0;
};
std::optional<Stelle> FindeSondenbrett(const Foto& foto);

// Reads an image file (any format ImageMagick's convert knows); empty on failure.
Foto LiesBild(const std::string& pfad);

}  // namespace kreidetafel::test

namespace kreidetafel::test {

// Starts the probe program in `x` and waits for its window; 0 when it does not
// come up (the test then fails on what the program wrote).
XSitzung::Fenster StarteSonde(
    XSitzung& x, const std::vector<std::string>& argumente = {},
    const std::vector<std::pair<std::string, std::string>>& umgebung = {});

}  // namespace kreidetafel::test
