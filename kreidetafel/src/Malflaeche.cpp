#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <utility>

#include "Brett.h"
#include "Flecken.h"

namespace kreidetafel {

Malflaeche::Malflaeche()
    : flecken_(std::make_unique<Flecken>()), reserveFlecken_(std::make_unique<Flecken>()) {
    std::uint64_t stand = 0;
    Matrix = NewMatrix(stand);
    flecken_->neu(Matrix.get(), stand);
}

Malflaeche::~Malflaeche() = default;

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

void Malflaeche::SetZeichnen(bool b) {
    if (b) {
        {
            std::lock_guard lock(sperre);
            Zeichnen = true;
        }
        NeuZeichen();
        return;
    }
    auto neu = frischeMatrix();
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
        // The figure just appended is the last one, so drawing starts at its index.
        if (!neueZeichnen(Objekte.size() - 1)) {
            return;
        }
    }
    Repaint();
}

void Malflaeche::HinzuAlle(const std::vector<std::shared_ptr<Geo>>& figuren) {
    {
        std::lock_guard lock(sperre);
        // Null entries are skipped, so the new figures run from here to the end: with 5 present,
        // {a, null, b} fills indexes 5 and 6.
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

bool Malflaeche::neueZeichnen(std::size_t erste) {
    if (!Zeichnen || erste == Objekte.size()) {
        return false;
    }
    Flecken::Zeichner zeichner(*flecken_, *Matrix);
    for (std::size_t i = erste; i < Objekte.size(); ++i) {
        zeichner.zeichne(*Objekte[i]);
    }
    return true;
}

void Malflaeche::Abwischen() {
    ZureckSetzen();
    Repaint();
}

// Moves the figures only; the matrix shows the old positions until a redraw such as NeuZeichen.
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
    // The fresh matrix is drawn completely before it becomes current, all under the
    // lock, so the painter sees the old picture or the new one.
    if (!inFrischesZeichnen()) {
        auto neu = frischeMatrix();
        std::lock_guard lock(sperre);
        alleZeichnenIn(*neu.matrix, *neu.flecken);
        ersetzen(std::move(neu));
    }
    Repaint();
}

bool Malflaeche::inFrischesZeichnen() {
    // A matrix nothing was drawn into since it was copied from a template that is still
    // current is the copy NewMatrix would make: draw into it instead of copying again.
    // The painter reads only under the lock, so it sees the picture before or after.
    std::lock_guard lock(sperre);
    if (Matrix.use_count() != 1 || !flecken_->unberuehrt() ||
        !flecken_->gilt(Matrix.get(), hintergrundStand())) {
        return false;
    }
    alleZeichnenIn(*Matrix, *flecken_);
    return true;
}

void Malflaeche::AlleZeichnen() {
    std::lock_guard lock(sperre);
    alleZeichnenIn(*Matrix, *flecken_);
    // Called on a picture the program may have drawn on itself: it is not reused as is.
    flecken_->vergiss();
}

void Malflaeche::alleZeichnenIn(kreidetafel::Matrix& m, Flecken& f) const {
    Flecken::Zeichner zeichner(f, m);
    for (const auto& o : Objekte) {
        zeichner.zeichne(*o);
    }
    for (const auto& v : Klickbar) {
        zeichner.zeichne(*v->Objekt);
    }
}

Malflaeche::Frisch Malflaeche::frischeMatrix() {
    Frisch neu;
    {
        std::lock_guard lock(sperre);
        neu.matrix = std::move(reserve_);
        neu.flecken = std::move(reserveFlecken_);
    }
    if (!neu.flecken) {
        neu.flecken = std::make_unique<Flecken>();  // another thread took the kept one
    }
    if (neu.matrix) {
        // Nobody else holds it: restored outside the lock.
        stelleHintergrundHer(*neu.matrix, *neu.flecken);
    } else {
        std::uint64_t stand = 0;
        neu.matrix = NewMatrix(stand);
        neu.flecken->neu(neu.matrix.get(), stand);
    }
    return neu;
}

void Malflaeche::ersetzen(Frisch neu) {
    // The replaced matrix is kept, with its record, for the next copy of the template
    // unless someone still holds it; it is never written again while they do.
    auto alt = std::exchange(Matrix, std::move(neu.matrix));
    auto altFlecken = std::exchange(flecken_, std::move(neu.flecken));
    if (alt.use_count() == 1) {
        reserve_ = std::move(alt);
        reserveFlecken_ = std::move(altFlecken);
    }
}

void Malflaeche::ZureckSetzen() {
    auto neu = frischeMatrix();
    std::lock_guard lock(sperre);
    leeren(std::move(neu));
}

void Malflaeche::leeren(Frisch neu) {
    Objekte.clear();
    Klickbar.clear();
    ersetzen(std::move(neu));
    Selektiert.reset();
    Dragging = false;
}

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
        // Iterating over a copy lets a listener register another one meanwhile; that one hears the
        // next key.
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
    // A line stores signed extents, not its end point: (10, 5) to (4, 9) becomes width -6, height
    // 4.
    Hinzu(NewLinie(x, y, minusUmlaufend(x2, x), minusUmlaufend(y2, y)));
}

void Malflaeche::NeuerText(std::int64_t x, std::int64_t y, const std::string& text) {
    Hinzu(NewText(x, y, text));
}

kreidetafel::Matrix Malflaeche::Momentaufnahme() const {
    std::lock_guard lock(sperre);
    // The copy is complete before the lock is released.
    return *Matrix;
}

}  // namespace kreidetafel
