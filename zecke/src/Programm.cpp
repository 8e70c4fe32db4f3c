/*
 * Sets up a game and plays its first round right here.
 */
#include <zecke/Programm.h>

#include <zecke/Spiel.h>

#include <utility>

namespace zecke {

void do_(std::shared_ptr<kreidetafel::Kreidetafel> ib) {
    NewSpiel(std::move(ib))->Spielen();
}

}  // namespace zecke
