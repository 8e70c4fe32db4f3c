// The board's window with real Qt events on the offscreen platform.

#include <gtest/gtest.h>

#include <kreidetafel/Kreidetafel.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gemeinsam/Attrappen.h>
#include "qt/Aufbau.h"
#include "qt/Tafelansicht.h"
#include "qt/plattform/Plattform.h"

namespace kreidetafel {
namespace {

using Zeilen = std::vector<std::string>;

class Fenster : public testing::Test {
  protected:
    virtual std::shared_ptr<Plattform> plattform() { return NeuePortablePlattform(); }

    void SetUp() override {
        aufbau = BaueTafel(plattform());
        fenster.reset(aufbau.fenster);
        tafel = aufbau.tafel;
        tafel->WillTasteninfo(tasten);
        tafel->NeuesRechteckInteraktiv(maus, "box", 150, 200, 100, 30);
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }
    void TearDown() override { tafel->StoppeUhr(); }

    // A key as the window system delivers it: to whatever holds the focus.
    void taste(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(fenster->windowHandle(), k, mod);
    }
    void wiederholung(QWidget* ziel, Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(ziel, &e);
    }
    Zeilen tastenUndLeeren() {
        Zeilen z = tasten->tasten.zeilen();
        tasten->tasten.leeren();
        return z;
    }
    Zeilen mausUndLeeren() {
        Zeilen z = maus->aufrufe.zeilen();
        maus->aufrufe.leeren();
        return z;
    }
    void klick(Qt::MouseButton knopf, QPoint wo) {
        QTest::mouseClick(aufbau.ansicht, knopf, Qt::NoModifier, wo);
    }
    void ziehe(Qt::MouseButton knopf, std::vector<QPoint> weg) {
        QTest::mousePress(aufbau.ansicht, knopf, Qt::NoModifier, weg.front());
        for (std::size_t i = 1; i < weg.size(); ++i) {
            QMouseEvent zug(QEvent::MouseMove, weg[i], aufbau.ansicht->mapToGlobal(weg[i]),
                            Qt::NoButton, knopf, Qt::NoModifier);
            QApplication::sendEvent(aufbau.ansicht, &zug);
        }
        QTest::mouseRelease(aufbau.ansicht, knopf, Qt::NoModifier, weg.back());
    }
    void rad(QPoint winkel) {
        QPointF wo(100, 100);
        QWheelEvent e(wo, aufbau.ansicht->mapToGlobal(wo), QPoint(), winkel, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(aufbau.ansicht, &e);
    }
    QImage bild() {
        QCoreApplication::processEvents();
        return aufbau.ansicht->grab().toImage();
    }

    Tafelaufbau aufbau;
    std::unique_ptr<QWidget> fenster;
    std::shared_ptr<Kreidetafel> tafel;
    std::shared_ptr<test::MerkTasten> tasten = std::make_shared<test::MerkTasten>();
    std::shared_ptr<test::MerkMaus> maus = std::make_shared<test::MerkMaus>();
};

TEST_F(Fenster, BodenzeileUndStartzustand) {
    EXPECT_EQ(fenster->windowTitle(), "Kreidetafel");
    EXPECT_EQ(fenster->size(), QSize(408, 549));
    EXPECT_EQ(aufbau.uhr->text(), "0000");
    EXPECT_EQ(aufbau.meldung->text(), "Kreidetafel");
    EXPECT_EQ(aufbau.zoomLabel->text(), "Zoom:");
    for (QPushButton* label : {aufbau.uhr, aufbau.meldung, aufbau.zoomLabel}) {
        EXPECT_FALSE(label->isEnabled());
    }
    EXPECT_EQ(aufbau.zoom->text(), "");
    EXPECT_EQ(aufbau.zoom->placeholderText(), "1.0");
    // Left to right along the bottom: clock, message, "Zoom:", entry.
    EXPECT_LT(aufbau.uhr->x(), aufbau.meldung->x());
    EXPECT_LT(aufbau.meldung->x(), aufbau.zoomLabel->x());
    EXPECT_LT(aufbau.zoomLabel->x(), aufbau.zoom->x());
    EXPECT_GE(aufbau.uhr->y(), aufbau.ansicht->geometry().bottom());
    // Nothing holds the focus: the first key reaches the hook, not the entry.
    EXPECT_NE(QApplication::focusWidget(), aufbau.zoom);
    taste(Qt::Key_Left);
    EXPECT_EQ(tastenUndLeeren(), Zeilen{"Left"});
    EXPECT_EQ(aufbau.zoom->text(), "");
}

TEST_F(Fenster, DerHakenReichtTastenWeiterAusserDenKuerzeln) {
    taste(Qt::Key_8, Qt::ShiftModifier);
    taste(Qt::Key_A, Qt::ShiftModifier);
    taste(Qt::Key_Enter, Qt::KeypadModifier);
    taste(Qt::Key_A, Qt::ControlModifier);
    taste(Qt::Key_Delete, Qt::ShiftModifier);
    taste(Qt::Key_Exclam);
    taste(Qt::Key_Tab);
    // A click with modifiers presses the modifier keys too; alone they are no shortcut.
    EXPECT_EQ(tastenUndLeeren(),
              (Zeilen{"LeftShift", "8", "LeftShift", "A", "KP_Enter", "LeftControl", "LeftShift"}));
    // Tab moved the focus on; give it back to the window.
    fenster->setFocus();
    wiederholung(fenster.get(), Qt::Key_Down);
    wiederholung(fenster.get(), Qt::Key_Down);
    EXPECT_EQ(tastenUndLeeren(), (Zeilen{"Down", "Down"}));
}

TEST_F(Fenster, MitFokusAufDerTafelKommtJederDruckEinmal) {
    klick(Qt::RightButton, QPoint(5, 5));  // a click gives the board the focus
    ASSERT_EQ(QApplication::focusWidget(), aufbau.ansicht);
    taste(Qt::Key_Right);
    wiederholung(aufbau.ansicht, Qt::Key_Right);  // a held key counts once
    taste(Qt::Key_A, Qt::ControlModifier);
    taste(Qt::Key_Tab);  // reaches the board, then moves the focus away
    EXPECT_EQ(tastenUndLeeren(), (Zeilen{"Right", "LeftControl", "A", "Tab"}));
    EXPECT_NE(QApplication::focusWidget(), aufbau.ansicht);

    // Clicking a label takes the focus from the controls again.
    klick(Qt::RightButton, QPoint(5, 5));
    QTest::mouseClick(aufbau.meldung, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), fenster.get());
    wiederholung(fenster.get(), Qt::Key_Up);
    EXPECT_EQ(tastenUndLeeren(), Zeilen{"Up"});
}

TEST_F(Fenster, DasZoomfeldBehaeltSeineTasten) {
    QTest::mouseClick(aufbau.zoom, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), aufbau.zoom);
    for (Qt::Key k : {Qt::Key_2, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Left}) {
        taste(k);
    }
    EXPECT_EQ(tastenUndLeeren(), Zeilen{});
    EXPECT_EQ(aufbau.zoom->text(), "2.0");
    EXPECT_EQ(tafel->Zoom.load(), 2.0f);
}

TEST_F(Fenster, GetippteZoomwerte) {
    QTest::keyClicks(aufbau.zoom, "3");
    EXPECT_EQ(aufbau.zoom->text(), "3.0");
    EXPECT_EQ(tafel->Mal->Zoom.load(), 3.0f);
    // Every character is a change of its own: "3.0a" is refused and restored.
    QTest::keyClicks(aufbau.zoom, "a");
    EXPECT_EQ(aufbau.zoom->text(), "3.0");
    aufbau.zoom->selectAll();
    QTest::keyClicks(aufbau.zoom, "0");  // 0 is out of range
    EXPECT_EQ(aufbau.zoom->text(), "3.0");
    aufbau.zoom->setText("29.96");  // pasted whole
    EXPECT_EQ(aufbau.zoom->text(), "30.0");
    EXPECT_EQ(tafel->Zoom.load(), 29.96f);
}

TEST_F(Fenster, DasRadStuftDenZoom) {
    rad(QPoint(0, 120));  // away from the user
    EXPECT_EQ(aufbau.zoom->text(), "0.9");
    rad(QPoint(0, -120));
    rad(QPoint(0, -120));
    EXPECT_EQ(aufbau.zoom->text(), "1.1");
    rad(QPoint(120, 0));  // sideways
    EXPECT_EQ(aufbau.zoom->text(), "1.2");
    EXPECT_EQ(tafel->Zoom.load(), 1.2f);
}

TEST_F(Fenster, GestenWerdenTippenZiehenUndZiehenEnde) {
    klick(Qt::LeftButton, QPoint(170, 215));
    EXPECT_EQ(mausUndLeeren(), (Zeilen{"Angeklickt box 150 200", "Losgelassen box 150 200"}));
    klick(Qt::RightButton, QPoint(170, 215));  // a secondary tap is ignored
    EXPECT_EQ(mausUndLeeren(), Zeilen{});

    ziehe(Qt::LeftButton, {{160, 210}, {165, 212}, {175, 222}, {185, 232}});
    EXPECT_EQ(mausUndLeeren(), (Zeilen{"Angeklickt box 150 200", "Verschoben box 150 200",
                                       "Verschoben box 160 210", "Losgelassen box 170 220"}));
    // The tap after the drag was delivered and swallowed: this click counts.
    klick(Qt::LeftButton, QPoint(175, 225));
    EXPECT_EQ(mausUndLeeren(), (Zeilen{"Angeklickt box 170 220", "Losgelassen box 170 220"}));
}

TEST_F(Fenster, OhneTippenNachDemZiehenBleibtDieFlaecheImZiehen) {
    struct Fall {
        Qt::MouseButton knopf;
        QPoint ende;
    };
    // A secondary drag, and a primary drag released off the board: no tap follows,
    // so the next click is swallowed.
    for (Fall f : {Fall{Qt::RightButton, {170, 220}}, Fall{Qt::LeftButton, {170, 600}}}) {
        SetUp();
        ziehe(f.knopf, {{160, 210}, {165, 212}, f.ende});
        EXPECT_EQ(mausUndLeeren().back().rfind("Losgelassen box", 0), 0u);
        EXPECT_TRUE(tafel->Mal->Dragging);
        klick(Qt::LeftButton, QPoint(175, 225));
        EXPECT_EQ(mausUndLeeren(), Zeilen{});
    }
}

TEST_F(Fenster, MaltDieFlaecheInGeraetepixeln) {
    tafel->NeuesRechteck(10, 10, 5, 5);
    QImage b = bild();
    EXPECT_EQ(b.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(b.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(150, 215), qRgb(0, 0, 0));  // the registered box
    QTest::keyClicks(aufbau.zoom, "2");
    b = bild();
    EXPECT_EQ(b.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(21, 21), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(19, 19), qRgb(255, 255, 255));
}

TEST_F(Fenster, UhrUndMeldungAusAnderenFaeden) {
    std::thread([t = tafel] {
        t->TextZeigen("aus einem Faden");
        t->StarteUhr();
    }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufbau.meldung->text() == "aus einem Faden"; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufbau.uhr->text() == "0001"; }, 10000));
    tafel->StoppeUhr();
}

