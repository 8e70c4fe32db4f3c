// The core without a window: a line drawn into the board's matrix.

#include <kreidetafel/Kreidetafel.h>
#include <kreidetafel/Linie.h>

#include <iostream>

int main() {
    auto tafel = kreidetafel::NewKreidetafelOhneFenster();
    tafel->NeueLinie(10, 10, 20, 10);
    const kreidetafel::Matrix bild = tafel->Mal->Momentaufnahme();
    if (!bild.Punkte[10][10] || !bild.Punkte[20][10] || bild.Punkte[21][10]) {
        std::cout << "falsches Bild" << std::endl;
        return 2;
    }
    std::cout << "kern gezeichnet" << std::endl;
    return 0;
}
