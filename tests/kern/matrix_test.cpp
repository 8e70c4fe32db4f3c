#include <gtest/gtest.h>
#include <kreidetafel/Matrix.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "figuren/Pixel.h"

namespace kreidetafel {
namespace {

using kern_test::gesetzt;
using kern_test::leer;
using kern_test::Pixelliste;

// The template is process-wide: every test starts and ends with a blank one.
class MatrixTest : public ::testing::Test {
  protected:
    void SetUp() override { leer()->SetzeHintergrund(); }
    void TearDown() override { leer()->SetzeHintergrund(); }
};

TEST_F(MatrixTest, SetzePunktSetsOnlyPixelsOnTheBoard) {
    struct Fall {
        std::int64_t x, y;
        bool gesetzt;
    };
    const Fall faelle[] = {
        {0, 0, true},          {399, 499, true},      {399, 0, true},  {0, 499, true},
        {400, 0, false},       {0, 500, false},       {-1, 0, false},  {0, -1, false},
        {INT64_MIN, 0, false}, {0, INT64_MAX, false}, {-1, -1, false}, {400, 500, false},
    };
    for (const Fall& f : faelle) {
        auto m = NewMatrix();
        m->setzePunkt(f.x, f.y);
        m->setzePunkt(f.x, f.y);  // setting twice changes nothing
        const Pixelliste erwartet =
            f.gesetzt ? Pixelliste{{static_cast<int>(f.x), static_cast<int>(f.y)}} : Pixelliste{};
        EXPECT_EQ(gesetzt(*m), erwartet) << f.x << ", " << f.y;
    }
}

TEST_F(MatrixTest, NewMatrixCopiesTheFrozenPicture) {
    EXPECT_TRUE(gesetzt(*NewMatrix()).empty());

    auto m = NewMatrix();
    m->setzePunkt(3, 4);
    m->setzePunkt(399, 499);
    m->SetzeHintergrund();
    m->setzePunkt(5, 5);  // after the freeze: reaches neither the template nor later matrices

    auto neu = NewMatrix();
    EXPECT_EQ(gesetzt(*neu), (Pixelliste{{3, 4}, {399, 499}}));
    EXPECT_TRUE(m->Punkte[5][5]);

    neu->setzePunkt(7, 7);  // changing a new matrix leaves the template alone
    EXPECT_FALSE(NewMatrix()->Punkte[7][7]);
    EXPECT_EQ(gesetzt(*m), (Pixelliste{{3, 4}, {5, 5}, {399, 499}}));
}

TEST_F(MatrixTest, SecondFreezeReplacesTheFirstWhole) {
    auto erstes = NewMatrix();
    erstes->setzePunkt(1, 1);
    erstes->setzePunkt(2, 2);
    erstes->SetzeHintergrund();

    auto zweites = leer();
    zweites->setzePunkt(2, 2);
    zweites->setzePunkt(9, 9);
    zweites->SetzeHintergrund();
    EXPECT_EQ(gesetzt(*NewMatrix()), (Pixelliste{{2, 2}, {9, 9}}));

    // Freezing an undrawn new matrix keeps the picture.
    NewMatrix()->SetzeHintergrund();
    EXPECT_EQ(gesetzt(*NewMatrix()), (Pixelliste{{2, 2}, {9, 9}}));
}

// One thread freezes a full and an empty picture in turn while another makes new
// matrices: each new matrix must be one picture whole, never a mixture.
TEST_F(MatrixTest, NewMatrixNeverSeesAHalfFrozenTemplate) {
    auto voll = leer();
    for (auto& spalte : voll->Punkte) {
        spalte.fill(true);
    }
    auto nichts = leer();
    std::atomic<bool> fertig{false};
    std::thread frierer([&] {
        for (int i = 0; i < 200; ++i) {
            (i % 2 == 0 ? voll : nichts)->SetzeHintergrund();
        }
        fertig = true;
    });
    int gemischt = 0;
    while (!fertig) {
        auto m = NewMatrix();
        const bool erstes = m->Punkte[0][0];
        for (const auto& spalte : m->Punkte) {
            for (const bool p : spalte) {
                gemischt += p != erstes;
            }
        }
    }
    frierer.join();
    EXPECT_EQ(gemischt, 0);
}

}  // namespace
}  // namespace kreidetafel
