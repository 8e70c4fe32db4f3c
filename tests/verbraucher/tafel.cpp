// The board in its window: draws, reads its own picture back and closes the
// window, which ends the program with status 0.

#include <kreidetafel/Kreidetafel.h>

#include <cstdlib>
#include <iostream>

int main() {
    kreidetafel::NewKreidetafel([](std::shared_ptr<kreidetafel::Kreidetafel> tafel) {
        tafel->NeuesRechteck(0, 0, 9, 9);
        const kreidetafel::Matrix bild = tafel->Mal->Momentaufnahme();
        if (!bild.Punkte[0][0] || !bild.Punkte[9][9] || bild.Punkte[5][5]) {
            std::cout << "falsches Bild" << std::endl;
            std::exit(2);
        }
        std::cout << "tafel gezeichnet" << std::endl;
        tafel->Fenster->Schliessen();
    });
    return 3;  // not reached: closing the window ends the program
}