TEST_F(Fenster, VieleFaedenZeichnenUndSchreibenWaehrendDasFensterMalt) {
    std::atomic<bool> fertig{false};
    std::vector<std::thread> faeden;
    for (int f = 0; f < 3; ++f) {
        faeden.emplace_back([t = tafel, f, &fertig] {
            for (int i = 0; i < 300 && !fertig; ++i) {
                t->NeuesRechteck(f * 10, i % 400, 5, 5);
                t->TextZeigen(std::to_string(i));
                if (i % 50 == 0) {
                    t->StoppeZeichnen();
                    t->StarteZeichnen();
                }
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        bild();
        rad(QPoint(0, i % 2 == 0 ? 120 : -120));
    }
    fertig = true;
    for (auto& t : faeden) {
        t.join();
    }
    bild();
}

TEST_F(Fenster, ZoomAusEinemProgrammfaden) {
    // The wheel's handler and the zoom handler called from a program's thread: the
    // entry is set where it lives, and the nested run there accepts its own text.
    std::thread([t = tafel] { t->Mal->Gescrollt(-1.f); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufbau.zoom->text() == "1.1"; }));
    EXPECT_EQ(tafel->Zoom.load(), 1.1f);
    std::thread([t = tafel] { t->zoomGeaendert("2"); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return aufbau.zoom->text() == "2.0"; }));
    EXPECT_EQ(tafel->Zoom.load(), 2.0f);
    EXPECT_EQ(tafel->zoomfeld->LeseText(), "2.0");
    std::thread([t = tafel] { t->zoomGeaendert("abc"); }).join();
    QTest::qWait(50);
    EXPECT_EQ(aufbau.zoom->text(), "2.0");
    EXPECT_EQ(tafel->Zoom.load(), 2.0f);
}

TEST_F(Fenster, ZoomUndBildAusVielenFaeden) {
    std::vector<std::thread> faeden;
    for (int f = 0; f < 3; ++f) {
        faeden.emplace_back([t = tafel, f] {
            for (int i = 0; i < 200; ++i) {
                t->Mal->Gescrollt((i + f) % 2 == 0 ? 1.f : -1.f);
                t->zoomfeld->LeseText();
            }
        });
    }
    for (int i = 0; i < 20; ++i) {
        bild();
    }
    for (auto& t : faeden) {
        t.join();
    }
    QCoreApplication::processEvents();
    float zoom = tafel->Zoom.load();
    EXPECT_GE(zoom, 0.1f);
    EXPECT_LT(zoom, 30.f);
}

TEST_F(Fenster, SchliessenAusEinemFaden) {
    std::thread([t = tafel] { t->Fenster->Schliessen(); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster->isVisible(); }));
}

