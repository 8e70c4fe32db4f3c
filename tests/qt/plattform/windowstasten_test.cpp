// Key names from Windows key messages: virtual-key code, scan code with the extended bit, and
// the layout's character, as a US, a German and a French keyboard send them. Wine gives the
// same scan code for both Shift and both Control keys, so the right-hand ones are only here.

#include <gtest/gtest.h>

#include <cstdint>

#include "qt/plattform/Windowstasten.h"

namespace kreidetafel {
namespace {

constexpr std::uint32_t E = 0x100;  // the extended bit of the scan code

struct Fall {
    std::uint32_t vk, scancode, zeichen;
    const char* name;
};

void pruefe(std::initializer_list<Fall> faelle) {
    for (const Fall& f : faelle) {
        EXPECT_EQ(TastennameAusWindows({f.vk, f.scancode, f.zeichen}), f.name)
            << std::hex << "vk " << f.vk << " scan " << f.scancode << " char " << f.zeichen;
    }
}

TEST(Windowstasten, BenannteTasten) {
    pruefe({
        {0x1b, 0x01, 0, "Escape"},
        {0x0d, 0x1c, '\r', "Return"},
        {0x0d, E | 0x1c, '\r', "KP_Enter"},
        {0x09, 0x0f, '\t', "Tab"},
        {0x08, 0x0e, '\b', "BackSpace"},
        {0x2d, E | 0x52, 0, "Insert"},
        {0x2e, E | 0x53, 0, "Delete"},
        {0x27, E | 0x4d, 0, "Right"},
        {0x25, E | 0x4b, 0, "Left"},
        {0x28, E | 0x50, 0, "Down"},
        {0x26, E | 0x48, 0, "Up"},
        {0x21, E | 0x49, 0, "Prior"},
        {0x22, E | 0x51, 0, "Next"},
        {0x24, E | 0x47, 0, "Home"},
        {0x23, E | 0x4f, 0, "End"},
        {0x20, 0x39, ' ', "Space"},
        {0x70, 0x3b, 0, "F1"},
        {0x75, 0x40, 0, "F6"},
        {0x7b, 0x58, 0, "F12"},
        {0x7c, 0x64, 0, ""},  // F13
        {0x5d, E | 0x5d, 0, "Menu"},
        {0x2c, E | 0x37, 0, "PrintScreen"},
        {0x14, 0x3a, 0, "CapsLock"},
        // Made up without a scan code (SendInput with a virtual key only).
        {0x25, 0, 0, "Left"},
        {0x28, 0, 0, "Down"},
        // No name.
        {0x13, 0x45, 0, ""},      // Pause
        {0xad, E | 0x20, 0, ""},  // volume mute
        {0, 0, 0, ""},
    });
}

TEST(Windowstasten, LinkeUndRechteModifikatoren) {
    pruefe({
        {0x10, 0x2a, 0, "LeftShift"},
        {0x10, 0x36, 0, "RightShift"},
        {0x11, 0x1d, 0, "LeftControl"},
        {0x11, E | 0x1d, 0, "RightControl"},
        {0x12, 0x38, 0, "LeftAlt"},
        {0x12, E | 0x38, 0, "RightAlt"},
        {0x5b, E | 0x5b, 0, "LeftSuper"},
        {0x5c, E | 0x5c, 0, "RightSuper"},
        // The sided codes, where a message carries them.
        {0xa0, 0x2a, 0, "LeftShift"},
        {0xa1, 0x36, 0, "RightShift"},
        {0xa2, 0x1d, 0, "LeftControl"},
        {0xa3, E | 0x1d, 0, "RightControl"},
        {0xa4, 0x38, 0, "LeftAlt"},
        {0xa5, E | 0x38, 0, "RightAlt"},
    });
}

TEST(Windowstasten, ZiffernblockGibtZiffernMitUndOhneNumLock) {
    pruefe({
        // NumLock on: the keypad's own codes.
        {0x60, 0x52, '0', "0"},
        {0x61, 0x4f, '1', "1"},
        {0x65, 0x4c, '5', "5"},
        {0x69, 0x49, '9', "9"},
        {0x6e, 0x53, '.', "."},
        {0x6a, 0x37, '*', "*"},
        {0x6b, 0x4e, '+', "+"},
        {0x6d, 0x4a, '-', "-"},
        {0x6f, E | 0x35, '/', "/"},
        // NumLock off: the navigation codes without the extended bit.
        {0x2d, 0x52, 0, "0"},
        {0x23, 0x4f, 0, "1"},
        {0x28, 0x50, 0, "2"},
        {0x22, 0x51, 0, "3"},
        {0x25, 0x4b, 0, "4"},
        {0x0c, 0x4c, 0, "5"},
        {0x27, 0x4d, 0, "6"},
        {0x24, 0x47, 0, "7"},
        {0x26, 0x48, 0, "8"},
        {0x21, 0x49, 0, "9"},
        {0x2e, 0x53, 0, "."},
    });
}

TEST(Windowstasten, DruckbareTastenNachDemZeichenDerBelegung) {
    pruefe({
        // US: letters upper case, digits and punctuation by their character (Shift+8 is "8").
        {'A', 0x1e, 'A', "A"},
        {'Z', 0x2c, 'Z', "Z"},
        {'8', 0x09, '8', "8"},
        {0xde, 0x28, '\'', "'"},
        {0xbc, 0x33, ',', ","},
        {0xbd, 0x0c, '-', "-"},
        {0xbe, 0x34, '.', "."},
        {0xbf, 0x35, '/', "/"},
        {0xc0, 0x29, '`', "`"},
        {0xba, 0x27, ';', ";"},
        {0xbb, 0x0d, '=', "="},
        {0xdb, 0x1a, '[', "["},
        {0xdc, 0x2b, '\\', "\\"},
        {0xdd, 0x1b, ']', "]"},
        // German: Y and Z change places, the plus key and the umlauts.
        {'Z', 0x15, 'Z', "Z"},
        {'Y', 0x2c, 'Y', "Y"},
        {0xbb, 0x1b, '+', "+"},
        {0xc0, 0x27, 0xf6, ""},        // ö
        {0xdb, 0x0c, 0xdf, ""},        // ß
        {0xdc, 0x29, 0x8000005e, ""},  // ^, a dead key
        // French: the top row's unshifted characters are no digits.
        {'1', 0x02, '&', ""},
        {'A', 0x10, 'A', "A"},
        {0xbc, 0x32, ',', ","},
        // No layout to ask: the letter and digit codes name themselves.
        {'Q', 0x10, 0, "Q"},
        {'3', 0x04, 0, "3"},
    });
}

}  // namespace
}  // namespace kreidetafel
