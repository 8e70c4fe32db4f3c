#include <zecke/Konsole.h>

#include <cstdio>

namespace zecke {

std::string Zeile(std::initializer_list<std::string_view> teile) {
    std::string zeile;
    bool erster = true;
    for (std::string_view teil : teile) {
        if (!erster) {
            zeile += ' ';
        }
        zeile += teil;
        erster = false;
    }
    return zeile;
}

void Stdout(const std::string& zeile) {
    const std::string mitUmbruch = zeile + '\n';
    // One fwrite holds the stream's lock for the whole line.
    std::fwrite(mitUmbruch.data(), 1, mitUmbruch.size(), stdout);
    std::fflush(stdout);
}

}  // namespace zecke
