#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <utility>

#include "Brett.h"

namespace kreidetafel {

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

void Malflaeche::SetZeichnen(bool b) {
    if (b) {
        {
            std::lock_guard lock(sperre);
            Zeichnen = true;
        }
        NeuZeichen();
        return;
    }
    std::uint64_t stand = 0;
    auto neu = frischeMatrix(stand);
    std::lock_guard lock(sperre);
    Zeichnen = false;
    leeren(std::move(neu), stand);
}

void Malflaeche::Hinzu(std::shared_ptr<Geo> o) {
    if (!o) {
        return;
    }
    {
        std::lock_guard lock(sperre);
        Objekte.push_back(std::move(o));
        if (!Zeichnen) {
            return;
        }
        Objekte.back()->Zeichnen(*Matrix);
        frisch_ = false;
    }
    Repaint();
}

void Malflaeche::Abwischen() {
    ZureckSetzen();
    Repaint();
}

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
        std::uint64_t stand = 0;
        auto neu = frischeMatrix(stand);
        std::lock_guard lock(sperre);
        alleZeichnenIn(*neu);
        ersetzen(std::move(neu));
        frisch_ = false;
    }
    Repaint();
}

bool Malflaeche::inFrischesZeichnen() {
    // A matrix nothing was drawn into since it was copied from a template that is still
    // current is the copy NewMatrix would make: draw into it instead of copying again.
    // The painter reads only under the lock, so it sees the picture before or after.
    std::lock_guard lock(sperre);
    if (!frisch_ || Matrix.use_count() != 1 || frischVon_ != hintergrundStand()) {
        return false;
    }
    alleZeichnenIn(*Matrix);
    frisch_ = false;
    return true;
}

void Malflaeche::AlleZeichnen() {
    std::lock_guard lock(sperre);
    alleZeichnenIn(*Matrix);
    frisch_ = false;
}

void Malflaeche::alleZeichnenIn(kreidetafel::Matrix& m) const {
    for (const auto& o : Objekte) {
        o->Zeichnen(m);
    }
    for (const auto& v : Klickbar) {
        v->Objekt->Zeichnen(m);
    }
}

std::shared_ptr<kreidetafel::Matrix> Malflaeche::frischeMatrix(std::uint64_t& stand) {
    std::shared_ptr<kreidetafel::Matrix> m;
    {
        std::lock_guard lock(sperre);
        m = std::move(reserve_);
    }
    if (!m) {
        return NewMatrix(stand);
    }
    kopiereHintergrund(*m, stand);  // nobody else holds it: copied outside the lock
    return m;
}

void Malflaeche::ersetzen(std::shared_ptr<kreidetafel::Matrix> neu) {
    // The replaced matrix is kept for the next copy of the template unless someone
    // still holds it; it is never written again while they do.
    auto alt = std::exchange(Matrix, std::move(neu));
    if (alt.use_count() == 1) {
        reserve_ = std::move(alt);
    }
}

void Malflaeche::ZureckSetzen() {
    std::uint64_t stand = 0;
    auto neu = frischeMatrix(stand);
    std::lock_guard lock(sperre);
    leeren(std::move(neu), stand);
}

void Malflaeche::leeren(std::shared_ptr<kreidetafel::Matrix> neu, std::uint64_t stand) {
    Objekte.clear();
    Klickbar.clear();
    ersetzen(std::move(neu));
    frisch_ = true;
    frischVon_ = stand;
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