// A platform that leaves the names to Qt's key codes, and whose repeats come as
// presses alone or as Qt-flagged release and press pairs.
class Probeplattform : public Plattform {
  public:
    explicit Probeplattform(bool ohneLoslassen) : ohneLoslassen_(ohneLoslassen) {}
    std::optional<Bildschirmhoehen> LeseHoehen() override { return std::nullopt; }
    std::optional<std::string> Tastenname(const QKeyEvent&) override { return std::nullopt; }
    bool WiederholtOhneLoslassen() const override { return ohneLoslassen_; }

  private:
    bool ohneLoslassen_;
};

struct Tastenfolge {
    const char* wie;
    bool ohneLoslassen;                        // the platform repeats by presses alone
    std::vector<std::pair<char, bool>> folge;  // 'P'ress or 'R'elease, Qt's repeat flag
    int mitFokus;                              // presses that reach the listener, board focused
    int ohneFokus;                             // the same with nothing focused
};

class Wiederholungen : public Fenster, public testing::WithParamInterface<Tastenfolge> {
  protected:
    std::shared_ptr<Plattform> plattform() override {
        return std::make_shared<Probeplattform>(GetParam().ohneLoslassen);
    }
    // The Left key as the window system delivers it: to the window, then on to
    // whatever holds the focus.
    int spiele() {
        for (auto [art, flagge] : GetParam().folge) {
            QKeyEvent e(art == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Left,
                        Qt::NoModifier, 113, 0xff51, 0, QString(), flagge);
            QApplication::sendEvent(fenster->windowHandle(), &e);
        }
        return static_cast<int>(tastenUndLeeren().size());
    }
};

