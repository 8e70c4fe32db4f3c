#pragma once

// Test helpers: the inked pixels of a matrix as a sorted list, and a readable diff.

#include <kreidetafel/Matrix.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kern_test {

using Pixel = std::pair<int, int>;
using Pixelliste = std::vector<Pixel>;

// Sorted by x, then y. Searches the block with memchr: most tests draw few pixels.
inline Pixelliste gesetzt(const kreidetafel::Matrix& m) {
    static_assert(sizeof(m.Punkte) == kreidetafel::Matrix::Breite * kreidetafel::Matrix::Hoehe);
    Pixelliste p;
    const auto* anfang = reinterpret_cast<const unsigned char*>(m.Punkte.data());
    const auto* ende = anfang + sizeof(m.Punkte);
    for (const auto* q = anfang; (q = static_cast<const unsigned char*>(
                                      std::memchr(q, 1, static_cast<std::size_t>(ende - q))));
         ++q) {
        const auto i = static_cast<int>(q - anfang);
        p.emplace_back(i / kreidetafel::Matrix::Hoehe, i % kreidetafel::Matrix::Hoehe);
    }
    return p;
}

// Empty when equal, otherwise the first pixel that differs.
inline std::string unterschied(const kreidetafel::Matrix& ist, const kreidetafel::Matrix& soll) {
    if (std::memcmp(ist.Punkte.data(), soll.Punkte.data(), sizeof(ist.Punkte)) == 0) {
        return {};
    }
    for (int x = 0; x < kreidetafel::Matrix::Breite; ++x) {
        for (int y = 0; y < kreidetafel::Matrix::Hoehe; ++y) {
            if (ist.Punkte[x][y] != soll.Punkte[x][y]) {
                std::ostringstream s;
                s << "pixel (" << x << ", " << y << ") is " << ist.Punkte[x][y] << ", expected "
                  << soll.Punkte[x][y];
                return s.str();
            }
        }
    }
    return {};
}

// A blank matrix independent of the background template.
inline std::shared_ptr<kreidetafel::Matrix> leer() {
    return std::make_shared<kreidetafel::Matrix>();
}

// Draws into m, which must be blank, and returns the pixels, leaving m blank again.
template <typename Figur>
Pixelliste zeichneUndLeere(const Figur& f, kreidetafel::Matrix& m) {
    f.Zeichnen(m);
    Pixelliste p = gesetzt(m);
    for (const auto& [x, y] : p) {
        m.Punkte[x][y] = false;
    }
    return p;
}

template <typename Figur>
Pixelliste gezeichnet(const Figur& f) {
    auto m = leer();
    f.Zeichnen(*m);
    return gesetzt(*m);
}

}  // namespace kern_test
