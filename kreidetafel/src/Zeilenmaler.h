#pragma once

namespace kreidetafel {

// Internal to the painter: the widest row kernel the processor offers is used; a test
// caps it to run the narrower ones on the same machine.
enum class Zeilenmaler { Portabel, Avx512 };

Zeilenmaler zeilenmaler();
void zeilenmalerBegrenzen(Zeilenmaler hoechstens);

}  // namespace kreidetafel