TEST_P(Wiederholungen, EinGehaltenerSchluesselZaehltMitFokusEinmal) {
    klick(Qt::RightButton, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), aufbau.ansicht);
    EXPECT_EQ(spiele(), GetParam().mitFokus);
    fenster->setFocus();
    EXPECT_EQ(spiele(), GetParam().ohneFokus);
}

INSTANTIATE_TEST_SUITE_P(
    Folgen, Wiederholungen,
    testing::Values(
        // X11 with detectable auto-repeat: presses alone while the key is held.
        Tastenfolge{
            "gehalten", true, {{'P', false}, {'P', false}, {'P', false}, {'R', false}}, 1, 3},
        // Quick real presses there: Qt flags a release and the next press at the same
        // server time as a repeat; each press still counts.
        Tastenfolge{
            "schnell",
            true,
            {{'P', false}, {'R', true}, {'P', true}, {'R', true}, {'P', true}, {'R', false}},
            3,
            3},
        // Elsewhere a held key repeats as flagged release and press pairs.
        Tastenfolge{
            "paare",
            false,
            {{'P', false}, {'R', true}, {'P', true}, {'R', true}, {'P', true}, {'R', false}},
            1,
            3},
        Tastenfolge{
            "einzeln", false, {{'P', false}, {'R', false}, {'P', false}, {'R', false}}, 2, 2}),
    [](const testing::TestParamInfo<Tastenfolge>& i) { return std::string(i.param.wie); });

// A platform that knows some keys by their native code: 1 is the right Shift, 2 a key
// without a name; Qt's code names the others.
class Nativplattform : public Plattform {
  public:
    std::optional<Bildschirmhoehen> LeseHoehen() override { return std::nullopt; }
    std::optional<std::string> Tastenname(const QKeyEvent& e) override {
        switch (e.nativeVirtualKey()) {
            case 1:
                return "RightShift";
            case 2:
                return "";
            default:
                return std::nullopt;
        }
    }
};

class Nativ : public Fenster {
  protected:
    std::shared_ptr<Plattform> plattform() override { return std::make_shared<Nativplattform>(); }
    void druecke(Qt::Key k, std::uint32_t nativ) {
        for (QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(art, k, Qt::NoModifier, 0, nativ, 0);
            QApplication::sendEvent(fenster->windowHandle(), &e);
        }
    }
};

// The platform's name wins over Qt's, and a key it leaves nameless is not delivered.
TEST_F(Nativ, DiePlattformBenenntVorQt) {
    for (bool mitFokus : {false, true}) {
        if (mitFokus) {
            klick(Qt::RightButton, QPoint(5, 5));
            ASSERT_EQ(QApplication::focusWidget(), aufbau.ansicht);
        }
        druecke(Qt::Key_Shift, 1);
        druecke(Qt::Key_Left, 2);
        druecke(Qt::Key_Left, 0);
        EXPECT_EQ(tastenUndLeeren(), (Zeilen{"RightShift", "Left"})) << mitFokus;
    }
}

}  // namespace
}  // namespace kreidetafel
