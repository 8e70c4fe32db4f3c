// Drives a board without window through a sequence of its public operations, chosen
// and fed by the fuzzer's bytes: any 64-bit number, any float (NaN, infinities,
// denormals) and any byte string as key, zoom text, message or name. What counts as a
// finding: a crash, a sanitizer report, or an input that takes too long.
//
// Listeners and the raster run a further operation from the same bytes when they are
// called, as programs do (the game unregisters its box from its click handler).

#include <fuzzer/FuzzedDataProvider.h>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>
#include <kreidetafel/Verschiebbar.h>

#include <gemeinsam/Neubau.h>
#include <gemeinsam/Werfer.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kreidetafel;

// Enough for long sequences, few enough that one input stays far below a second.
constexpr int maxSchritte = 150;
constexpr int maxTiefe = 2;
constexpr std::size_t maxFiguren = 16;

class Lauf;

// Keyboard and pointer listener, and the raster: each call may run one nested operation.
class Zuhoerer : public TastaturInterface, public MausInterface, public Raster {
  public:
    explicit Zuhoerer(Lauf& lauf) : lauf_(lauf) {}
    void TasteGedrueckt(const std::string&) override;
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override;
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override;
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override;
    void Auffrischen() override;

  private:
    bool antwort();
    Lauf& lauf_;
};

class Lauf {
  public:
    Lauf(const std::uint8_t* daten, std::size_t groesse)
        : daten_(daten, groesse), tafel_(NewKreidetafelOhneFenster()) {}

    void alle() {
        for (int i = 0; i < maxSchritte && daten_.remaining_bytes() > 0; ++i) {
            schritt();
        }
    }

    void verschachtelt() {
        if (tiefe_ < maxTiefe && daten_.remaining_bytes() > 0) {
            // Also when a figure's throw passes through.
            struct Ebene {
                int& tiefe;
                explicit Ebene(int& t) : tiefe(++t) {}
                ~Ebene() { --tiefe; }
            } ebene(tiefe_);
            schritt();
        }
    }

    bool wahr() { return daten_.ConsumeBool(); }

  private:
    std::int64_t zahl() {
        constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
        constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
        switch (daten_.ConsumeIntegralInRange(0, 3)) {
            case 0:
                return daten_.ConsumeIntegral<std::int64_t>();
            case 1:
                return daten_.ConsumeIntegralInRange<std::int64_t>(-600, 600);
            case 2: {
                const std::int64_t ende = wahr() ? lo : hi;
                return ende + (ende == lo ? 1 : -1) * daten_.ConsumeIntegralInRange(0, 16);
            }
            default:
                return daten_.PickValueInArray<std::int64_t>({0, -1, 1, 399, 400, 499, 500});
        }
    }

    float kommazahl() {
        switch (daten_.ConsumeIntegralInRange(0, 2)) {
            case 0:  // every bit pattern: NaNs, infinities, denormals
                return std::bit_cast<float>(daten_.ConsumeIntegral<std::uint32_t>());
            case 1:
                return daten_.ConsumeFloatingPointInRange(-1000.0f, 1000.0f);
            default:
                return daten_.PickValueInArray<float>(
                    {0.0f, -0.0f, 0.5f, -1.0f, 1e-45f, std::numeric_limits<float>::infinity(),
                     -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::quiet_NaN(), 9.3e18f, -9.3e18f});
        }
    }

    std::string bytes() { return daten_.ConsumeRandomLengthString(64); }

    std::shared_ptr<Geo> neueFigur() {
        switch (daten_.ConsumeIntegralInRange(0, 4)) {
            case 0:
                return std::make_shared<Punkt>(zahl(), zahl());
            case 1:
                return NewRechteck(zahl(), zahl(), zahl(), zahl());
            case 2:
                return NewLinie(zahl(), zahl(), zahl(), zahl());
            case 3:
                return NewKreis(zahl(), zahl(), zahl());
            default:
                return NewText(zahl(), zahl(), bytes());
        }
    }

    // A figure of this run, so that figures are shared, moved and added again.
    std::shared_ptr<Geo> figur() {
        if (figuren_.empty() || (figuren_.size() < maxFiguren && wahr())) {
            figuren_.push_back(neueFigur());
            return figuren_.back();
        }
        return figuren_[daten_.ConsumeIntegralInRange<std::size_t>(0, figuren_.size() - 1)];
    }

