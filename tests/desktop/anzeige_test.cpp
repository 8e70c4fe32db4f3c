// Without a usable display the program says in one line what is missing and
// ends with status 1, on every platform; when the display goes away under a
// running program it ends as Qt ends it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Desktop.h"

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

struct Fall {
    const char* name;
    std::vector<std::string> env;  // arguments of env(1) before the program
};

void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class OhneAnzeige : public testing::TestWithParam<Fall> {};

TEST_P(OhneAnzeige, EineZeileUndStatusEins) {
    XSitzung x;
    std::vector<std::string> argumente = GetParam().env;
    argumente.push_back(TAFELSONDE);
    x.Starte("/usr/bin/env", argumente);
    EXPECT_EQ(x.WarteAufEnde(30s), 1);
    EXPECT_TRUE(x.Zeilen().empty());
    std::string fehler = x.Fehlerausgabe();
    EXPECT_GT(fehler.size(), 1u);
    EXPECT_EQ(fehler.find('\n'), fehler.size() - 1) << fehler;  // one line
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, OhneAnzeige,
    testing::Values(Fall{"nichts", {"-u", "DISPLAY"}}, Fall{"totesX", {"DISPLAY=:4711"}},
                    Fall{"totesWayland", {"-u", "DISPLAY", "WAYLAND_DISPLAY=/nirgends/wayland-0"}},
                    Fall{"totesWaylandErzwungen",
                         {"-u", "DISPLAY", "WAYLAND_DISPLAY=/nirgends/wayland-0",
                          "QT_QPA_PLATFORM=wayland"}},
                    Fall{"x11ErzwungenOhneX", {"-u", "DISPLAY", "QT_QPA_PLATFORM=xcb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnzeigeWeg, EndetWieQt) {
    XSitzung x;
    auto fenster = StarteSonde(x);
    ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    x.BeendeServer();
    // Qt ends the process with status 1 when its X connection breaks.
    EXPECT_EQ(x.WarteAufEnde(30s), 1) << x.Fehlerausgabe();
}

// A write to a server that has just gone away must fail rather than raise SIGPIPE, which
// would end the program silently before Qt ends it as above: a race that a busy machine
// shows. The GUI thread, the one that writes to the server, holds SIGPIPE back; the
// program's own thread does not.
TEST(AnzeigeWeg, NurDieGuiHaeltSigpipeZurueck) {
    XSitzung x;
    auto fenster = StarteSonde(x, {"signale"});
    ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
    EXPECT_TRUE(x.WarteAufZeile("SIGPIPE GUI gehalten", 30s)) << x.Fehlerausgabe();
    EXPECT_TRUE(x.WarteAufZeile("SIGPIPE Programm frei", 30s)) << x.Fehlerausgabe();
}

}  // namespace
}  // namespace kreidetafel::test
