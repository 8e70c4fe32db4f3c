#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/MausInterface.h>
#include <kreidetafel/TastaturInterface.h>
#include <zecke/Kanal.h>
#include <zecke/Konsole.h>
#include <zecke/Stein.h>
#include <zecke/Waechter.h>
#include <zecke/Zecke.h>

namespace zecke {

// The one game state of a run: set-up, rounds, keys and the restart box.
//
// The key and pointer handlers run on the toolkit's thread, the rounds on their own
// threads. `sperre` serialises the key handler's work, each pass of a round, the end of
// a round and `Reset`; it is never held during a frame's pause or while waiting on
// `start`, and it is always taken before any lock inside the board.
class Spiel : public kreidetafel::TastaturInterface,
              public kreidetafel::MausInterface,
              public std::enable_shared_from_this<Spiel> {
  public:
    // Length of a round in milliseconds of the board's clock.
    static constexpr std::int64_t Rundenlaenge = 20000;

    // Set-up.
    void initialisieren();
    void mauer(std::int64_t starty, std::int64_t anzahl);
    // The frame pause for a calibration wall drawn in `mikrosekunden`: never 0.
    static std::int64_t pauseAus(std::int64_t mikrosekunden);

    // One round: Rundenbeginn, then Durchgang and the pause until the clock shows
    // the round's length, then Rundenende.
    void Spielen();
    void Rundenbeginn();
    // One pass of the round loop without the pause: moves, hit tests and the frame.
    void Durchgang();
    // Stops the clock, keeps the record and shows the "Neues Spiel" box.
    void Rundenende();
    // Builds and shows one frame.
    void Zeichnen();
    void Reset();

    void TasteGedrueckt(const std::string& s) override;
    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override;
    bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override;
    bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) override;

    // Read these directly only while no other thread uses the game (as a test does).
    std::shared_ptr<kreidetafel::Kreidetafel> ib;
    std::shared_ptr<Waechter> waechter;
    std::shared_ptr<Stein> stein;
    std::vector<std::shared_ptr<Zecke>> zecken;
    std::int64_t punkte = 0;
    bool ende = false;
    std::int64_t rekord = 0;
    bool init = false;
    std::int64_t pause = 0;
    Kanal<bool> start;

    // Internal: where console lines go; standard output unless a test says otherwise.
    Ausgabe ausgabe = Stdout;
    // Internal, for tests: the length of a round, and how the next round's thread starts.
    std::int64_t rundenlaenge = Rundenlaenge;
    std::function<void(std::function<void()>)> starteFaden = losgeloest;

    mutable std::mutex sperre;  // internal

  private:
    static void losgeloest(std::function<void()> f);
    void zeichneBild();
    void zeile(std::initializer_list<std::string_view> teile) const;
};

// Sets the game up: calibration, the wait for the first key, the playing field.
// Blocks until a key is pressed on the board.
std::shared_ptr<Spiel> NewSpiel(std::shared_ptr<kreidetafel::Kreidetafel> ib);
// The same with the console lines sent to `ausgabe`.
std::shared_ptr<Spiel> NewSpiel(std::shared_ptr<kreidetafel::Kreidetafel> ib, Ausgabe ausgabe);

}  // namespace zecke
