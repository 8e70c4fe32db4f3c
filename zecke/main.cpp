#include <kreidetafel/Kreidetafel.h>
#include <zecke/Programm.h>

int main() {
    kreidetafel::NewKreidetafel(zecke::do_);
    return 0;
}
