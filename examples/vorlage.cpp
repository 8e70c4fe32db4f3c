// Kreidetafel example: the template
//
// The smallest program on the board, and the form every example here follows:
// the program's own code is one function that gets the board, and main hands it
// to NewKreidetafel. Copy this file to start a program of your own.
//
// Target: beispiel_vorlage. The window shows one line of text; close it to end.

#include <kreidetafel/Kreidetafel.h>

#include <memory>

namespace {

using namespace kreidetafel;

// Runs on a thread of its own, beside the window's event loop; it may call every
// board operation, and may return while the window stays open.
void programm(std::shared_ptr<Kreidetafel> tafel) {
    tafel->NeuerText(20, 40, "Hallo, Kreidetafel!");
}

}  // namespace

int main() {
    // Opens the window and returns never: closing the window ends the program.
    NewKreidetafel(programm);
}