    void figurBearbeiten() {
        auto g = figur();
        switch (daten_.ConsumeIntegralInRange(0, 5)) {
            case 0:
                (void)g->IstEnthalten(zahl(), zahl());
                break;
            case 1:
                g->Verschieben(zahl(), zahl());
                break;
            case 2:
                g->SetX(zahl());
                break;
            case 3:
                g->SetY(zahl());
                break;
            case 4: {
                auto m = std::make_unique<Matrix>();
                g->Zeichnen(*m);
                break;
            }
            default:
                if (auto t = std::dynamic_pointer_cast<Text>(g)) {
                    t->Inhalt = bytes();
                } else if (auto k = std::dynamic_pointer_cast<Kreis>(g)) {
                    k->Radius = zahl();
                } else if (auto r = std::dynamic_pointer_cast<Rechteck>(g)) {
                    r->Breite = zahl();
                    r->Hoehe = zahl();
                } else if (auto l = std::dynamic_pointer_cast<Linie>(g)) {
                    l->Breite = zahl();
                    l->Hoehe = zahl();
                }
                break;
        }
    }

    void bild() {
        const int w = daten_.ConsumeIntegralInRange(-1, 48);
        const int h = daten_.ConsumeIntegralInRange(-1, 48);
        const int rand = daten_.ConsumeIntegralInRange(0, 3);
        const std::ptrdiff_t zeile = std::max(w, 0) + rand;
        std::vector<std::uint32_t> pixel(static_cast<std::size_t>(zeile * std::max(h, 0) + 1));
        tafel_->Mal->Bild(pixel.data(), w, h, zeile);
    }

    // A picture drawn anew is the template with every listed figure drawn in order, also
    // where the surface reused an older matrix. A listener may change the surface between,
    // so only without a raster.
    void pruefeNeuesBild() {
        const Malflaeche& mal = *tafel_->Mal;
        if (mal.raster) {
            return;
        }
        if (!(mal.Momentaufnahme().Punkte == test::neuGebaut(mal).Punkte)) {
            __builtin_trap();
        }
    }

    void schritt();
    void werfen();

    FuzzedDataProvider daten_;
    // The board is the only owner of what it holds, so it goes with this run, and the
    // listener that points back here with it.
    std::shared_ptr<Kreidetafel> tafel_;
    std::shared_ptr<Zuhoerer> zuhoerer_ = std::make_shared<Zuhoerer>(*this);
    std::vector<std::shared_ptr<Geo>> figuren_;
    int tiefe_ = 0;
};

