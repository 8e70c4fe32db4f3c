// The harness against a plain Xlib client and a shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XSitzung.h"

#ifndef PROBEFENSTER
#error "PROBEFENSTER must name the probe program"
#endif

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

TEST(XSitzung, FaengtAusgabeUndEndstatusEin) {
    XSitzung x;
    x.Starte("/bin/sh", {"-c", "echo eins; echo \"$DISPLAY\"; echo zwei >&2; exit 3"});
    EXPECT_TRUE(x.WarteAufZeile("eins", 10s));
    EXPECT_EQ(x.WarteAufEnde(10s), 3);
    EXPECT_EQ(x.Zeilen(), (std::vector<std::string>{"eins", x.Anzeige()}));
    EXPECT_EQ(x.Fehlerausgabe(), "zwei\n");
    EXPECT_FALSE(x.WarteAufZeile("ein", 0ms));  // whole lines only
}

TEST(XSitzung, BedientEinFensterUndLiestEsZurueck) {
    XSitzung x;
    x.Starte(PROBEFENSTER);
    ASSERT_TRUE(x.WarteAufZeile("bereit", 10s));
    auto f = x.FindeFenster("Probe", 10s);
    ASSERT_NE(f, 0u);
    EXPECT_EQ(x.FindeFenster("Gibt es nicht", 0ms), 0u);

    Foto foto = x.WarteAufFoto(
        f, [](const Foto& b) { return b(10, 10) == 0x000000; }, 10s);
    ASSERT_EQ(foto.breite, 200);
    ASSERT_EQ(foto.hoehe, 100);
    EXPECT_EQ(foto(10, 10), 0x000000u);
    EXPECT_EQ(foto(150, 50), 0xffffffu);

    x.Klicke(f, 20, 30);
    EXPECT_TRUE(x.WarteAufZeile("druck 1 20 30", 10s));
    EXPECT_TRUE(x.WarteAufZeile("los 1 20 30", 10s));
    x.Ziehe(f, 10, 10, 50, 30, 2);
    EXPECT_TRUE(x.WarteAufZeile("zug 50 30", 10s));
    EXPECT_TRUE(x.WarteAufZeile("los 1 50 30", 10s));
    x.Fokus(f);
    x.Taste("Left");
    EXPECT_TRUE(x.WarteAufZeile("taste Left", 10s));
    x.Tippe("a");
    EXPECT_TRUE(x.WarteAufZeile("taste a", 10s));

    x.Schliesse(f);
    EXPECT_EQ(x.WarteAufEnde(10s), 0);
    EXPECT_TRUE(x.WarteAufZeile("zu", 0ms));
    EXPECT_EQ(x.Fehlerausgabe(), "");
}

}  // namespace
}  // namespace kreidetafel::test
