#pragma once

// A board without window for the game's tests, the game set up on it, and pictures to
// compare frames with.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>
#include <zecke/Spiel.h>
#include <zecke/Zecke.h>

#include <gemeinsam/Attrappen.h>

namespace spieltest {

using kreidetafel::Kreidetafel;
using kreidetafel::Matrix;

// Every board starts from `basis`, which a set-up freezes: start each test blank.
inline void leererHintergrund() {
    kreidetafel::test::LeererHintergrund::leeren();
}

// The r values of Zufall, one per draw; 0 once they are used up (no piece appears).
class Zufallsfolge {
  public:
    void dazu(float r, int anzahl = 1) {
        std::lock_guard<std::mutex> l(sperre);
        werte.insert(werte.end(), static_cast<std::size_t>(anzahl), r);
    }
    float naechster() {
        std::lock_guard<std::mutex> l(sperre);
        if (werte.empty()) {
            return 0.0f;
        }
        const float r = werte.front();
        werte.pop_front();
        return r;
    }

  private:
    std::mutex sperre;
    std::deque<float> werte;
};

// r for which Zufall(1, 10000) gives `wert`.
inline float zufallFuer(std::int64_t wert) {
    return (static_cast<float>(wert) - 0.5f) / 9999.0f;
}

// The console lines a game wrote.
class Protokoll : public kreidetafel::test::Mitschrift {
  public:
    zecke::Ausgabe ausgabe() {
        return [this](const std::string& z) { schreibe(z); };
    }
    std::vector<std::string> alle() const { return zeilen(); }
};

// A fresh board without window that draws its random numbers from `folge`.
inline std::shared_ptr<Kreidetafel> neuesBrett(Zufallsfolge& folge) {
    leererHintergrund();
    auto ib = kreidetafel::NewKreidetafelOhneFenster();
    ib->zufallsquelle = [&folge] { return folge.naechster(); };
    return ib;
}

// Runs NewSpiel as the application thread would and presses `ersteTaste` as soon as the
// set-up asks for a key. `vorDerTaste` sees the board while the set-up waits.
inline std::shared_ptr<zecke::Spiel> aufgebaut(
    const std::shared_ptr<Kreidetafel>& ib, zecke::Ausgabe ausgabe,
    const std::string& ersteTaste = "A",
    const std::function<void(std::future<std::shared_ptr<zecke::Spiel>>&)>& vorDerTaste = {}) {
    auto fertig =
        std::async(std::launch::async, [ib, ausgabe] { return zecke::NewSpiel(ib, ausgabe); });
    while (ib->LabelText->LeseText() != "Taste druecken") {
        std::this_thread::yield();
    }
    if (vorDerTaste) {
        vorDerTaste(fertig);
    }
    ib->Mal->taste(ersteTaste);
    return fertig.get();
}

// The board holds the game as a listener and the game holds the board: undo that so
// a test leaves nothing behind.
inline void loese(const std::shared_ptr<Kreidetafel>& ib) {
    std::lock_guard<std::mutex> l(ib->Mal->sperre);
    ib->Mal->Tasteninteressiert.clear();
    ib->Mal->Klickbar.clear();
    ib->Mal->Selektiert.reset();
}

// Puts a piece climbing at height h, its figures with it.
inline void stelle(zecke::Zecke& z, std::int64_t h) {
    // Wraps like the figures do, for the tests of extreme heights.
    const auto dy = static_cast<std::int64_t>(static_cast<std::uint64_t>(h) -
                                              static_cast<std::uint64_t>(z.hoehe));
    for (const auto& o : z.objekte) {
        o->Verschieben(0, dy);
    }
    z.hoehe = h;
    z.sichtbar = true;
}

// Pictures drawn from the figures the game is made of.
inline void zeichne(Matrix& m, const kreidetafel::Geo& g) {
    g.Zeichnen(m);
}

inline void zeckeBild(Matrix& m, std::int64_t p, std::int64_t h) {
    zeichne(m, kreidetafel::Kreis(p + 6, h, 8));
    zeichne(m, kreidetafel::Kreis(p + 10, h + 3, 2));
    zeichne(m, kreidetafel::Kreis(p + 14, h + 3, 2));
    for (std::int64_t i = 0; i < 4; ++i) {
        zeichne(m, kreidetafel::Linie(p + 4, h + 4 * i, 5, 2 - i));
        zeichne(m, kreidetafel::Linie(p + 24, h + 4 * i, -4, 2 - i));
    }
}

inline void waechterBild(Matrix& m, std::int64_t spalte) {
    const std::int64_t x = spalte * 30;
    zeichne(m, kreidetafel::Kreis(x + 30, 20, 15));
    zeichne(m, kreidetafel::Kreis(x + 35, 24, 4));
    zeichne(m, kreidetafel::Kreis(x + 47, 24, 4));
    zeichne(m, kreidetafel::Rechteck(x + 44, 35, 3, 5));
    zeichne(m, kreidetafel::Linie(x + 39, 46, 12, 0));
}

inline void steinBild(Matrix& m, std::int64_t pos, std::int64_t h) {
    zeichne(m, kreidetafel::Kreis(pos, h, 15));
}

inline void mauerBild(Matrix& m, std::int64_t starty, std::int64_t anzahl) {
    for (std::int64_t j = 0; j < anzahl; ++j) {
        for (std::int64_t i = 0; i < 20; ++i) {
            zeichne(m, kreidetafel::Rechteck(i * 20, starty + j * 20, 20, 10));
            zeichne(m, kreidetafel::Rechteck(i * 20 - 10, starty + j * 20 + 10, 20, 10));
        }
    }
}

// The frozen background of a game: line, wall and labels.
inline std::unique_ptr<Matrix> hintergrundBild() {
    auto m = std::make_unique<Matrix>();
    zeichne(*m, kreidetafel::Linie(0, 55, 300, 0));
    mauerBild(*m, 55, 23);
    zeichne(*m, kreidetafel::Text(10, 12, "Punkte: "));
    zeichne(*m, kreidetafel::Text(100, 12, "Rekord: "));
    return m;
}

// A frame without pieces: background, both numbers and the guard.
inline std::unique_ptr<Matrix> rahmenBild(std::int64_t punkte, std::int64_t rekord,
                                          std::int64_t spalte) {
    auto m = hintergrundBild();
    zeichne(*m, kreidetafel::Text(57, 12, std::to_string(punkte)));
    zeichne(*m, kreidetafel::Text(147, 12, std::to_string(rekord)));
    waechterBild(*m, spalte);
    return m;
}

inline std::unique_ptr<Matrix> bildschirm(const Kreidetafel& ib) {
    return std::make_unique<Matrix>(ib.Mal->Momentaufnahme());
}

// The pixels where two pictures differ, as "(x,y)" for a readable failure.
inline std::vector<std::string> unterschiede(const Matrix& a, const Matrix& b) {
    std::vector<std::string> u;
    for (std::size_t x = 0; x < 400; ++x) {
        for (std::size_t y = 0; y < 500; ++y) {
            if (a.Punkte[x][y] != b.Punkte[x][y] && u.size() < 20) {
                std::ostringstream punkt;
                punkt << '(' << x << ',' << y << ')';
                u.push_back(punkt.str());
            }
        }
    }
    return u;
}

inline bool gesetzt(const Matrix& m, std::int64_t x, std::int64_t y) {
    return m.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

}  // namespace spieltest