void Lauf::schritt() {
    Kreidetafel& t = *tafel_;
    Malflaeche& mal = *t.Mal;
    switch (daten_.ConsumeIntegralInRange(0, 36)) {
        case 0:
            t.StarteUhr();
            break;
        case 1:
            (void)t.LeseUhr();
            break;
        case 2:
            (void)t.StoppeUhr();
            break;
        case 3:
            t.TextZeigen(bytes());
            break;
        case 4:
            t.NeuesRechteck(zahl(), zahl(), zahl(), zahl());
            break;
        case 5:
            t.NeueLinie(zahl(), zahl(), zahl(), zahl());
            break;
        case 6:
            t.NeuerText(zahl(), zahl(), bytes());
            break;
        case 7:
            t.Hinzu(figur());
            break;
        case 8:
            t.Abwischen();
            break;
        case 9:
            t.WillTasteninfo(zuhoerer_);
            break;
        case 10:
            t.SetzeHintergrund();
            break;
        case 11:
            t.StarteZeichnen();
            pruefeNeuesBild();
            break;
        case 12:
            t.StoppeZeichnen();
            break;
        case 13:
            t.NeuesRechteckInteraktiv(zuhoerer_, bytes(), zahl(), zahl(), zahl(), zahl());
            break;
        case 14:
            t.LoescheObjekt(zuhoerer_, bytes());
            break;
        case 15: {
            // A long sleep is what Pause promises, not a finding: only 1 ms or none.
            const std::int64_t ms = zahl();
            t.Pause(ms > 1 ? 1 : ms);
            break;
        }
        case 16:
            (void)t.Zufall(zahl(), zahl());
            break;
        case 17:
            (void)t.String();
            break;
        case 18:
            mal.taste(bytes());
            break;
        case 19:
            mal.Angetippt(kommazahl(), kommazahl());
            break;
        case 20:
            mal.Gezogen(kommazahl(), kommazahl());
            break;
        case 21:
            mal.ZiehenBeendet();
            break;
        case 22:
            mal.Gescrollt(kommazahl());
            break;
        case 23:
            (void)mal.zeichnen(daten_.ConsumeIntegral<int>(), daten_.ConsumeIntegral<int>(),
                               daten_.ConsumeIntegral<int>(), daten_.ConsumeIntegral<int>());
            break;
        case 24:
            bild();
            break;
        case 25:
            (void)mal.Momentaufnahme();
            break;
        case 26:
            mal.Verschieben(zahl(), zahl());
            break;
        case 27:
            t.zoomfeld->SetzeText(bytes());
            break;
        case 28:
            t.zoomfeld->Geaendert(bytes());
            break;
        case 29:
            figurBearbeiten();
            break;
        case 30:
            mal.NeuesElementHinzu(zuhoerer_, bytes(), figur());
            break;
        case 31:
            mal.SetzeRaster(wahr() ? zuhoerer_ : nullptr);
            break;
        case 32:
            switch (daten_.ConsumeIntegralInRange(0, 3)) {
                case 0:
                    mal.NeuZeichen();
                    pruefeNeuesBild();
                    break;
                case 1:
                    mal.AlleZeichnen();
                    break;
                case 2:
                    mal.ZureckSetzen();
                    break;
                default:
                    mal.Repaint();
                    break;
            }
            break;
        case 34: {
            std::vector<std::shared_ptr<Geo>> figuren(daten_.ConsumeIntegralInRange(0, 4));
            for (auto& f : figuren) {
                f = wahr() ? figur() : nullptr;
            }
            t.HinzuAlle(figuren);
            break;
        }
        case 35: {  // a program writes a pixel of the picture or of the template itself
            const auto x = daten_.ConsumeIntegralInRange<std::size_t>(0, Matrix::Breite - 1);
            const auto y = daten_.ConsumeIntegralInRange<std::size_t>(0, Matrix::Hoehe - 1);
            Matrix& ziel = wahr() ? basis : *mal.Matrix;
            ziel.Punkte[x][y] = wahr();
            break;
        }
        case 36:
            werfen();
            break;
        default:
            t.zoomGeaendert(bytes());
            break;
    }
}

// One of the ways a figure is drawn, armed: the surface goes on, and a later picture
// drawn anew must hold nothing of what it inked.
void Lauf::werfen() {
    Malflaeche& mal = *tafel_->Mal;
    using test::Werfer;
    const auto w = std::make_shared<Werfer>(zahl(), zahl());
    if (figuren_.size() < maxFiguren) {
        figuren_.push_back(w);  // to be listed, moved and drawn again later
    }
    const int wie = daten_.ConsumeIntegralInRange(0, 3);
    Werfer::scharf = true;
    try {
        switch (wie) {
            case 0:
                mal.Hinzu(w);
                break;
            case 1:
                mal.HinzuAlle({figur(), w, figur()});
                break;
            case 2:
                mal.AlleZeichnen();  // throws where an earlier one is listed
                break;
            default:
                mal.NeuZeichen();
                break;
        }
    } catch (const test::Wurf&) {
    }
    Werfer::scharf = false;
}

bool Zuhoerer::antwort() {
    lauf_.verschachtelt();
    return lauf_.wahr();
}

void Zuhoerer::TasteGedrueckt(const std::string&) {
    lauf_.verschachtelt();
}

bool Zuhoerer::MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) {
    return antwort();
}

bool Zuhoerer::MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) {
    return antwort();
}

bool Zuhoerer::MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) {
    return antwort();
}

void Zuhoerer::Auffrischen() {
    lauf_.verschachtelt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // Every input starts from a blank background, so that it replays alone.
    std::make_unique<Matrix>()->SetzeHintergrund();
    Lauf lauf(daten, groesse);
    lauf.alle();
    return 0;
}
