// The harness against a plain Xlib client and a shell.

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "gemeinsam/XSitzung.h"

#ifndef PROBEFENSTER
#error "PROBEFENSTER must name the probe program"
#endif

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

TEST(XSitzung, FaengtAusgabeUndEndstatusEin) {
    XSitzung x;
    // The script writes to both streams and exits with 3, so mixed streams or a lost status would
    // show. Echoing DISPLAY checks that the program runs on the session's own display.
    x.Starte("/bin/sh", {"-c", "echo eins; echo \"$DISPLAY\"; echo zwei >&2; exit 3"});
    EXPECT_TRUE(x.WarteAufZeile("eins", 10s));
    EXPECT_EQ(x.WarteAufEnde(10s), 3);
    EXPECT_EQ(x.Zeilen(), (std::vector<std::string>{"eins", x.Anzeige()}));
    EXPECT_EQ(x.Fehlerausgabe(), "zwei\n");
    EXPECT_FALSE(x.WarteAufZeile("ein", 0ms));  // whole lines only
}

// A program gets the same locale whatever the test's own is, unless the test names one.
TEST(XSitzung, GibtDemProgrammEinUtf8Gebietsschema) {
    const char* zeige = "echo \"$LANG|${LC_ALL-}|${LC_CTYPE-}\"";
    // These values must be in the environment when Starte runs, and they are removed only once
    // both programs have been started.
    setenv("LC_ALL", "C", 1);
    setenv("LC_CTYPE", "POSIX", 1);
    XSitzung ohne;
    ohne.Starte("/bin/sh", {"-c", zeige});
    XSitzung mit;
    mit.Starte("/bin/sh", {"-c", zeige}, {{"LC_ALL", "de_DE.UTF-8"}});
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    EXPECT_EQ(ohne.WarteAufEnde(10s), 0);
    // LANG alone is set here, and the two empty fields show that the C and POSIX from above did
    // not get through.
    EXPECT_EQ(ohne.Zeilen(), std::vector<std::string>{"C.UTF-8||"});
    EXPECT_EQ(mit.WarteAufEnde(10s), 0);
    // With LC_ALL named by the test, LANG stays empty.
    EXPECT_EQ(mit.Zeilen(), std::vector<std::string>{"|de_DE.UTF-8|"});
}

TEST(XSitzung, BedientEinFensterUndLiestEsZurueck) {
    XSitzung x;
    x.Starte(PROBEFENSTER);
    ASSERT_TRUE(x.WarteAufZeile("bereit", 10s));
    auto f = x.FindeFenster("Probe", 10s);
    ASSERT_NE(f, 0u);
    EXPECT_EQ(x.FindeFenster("Gibt es nicht", 0ms), 0u);

    // A picture taken as soon as the window is found may precede its first drawing, so this waits
    // until the black has arrived.
    Foto foto = x.WarteAufFoto(
        f, [](const Foto& b) { return b(10, 10) == 0x000000; }, 10s);
    ASSERT_EQ(foto.breite, 200);
    ASSERT_EQ(foto.hoehe, 100);
    EXPECT_EQ(foto(10, 10), 0x000000u);
    EXPECT_EQ(foto(150, 50), 0xffffffu);

    x.Klicke(f, 20, 30);
    EXPECT_TRUE(x.WarteAufZeile("druck 1 20 30", 10s));
    EXPECT_TRUE(x.WarteAufZeile("los 1 20 30", 10s));
    // The release must be reported at the drag's end, 50 30, and not where it was grabbed.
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
    // The program has ended and can write nothing more, so a zero wait is enough.
    EXPECT_TRUE(x.WarteAufZeile("zu", 0ms));
    EXPECT_EQ(x.Fehlerausgabe(), "");
}

}  // namespace
}  // namespace kreidetafel::test
