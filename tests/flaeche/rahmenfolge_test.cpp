// Whatever figures come and go, whatever a program writes into the picture or the
// template and whatever figure throws, every picture drawn anew must be the one built
// from scratch: a copy of the template with the listed figures drawn in order.

#include <gtest/gtest.h>

#include <kreidetafel/Kreis.h>
#include <kreidetafel/Linie.h>
#include <kreidetafel/Malflaeche.h>
#include <kreidetafel/Punkt.h>
#include <kreidetafel/Rechteck.h>
#include <kreidetafel/Text.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Attrappen.h"

#include <gemeinsam/Neubau.h>
#include <gemeinsam/Werfer.h>

namespace kreidetafel::test {
namespace {

// Wrapped like the core's figures move, so the extreme coordinates stay defined.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// A line of the program's own that also inks a pixel far from its box.
struct LinieMitPunkt : Linie {
    using Linie::Linie;
    void Zeichnen(Matrix& m) const override {
        Linie::Zeichnen(m);
        m.setzePunkt(399 - X % 400, 499 - Y % 500);
    }
};

// A figure of the program's own, writing straight into the pixels.
struct Fleck : Geo {
    std::int64_t X = 0, Y = 0;
    Fleck(std::int64_t x, std::int64_t y) : X(x), Y(y) {}
    std::int64_t GetX() const override { return X; }
    std::int64_t GetY() const override { return Y; }
    bool IstEnthalten(std::int64_t, std::int64_t) const override { return false; }
    void SetX(std::int64_t x) override { X = x; }
    void SetY(std::int64_t y) override { Y = y; }
    void Verschieben(std::int64_t dx, std::int64_t dy) override {
        X = plus(X, dx);
        Y = plus(Y, dy);
    }
    void Zeichnen(Matrix& m) const override {
        if (X >= 0 && X < 400 && Y >= 0 && Y < 500) {
            m.Punkte[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)] = true;
        }
    }
};

// A figure made of the core's figures plus a pixel of its own.
struct Gruppe : Fleck {
    using Fleck::Fleck;
    void Zeichnen(Matrix& m) const override {
        Kreis(X, Y, 3).Zeichnen(m);
        Punkt(plus(X, 50), Y).Zeichnen(m);
        Fleck::Zeichnen(m);
    }
};

class Zufallsfiguren {
  public:
    explicit Zufallsfiguren(std::uint64_t saat) : zufall_(saat) {}

    std::shared_ptr<Geo> figur() {
        switch (zahl(0, 7)) {
            case 0:
                return std::make_shared<Punkt>(x(), y());
            case 1:
                return NewLinie(x(), y(), mass(), mass());
            case 2:
                return NewKreis(x(), y(), zahl(0, 9) == 0 ? -zahl(0, 3) : mass());
            case 3:
                return NewRechteck(x(), y(), mass(), mass());
            case 4:
                return NewText(x(), y(), std::string(static_cast<std::size_t>(zahl(0, 6)), 'W'));
            case 5:
                return std::make_shared<LinieMitPunkt>(x(), y(), mass(), mass());
            case 6:
                return std::make_shared<Fleck>(x(), y());
            default:
                return std::make_shared<Gruppe>(x(), y());
        }
    }
    std::int64_t zahl(std::int64_t von, std::int64_t bis) {
        return std::uniform_int_distribution<std::int64_t>(von, bis)(zufall_);
    }

  private:
    // Mostly on the board, sometimes over its edges, rarely at the ends of the range.
    std::int64_t koordinate(std::int64_t groesse) {
        switch (zahl(0, 19)) {
            case 0:
                return std::numeric_limits<std::int64_t>::min() + zahl(0, 2);
            case 1:
                return std::numeric_limits<std::int64_t>::max() - zahl(0, 2);
            case 2:
                return zahl(-40, -1);
            case 3:
                return groesse + zahl(-5, 40);
            default:
                return zahl(0, groesse - 1);
        }
    }
    std::int64_t x() { return koordinate(400); }
    std::int64_t y() { return koordinate(500); }
    std::int64_t mass() {
        switch (zahl(0, 19)) {
            case 0:
                return std::numeric_limits<std::int64_t>::max() - zahl(0, 2);
            case 1:
                return std::numeric_limits<std::int64_t>::min() + zahl(0, 2);
            case 2:
                return zahl(-600, 600);
            default:
                return zahl(-30, 30);
        }
    }

    std::mt19937_64 zufall_;
};

class Rahmenfolge : public ::testing::TestWithParam<std::uint64_t> {
  protected:
    LeererHintergrund hintergrund;
    std::shared_ptr<Malflaeche> flaeche = NewMalflaeche();
    Matrix erwartet;         // what the surface must show, built the plain way
    bool unbekannt = false;  // a figure threw: the picture is known again after a redraw

