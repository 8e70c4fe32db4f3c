// A page for a frame: one line on standard output and one on standard error, then the
// board waits until its parent ends it.

#include <kreidetafel/Kreidetafel.h>

#include <iostream>
#include <memory>

namespace {

void programm(std::shared_ptr<kreidetafel::Kreidetafel> tafel) {
    tafel->NeuerText(20, 40, "Im Rahmen");
    std::cout << "Grüße aus dem Rahmen" << std::endl;
    std::cerr << "eine Zeile für stderr" << std::endl;
    tafel->StarteUhr();
}

}  // namespace

int main() {
    kreidetafel::NewKreidetafel(programm);
}
