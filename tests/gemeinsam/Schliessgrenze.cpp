/*
 * Times the close of a minimal Qt program and holds the close of a program under test against that
 * time. The bound lives in one variable for the process: Schliessgrenze fills it at its first
 * successful call, EndetBeimSchliessen just reads it and fails while it is empty, so the first has
 * to run before the second.
 */
#include "Schliessgrenze.h"

#include <optional>
#include <stdexcept>

#ifndef SCHLIESSPROBE
#error "SCHLIESSPROBE must name the smallest Qt program"
#endif

namespace kreidetafel::test {

namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds messeProbe() {
    XSitzung x;
    x.Starte(SCHLIESSPROBE, {}, {{"QT_SCALE_FACTOR", "1"}});
    const auto f = x.FindeFenster("Schliessprobe", 60s);
    if (f == 0) {
        throw std::runtime_error("the close probe showed no window: " + x.Fehlerausgabe());
    }
    // Drawn once, as the program under test is before it is closed.
    x.WarteAufFoto(
        f, [](const Foto& foto) { return !foto.leer(); }, 10s);
    const auto ende = x.SchliesseUndWarte(f, 60s);
    // A probe still running after 60 s leaves the status empty, and an empty optional compares
    // unequal to 0, so this throws for it too.
    if (ende.status != 0) {
        throw std::runtime_error("the close probe did not end with status 0");
    }
    return ende.dauer;
}

}  // namespace

namespace {
std::optional<std::chrono::milliseconds> gemessen;
}  // namespace

std::chrono::milliseconds Schliessgrenze() {
    if (!gemessen) {
        // Half as long again and a second: under Wine on a loaded machine the same close
        // varies by more than a second.
        const auto probe = messeProbe();
        // A probe close of 2000 ms gives 2000 + 1000 + 1000 = 4000 ms.
        gemessen = probe + probe / 2 + 1s;
    }
    return *gemessen;
}

::testing::AssertionResult EndetBeimSchliessen(XSitzung& x, XSitzung::Fenster f) {
    if (!gemessen) {
        return ::testing::AssertionFailure() << "the close bound was not measured before the start";
    }
    const auto grenze = *gemessen;
    // Waits 30 s past the bound, so that a late end is reported with its measured time rather than
    // as still running.
    const auto ende = x.SchliesseUndWarte(f, grenze + 30s);
    ::testing::Test::RecordProperty("schliessen_ms", static_cast<int>(ende.dauer.count()));
    ::testing::Test::RecordProperty("schliessgrenze_ms", static_cast<int>(grenze.count()));
    if (!ende.status) {
        return ::testing::AssertionFailure()
               << "still running " << ende.dauer.count() << " ms after the close request";
    }
    if (*ende.status != 0) {
        return ::testing::AssertionFailure() << "ended with status " << *ende.status;
    }
    if (ende.dauer > grenze) {
        return ::testing::AssertionFailure()
               << "ended " << ende.dauer.count()
               << " ms after the close request; the bound from the "
               << "smallest Qt program's close is " << grenze.count() << " ms";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kreidetafel::test