    void neuAufgebaut() {
        erwartet = neuGebaut(*flaeche);
        unbekannt = false;
    }
    void pruefe(int schritt, int art) {
        if (unbekannt) {
            return;
        }
        ASSERT_TRUE(flaeche->Momentaufnahme().Punkte == erwartet.Punkte)
            << "step " << schritt << ", operation " << art;
    }
};

TEST_P(Rahmenfolge, JedesBildGleichtDemNeuGebauten) {
    Zufallsfiguren zufall(GetParam());
    std::shared_ptr<Matrix> festgehalten;  // as a painter holds the picture it shows
    for (int schritt = 0; schritt < 1500; ++schritt) {
        const int art = static_cast<int>(zufall.zahl(0, 12));
        switch (art) {
            case 0:
            case 1:
            case 2: {  // a frame, as the game builds one
                flaeche->SetZeichnen(false);
                std::vector<std::shared_ptr<Geo>> figuren;
                for (auto n = zufall.zahl(0, 12); n > 0; --n) {
                    figuren.push_back(zufall.figur());
                }
                if (art == 0) {
                    for (const auto& f : figuren) {
                        flaeche->Hinzu(f);
                    }
                } else {
                    flaeche->HinzuAlle(figuren);
                }
                flaeche->SetZeichnen(true);
                neuAufgebaut();
                break;
            }
            case 3: {  // added while drawing is on: drawn into the picture shown
                const auto f = zufall.figur();
                flaeche->Hinzu(f);
                f->Zeichnen(erwartet);
                break;
            }
            case 4:
                flaeche->Abwischen();
                erwartet = *NewMatrix();
                unbekannt = false;
                break;
            case 5:  // moved, then drawn anew
                flaeche->Verschieben(zufall.zahl(-20, 20), zufall.zahl(-20, 20));
                flaeche->NeuZeichen();
                neuAufgebaut();
                break;
            case 6: {  // a new template under everything
                Matrix vorlage;
                Punkt(zufall.zahl(0, 399), zufall.zahl(0, 499)).Zeichnen(vorlage);
                NewKreis(zufall.zahl(0, 300), zufall.zahl(0, 400), zufall.zahl(0, 50))
                    ->Zeichnen(vorlage);
                vorlage.SetzeHintergrund();
                flaeche->NeuZeichen();
                neuAufgebaut();
                break;
            }
            case 7:
                festgehalten = zufall.zahl(0, 1) == 0 ? flaeche->Matrix : nullptr;
                break;
            case 8:
                flaeche->AlleZeichnen();
                for (const auto& o : flaeche->Objekte) {
                    o->Zeichnen(erwartet);
                }
                break;
            case 9:
            case 10: {  // the program writes a pixel of the picture or of the template
                const auto x = static_cast<std::size_t>(zufall.zahl(0, 399));
                const auto y = static_cast<std::size_t>(zufall.zahl(0, 499));
                const bool wert = zufall.zahl(0, 1) == 0;
                if (art == 9) {
                    flaeche->Matrix->Punkte[x][y] = wert;
                    erwartet.Punkte[x][y] = wert;
                } else {
                    basis.Punkte[x][y] = wert;
                }
                break;
            }
            case 11: {  // a figure of the program's throws while it is drawn
                const auto werfer =
                    std::make_shared<Werfer>(zufall.zahl(0, 399), zufall.zahl(0, 499));
                const auto wie = zufall.zahl(0, 4);
                if (wie >= 3) {
                    flaeche->SetZeichnen(wie == 3);
                    flaeche->Hinzu(werfer);
                }
                Werfer::scharf = true;
                try {
                    switch (wie) {
                        case 0:
                            flaeche->Hinzu(werfer);
                            break;
                        case 1:
                            flaeche->HinzuAlle({zufall.figur(), werfer, zufall.figur()});
                            break;
                        case 2:
                            flaeche->AlleZeichnen();  // throws if an earlier one is listed
                            break;
                        case 3:
                            flaeche->NeuZeichen();
                            break;
                        default:
                            flaeche->SetZeichnen(true);
                            break;
                    }
                } catch (const Wurf&) {
                }
                Werfer::scharf = false;
                unbekannt = true;
                break;
            }
            default:
                flaeche->NeuZeichen();
                neuAufgebaut();
                break;
        }
        pruefe(schritt, art);
        if (HasFatalFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saaten, Rahmenfolge, ::testing::Values(1u, 2u, 3u, 20261216u));

// A frame as the game builds one: drawing off, a point, drawing on.
void rahmen(Malflaeche& flaeche) {
    flaeche.SetZeichnen(false);
    flaeche.Hinzu(std::make_shared<Punkt>(1, 1));
    flaeche.SetZeichnen(true);
}

// The picture shown is the one built from scratch, with the pixel (x, y) as `wert`.
void pruefeBild(const Malflaeche& flaeche, std::int64_t x, std::int64_t y, bool wert, int rahmen) {
    const Matrix bild = flaeche.Momentaufnahme();
    EXPECT_EQ(gesetzt(bild, x, y), wert) << "frame " << rahmen;
    EXPECT_TRUE(bild.Punkte == neuGebaut(flaeche).Punkte) << "frame " << rahmen;
}

// A figure that throws after inking its pixel leaves nothing behind for later frames.
TEST(Rahmenreste, FigurDieWirftHinterlaesstNichts) {
    LeererHintergrund hintergrund;
    using Schritt = std::function<void(Malflaeche&, const std::shared_ptr<Geo>&)>;
    struct Fall {
        const char* name;
        Schritt werfen;
    };
    const std::vector<Fall> faelle = {
        {"Hinzu", [](Malflaeche& f, const std::shared_ptr<Geo>& w) { f.Hinzu(w); }},
        {"HinzuAlle",
         [](Malflaeche& f, const std::shared_ptr<Geo>& w) {
             f.HinzuAlle({std::make_shared<Punkt>(2, 2), w, std::make_shared<Punkt>(3, 3)});
         }},
        {"AlleZeichnen",
         [](Malflaeche& f, const std::shared_ptr<Geo>& w) {
             f.SetZeichnen(false);
             f.Hinzu(w);
             f.AlleZeichnen();
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto flaeche = NewMalflaeche();
        rahmen(*flaeche);
        const auto werfer = std::make_shared<Werfer>(200, 300);
        Werfer::scharf = true;
        EXPECT_THROW(fall.werfen(*flaeche, werfer), Wurf);
        Werfer::scharf = false;
        for (int n = 0; n < 4; ++n) {
            rahmen(*flaeche);
            pruefeBild(*flaeche, 200, 300, false, n);
        }
    }
}

// A program may write into the current picture and into the template itself: the next
// frames show its template and nothing of the pictures before.
TEST(Rahmenreste, DirektGeschriebenePunkteGeltenAbDemNaechstenRahmen) {
    LeererHintergrund hintergrund;
    struct Fall {
        const char* name;
        bool imHintergrund;  // into `basis`, otherwise into the current picture
        bool wert;           // true inks (210, 310), false clears the template's (200, 300)
        bool zeichnenAus;    // written between drawing off and on, otherwise between frames
    };
    const std::vector<Fall> faelle = {
        {"Bild setzen", false, true, false},
        {"Bild setzen bei Zeichnen aus", false, true, true},
        {"Bild loeschen", false, false, false},
        {"Bild loeschen bei Zeichnen aus", false, false, true},
        {"Hintergrund setzen", true, true, false},
        {"Hintergrund setzen bei Zeichnen aus", true, true, true},
        {"Hintergrund loeschen", true, false, false},
        {"Hintergrund loeschen bei Zeichnen aus", true, false, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Matrix vorlage;
        vorlage.setzePunkt(200, 300);
        vorlage.SetzeHintergrund();
        const auto flaeche = NewMalflaeche();
        for (int n = 0; n < 2; ++n) {
            rahmen(*flaeche);
        }
        const std::int64_t x = fall.wert ? 210 : 200, y = fall.wert ? 310 : 300;
        const auto schreibe = [&] {
            Matrix& ziel = fall.imHintergrund ? basis : *flaeche->Matrix;
            ziel.Punkte[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = fall.wert;
        };
        if (fall.zeichnenAus) {
            flaeche->SetZeichnen(false);
            schreibe();
            flaeche->Hinzu(std::make_shared<Punkt>(1, 1));
            flaeche->SetZeichnen(true);
        } else {
            schreibe();
        }
        // From the next frame on the pixel is the template's, as it is now.
        const bool erwartet = fall.imHintergrund ? fall.wert : !fall.wert;
        for (int n = 0; n < 4; ++n) {
            if (n > 0 || !fall.zeichnenAus) {
                rahmen(*flaeche);
            }
            pruefeBild(*flaeche, x, y, erwartet, n);
        }
    }
}

// Figures that draw more than the core figure they derive from or are made of leave
// nothing behind either.
TEST(Rahmenreste, FigurDieMehrZeichnetAlsIhrKastenHinterlaesstNichts) {
    LeererHintergrund hintergrund;
    struct Fall {
        const char* name;
        std::shared_ptr<Geo> figur;
        std::int64_t x, y;  // a pixel the figure inks outside the box of its core type
    };
    const std::vector<Fall> faelle = {
        {"derived line", std::make_shared<LinieMitPunkt>(10, 10, 5, 0), 389, 489},
        {"own figure", std::make_shared<Fleck>(200, 300), 200, 300},
        {"group", std::make_shared<Gruppe>(100, 100), 100, 100},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto flaeche = NewMalflaeche();
        flaeche->SetZeichnen(false);
        flaeche->Hinzu(fall.figur);
        flaeche->SetZeichnen(true);
        ASSERT_TRUE(gesetzt(flaeche->Momentaufnahme(), fall.x, fall.y));
        for (int n = 0; n < 3; ++n) {
            rahmen(*flaeche);
            pruefeBild(*flaeche, fall.x, fall.y, false, n);
        }
    }
}

}  // namespace
}  // namespace kreidetafel::test
