// The pictures the game's page must show, for the tests in headless Chromium: one line
// per picture, its name and its 400 x 500 pixels as hex, row by row, 4 to a digit;
// then "fertig".

#include <cstdio>
#include <memory>
#include <string>

#include "spiel/Testbrett.h"

namespace {

using namespace spieltest;

void ausgeben(const char* name, const Matrix& m) {
    std::string hex;
    hex.reserve(400 * 500 / 4);
    int wert = 0;
    int n = 0;
    for (std::int64_t y = 0; y < 500; ++y) {
        for (std::int64_t x = 0; x < 400; ++x) {
            wert = wert * 2 + (gesetzt(m, x, y) ? 1 : 0);
            if (++n == 4) {
                hex += "0123456789abcdef"[wert];
                wert = 0;
                n = 0;
            }
        }
    }
    std::printf("%s %s\n", name, hex.c_str());
}

std::unique_ptr<Matrix> mitKnopf(std::unique_ptr<Matrix> m) {
    zeichne(*m, kreidetafel::Rechteck(299, 11, 92, 22));
    zeichne(*m, kreidetafel::Text(309, 26, "Neues Spiel"));
    zeichne(*m, kreidetafel::Rechteck(297, 9, 96, 26));
    return m;
}

}  // namespace

int main() {
    auto warten = std::make_unique<Matrix>();
    mauerBild(*warten, 0, 30);
    ausgeben("warten", *warten);
    for (int spalte : {4, 5, 10}) {
        ausgeben(("rahmen" + std::to_string(spalte)).c_str(), *rahmenBild(0, 0, spalte));
        ausgeben(("ende" + std::to_string(spalte)).c_str(), *mitKnopf(rahmenBild(0, 0, spalte)));
    }
    // A stone in the middle of the board; the tests move it up and down.
    auto stein = std::make_unique<Matrix>();
    steinBild(*stein, 330, 250);
    ausgeben("stein", *stein);
    // Tells the reader that nothing is missing.
    std::printf("fertig\n");
    return 0;
}
