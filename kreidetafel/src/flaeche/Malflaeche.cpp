// The surface's figure lists, redraw and key forwarding.

#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <utility>

#include "kern/Brett.h"

namespace kreidetafel {

// Matrix holds a board from construction on, and the later replacements here also come from
// NewMatrix, so the drawing methods dereference it without a null check.
Malflaeche::Malflaeche() : Matrix(NewMatrix()) {}

std::shared_ptr<Malflaeche> NewMalflaeche() {
    return std::make_shared<Malflaeche>();
}

void Malflaeche::SetzeRaster(std::shared_ptr<Raster> ras) {
    std::lock_guard lock(sperre);
    raster = std::move(ras);
}

void Malflaeche::SetzeZoomfeld(std::shared_ptr<Eingabefeld> wis) {
    std::lock_guard lock(sperre);
    Zoomfeld = std::move(wis);
}

// Switching on redraws the complete lists; switching off also empties them, so figures added
// earlier do not come back when drawing is switched on again.
void Malflaeche::SetZeichnen(bool b) {
    if (b) {
        {
            std::lock_guard lock(sperre);
            Zeichnen = true;
        }
        // Called after the inner block because NeuZeichen locks sperre itself, and a std::mutex
        // must not be locked twice by one thread.
        NeuZeichen();
        return;
    }
    auto neu = NewMatrix();
    std::lock_guard lock(sperre);
    Zeichnen = false;
    leeren(std::move(neu));
}

void Malflaeche::Hinzu(std::shared_ptr<Geo> o) {
    if (!o) {
        return;
    }
    {
        std::lock_guard lock(sperre);
        Objekte.push_back(std::move(o));
        if (!neueZeichnen(Objekte.size() - 1)) {
            return;
        }
    }
    Repaint();
}

void Malflaeche::HinzuAlle(const std::vector<std::shared_ptr<Geo>>& figuren) {
    {
        std::lock_guard lock(sperre);
        const std::size_t erste = Objekte.size();
        for (const auto& o : figuren) {
            if (o) {
                Objekte.push_back(o);
            }
        }
        if (!neueZeichnen(erste)) {
            return;
        }
    }
    Repaint();
}

// The caller holds sperre. Draws just the figures from index `erste` on over the current matrix
// and tells the caller whether a Repaint is due. If HinzuAlle gets one figure and one null while
// three are listed, `erste` is 3, the size becomes 4 and index 3 is drawn; with nulls alone the
// size stays 3 and nothing is repainted. While Zeichnen is false the figures are listed but not
// drawn.
bool Malflaeche::neueZeichnen(std::size_t erste) {
    if (!Zeichnen || erste == Objekte.size()) {
        return false;
    }
    for (std::size_t i = erste; i < Objekte.size(); ++i) {
        Objekte[i]->Zeichnen(*Matrix);
    }
    return true;
}

void Malflaeche::Abwischen() {
    ZureckSetzen();
    Repaint();
}

// Shifts the entries of Objekte and leaves those of Klickbar alone. No pixel changes here: the new
// positions show after a redraw such as NeuZeichen.
void Malflaeche::Verschieben(std::int64_t x, std::int64_t y) {
    std::lock_guard lock(sperre);
    for (const auto& o : Objekte) {
        o->Verschieben(x, y);
    }
}

void Malflaeche::SetzeHintergrund() {
    std::lock_guard lock(sperre);
    Matrix->SetzeHintergrund();
}

void Malflaeche::WillTasteninfo(std::shared_ptr<TastaturInterface> o) {
    if (!o) {
        return;
    }
    std::lock_guard lock(sperre);
    Tasteninteressiert.push_back(std::move(o));
}

void Malflaeche::NeuZeichen() {
    // The fresh copy of the template is drawn completely before it becomes current, so
    // the painter sees the old picture or the new one.
    auto neu = NewMatrix();
    {
        std::lock_guard lock(sperre);
        alleZeichnenIn(*neu);
        Matrix = std::move(neu);
    }
    Repaint();
}

// Draws over the current matrix without replacing it, so pixels from a figure's earlier position
// stay; NeuZeichen starts from a new matrix instead.
void Malflaeche::AlleZeichnen() {
    std::lock_guard lock(sperre);
    alleZeichnenIn(*Matrix);
}

// The caller holds sperre. The drawing flag is not consulted.
void Malflaeche::alleZeichnenIn(kreidetafel::Matrix& m) const {
    for (const auto& o : Objekte) {
        o->Zeichnen(m);
    }
    for (const auto& v : Klickbar) {
        v->Objekt->Zeichnen(m);
    }
}

void Malflaeche::ZureckSetzen() {
    auto neu = NewMatrix();
    std::lock_guard lock(sperre);
    leeren(std::move(neu));
}

// The caller holds sperre and passes in the new matrix, which it can build before locking. The
// selection goes together with the lists: otherwise a drag in progress would go on moving a figure
// that is no longer listed.
void Malflaeche::leeren(std::shared_ptr<kreidetafel::Matrix> neu) {
    Objekte.clear();
    Klickbar.clear();
    Matrix = std::move(neu);
    Selektiert.reset();
    Dragging = false;
}

// Must be called without sperre. The raster is notified after the lock is released, since a
// refresh that painted at once would need the same lock to read the matrix.
void Malflaeche::Repaint() {
    std::shared_ptr<Raster> ras;
    {
        std::lock_guard lock(sperre);
        ras = raster;
    }
    if (ras) {
        ras->Auffrischen();
    }
}

void Malflaeche::taste(const std::string& k) {
    std::vector<std::shared_ptr<TastaturInterface>> hoerer;
    {
        std::lock_guard lock(sperre);
        // Listeners are called from a copy and without the lock, so one may register another from
        // its callback; the newcomer hears the next key.
        hoerer = Tasteninteressiert;
    }
    for (const auto& h : hoerer) {
        h->TasteGedrueckt(k);
    }
}

void Malflaeche::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    Hinzu(NewRechteck(x, y, b, h));
}

void Malflaeche::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    // Turns the end point into signed extents: from (10, 20) to (4, 25) gives width -6 and height
    // 5.
    Hinzu(NewLinie(x, y, minusUmlaufend(x2, x), minusUmlaufend(y2, y)));
}

void Malflaeche::NeuerText(std::int64_t x, std::int64_t y, const std::string& text) {
    Hinzu(NewText(x, y, text));
}

kreidetafel::Matrix Malflaeche::Momentaufnahme() const {
    std::lock_guard lock(sperre);
    return *Matrix;
}

}  // namespace kreidetafel
