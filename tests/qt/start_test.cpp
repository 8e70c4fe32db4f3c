// When the program's function starts: once the window is on screen and the event loop
// is idle, not while the window is being built.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "qt/Startzeitpunkt.h"

namespace kreidetafel {
namespace {

TEST(Startzeitpunkt, ErstWennDasFensterZuSehenIst) {
    QWidget fenster;
    fenster.resize(200, 100);
    fenster.show();
    int aufrufe = 0;
    bool sichtbar = false;
    NachDemZeigen(&fenster, [&] {
        ++aufrufe;
        sichtbar = fenster.windowHandle()->isExposed();
    });
    EXPECT_EQ(aufrufe, 0);  // never from within the call
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufrufe > 0; }, 5000));
    EXPECT_TRUE(sichtbar);
    QTest::qWait(50);
    fenster.hide();
    fenster.show();  // a second exposure starts nothing again
    QTest::qWait(50);
    EXPECT_EQ(aufrufe, 1);
}

TEST(Startzeitpunkt, EinNieGezeigtesFensterHaeltNichtAuf) {
    QWidget fenster;
    fenster.winId();  // makes the native window without showing it
    int aufrufe = 0;
    NachDemZeigen(&fenster, [&] { ++aufrufe; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufrufe > 0; }, 5000));
    EXPECT_EQ(aufrufe, 1);
}

}  // namespace
}  // namespace kreidetafel
