// Keys on X11 as a user types them: a key held on the focused board, the same
// held with nothing focused, and thousands of fast presses.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Desktop.h"

namespace kreidetafel::test {
namespace {

using namespace std::chrono_literals;

// Keeps every core busy while it lives, as a parallel build does.
class Last {
  public:
    Last() {
        unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i) {
            faeden_.emplace_back([this] {
                volatile unsigned long summe = 0;
                while (!ende_.load(std::memory_order_relaxed)) {
                    summe = summe + 1;
                }
            });
        }
    }
    ~Last() {
        ende_ = true;
        for (auto& f : faeden_) {
            f.join();
        }
    }

  private:
    std::atomic<bool> ende_{false};
    std::vector<std::thread> faeden_;
};

class Tasten : public testing::Test {
  protected:
    void SetUp() override {
        fenster = StarteSonde(x);
        ASSERT_NE(fenster, 0u) << x.Fehlerausgabe();
        x.Fokus(fenster);
    }

    void klickeAufsBrett() { x.Klicke(fenster, 300, 400); }

    // Holds A for 1.5 s under load, then presses B to mark the end; the number of As.
    std::size_t halteA() {
        {
            Last last;
            EXPECT_EQ(x.Xdotool({"keydown", "a"}), 0);
            std::this_thread::sleep_for(1500ms);
            EXPECT_EQ(x.Xdotool({"keyup", "a"}), 0);
        }
        x.Taste("b");
        EXPECT_TRUE(x.WarteAufZeile("Taste B", 30s));
        return Anzahl(x.Zeilen(), "Taste A");
    }

    XSitzung x;
    XSitzung::Fenster fenster = 0;
};

TEST_F(Tasten, GehaltenAufDemBrettEinmal) {
    klickeAufsBrett();
    EXPECT_EQ(halteA(), 1u);
}

TEST_F(Tasten, GehaltenOhneFokusJedeWiederholung) {
    // The server repeats a held key about 20 times in 1.5 s; each reaches the hook.
    EXPECT_GE(halteA(), 5u);
}

TEST_F(Tasten, SchnelleAnschlaegeJederGenauEinmal) {
    klickeAufsBrett();
    constexpr std::size_t anschlaege = 3000;
    std::vector<std::string> argumente = {"key", "--delay", "0"};
    argumente.insert(argumente.end(), anschlaege, "a");
    argumente.push_back("b");
    ASSERT_EQ(x.Xdotool(argumente), 0);
    ASSERT_TRUE(x.WarteAufZeile("Taste B", 60s));
    EXPECT_EQ(Anzahl(x.Zeilen(), "Taste A"), anschlaege);
}

}  // namespace
}  // namespace kreidetafel::test
