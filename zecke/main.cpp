/*
 * Hands the game's entry function to the board library and exits afterwards.
 */
#include <kreidetafel/Kreidetafel.h>
#include <zecke/Programm.h>

int main(int argc, char** argv) {
    kreidetafel::NewKreidetafel(argc, argv, zecke::do_);
    return 0;
}
