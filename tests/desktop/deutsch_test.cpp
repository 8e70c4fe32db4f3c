// The board on a German desktop: a German locale (built with localedef into a
// private directory) and the German keyboard layout, then a switch to the US
// layout while the program runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Desktop.h"

#ifndef GEBIETSSCHEMA
#error "GEBIETSSCHEMA must name a directory for the compiled locale"
#endif

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::vector<std::pair<std::string, std::string>> deutsch = {
    {"LOCPATH", GEBIETSSCHEMA},
    {"LC_ALL", "de_DE.UTF-8"},
    {"LANG", "de_DE.UTF-8"},
};

class Deutsch : public testing::Test {
  protected:
    // Compiled once per build tree; parallel tests build into their own directory
    // and the first to finish puts its result in place.
    static void SetUpTestSuite() {
        if (!fs::exists(fs::path(GEBIETSSCHEMA) / "de_DE.UTF-8")) {
            baue();
        }
        // The tests mean something only if the locale really writes a decimal comma.
        ASSERT_EQ(std::system("LOCPATH='" GEBIETSSCHEMA "' LC_ALL=de_DE.UTF-8 sh -c "
                              "'test \"$(/usr/bin/printf %.1f 2)\" = 2,0'"),
                  0);
    }

    static void baue() {
        std::string eigen = std::string(GEBIETSSCHEMA) + "." + std::to_string(getpid());
        fs::create_directories(eigen);
        std::string befehl = "localedef -i de_DE -f UTF-8 '" + eigen + "/de_DE.UTF-8'";
        ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
        std::error_code schon;
        fs::rename(eigen, GEBIETSSCHEMA, schon);
        fs::remove_all(eigen, schon);
    }

    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(GEBIETSSCHEMA) / "de_DE.UTF-8"));
        ASSERT_EQ(x.Befehl({"setxkbmap", "de"}), 0);
        fenster = StarteSonde(x, {}, deutsch);
        ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
        x.Fokus(fenster);
    }

    // Presses each key (by keysym, as xdotool finds it in the layout now in force)
    // and then Escape; the names that arrived before Escape's.
    std::vector<std::string> namenVon(const std::vector<std::string>& tasten) {
        auto vorher = Tastennamen(x.Zeilen()).size();
        std::size_t escapes = Anzahl(x.Zeilen(), "Taste Escape") + 1;
        for (const auto& t : tasten) {
            x.Taste(t);
        }
        x.Taste("Escape");
        EXPECT_TRUE(WarteAufAnzahl(x, "Taste Escape", escapes, 30s));
        auto namen = Tastennamen(x.Zeilen());
        namen.erase(namen.begin(), namen.begin() + static_cast<std::ptrdiff_t>(vorher));
        if (!namen.empty()) {
            namen.pop_back();
        }
        return namen;
    }

    XSitzung x;
    XSitzung::Fenster fenster = 0;
};

TEST_F(Deutsch, ZoomfeldSchreibtPunkt) {
    x.Klicke(fenster, 408 - 20, 549 - 15);
    x.Tippe("2");
    EXPECT_TRUE(x.WarteAufZeile("Zoomfeld 2.0", 30s));
    // The frame is two pixels wide once the factor is 2.
    Foto foto = x.WarteAufFoto(
        fenster, [](const Foto& f) { return f(1, 100) == 0 && f(2, 100) == 0xffffff; }, 30s);
    EXPECT_EQ(foto(1, 100), 0x000000u);
    EXPECT_EQ(foto(2, 100), 0xffffffu);
    EXPECT_EQ(Anzahl(x.Zeilen(), "Zoomfeld 2,0"), 0u);
}

TEST_F(Deutsch, TastennamenFolgenDerBelegung) {
    x.Klicke(fenster, 300, 400);
    // On de the key labelled Z sits where us has Y; ß (right of 0) has no name;
    // Shift+8 makes "(" but the key is 8.
    EXPECT_EQ(namenVon({"z", "y", "ssharp", "plus", "shift+8"}),
              (std::vector<std::string>{"Z", "Y", "+", "LeftShift", "8"}));

    ASSERT_EQ(x.Befehl({"setxkbmap", "us"}), 0);
    EXPECT_EQ(namenVon({"y", "z", "minus", "bracketright"}),
              (std::vector<std::string>{"Y", "Z", "-", "]"}));
}

}  // namespace
}  // namespace kreidetafel::test
