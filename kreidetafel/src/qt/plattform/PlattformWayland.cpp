// The Wayland platform: a connection of its own to the compositor, for the first
// output's mode before Qt starts and for the keymap, which Qt keeps to itself.

#include <sys/mman.h>
#include <unistd.h>

#include <QKeyEvent>
#include <QSocketNotifier>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "Plattform.h"
#include "PlattformXkb.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace kreidetafel {

namespace {

// Reads the first output's height and the keyboard's keymap over a Wayland connection of its own,
// beside Qt's. The first call of LeseHoehen or Verbinde opens it and waits while the static
// listeners, which get the object as their data pointer, fill the fields. Verbinde then has Qt's
// event loop watch the socket, so later keymaps replace the old one. Tastenname looks keys up in
// the keymap held at that moment, on the same GUI thread that replaces it, so no lock is needed.
class WaylandPlattform : public Plattform {
  public:
    ~WaylandPlattform() override {
        // The notifier goes first, while its socket is still open, and the proxies go before the
        // connection they belong to. It has no parent, so it is deleted here.
        delete melder_;
        if (tastatur_ != nullptr) {
            wl_keyboard_destroy(tastatur_);
        }
        if (sitz_ != nullptr) {
            wl_seat_destroy(sitz_);
        }
        if (ausgabe_ != nullptr) {
            wl_output_destroy(ausgabe_);
        }
        if (register_ != nullptr) {
            wl_registry_destroy(register_);
        }
        if (anzeige_ != nullptr) {
            wl_display_disconnect(anzeige_);
        }
        // Both calls accept null, which is what stands here when the connection failed.
        xkb_keymap_unref(keymap_);
        xkb_context_unref(kontext_);
    }

    std::optional<Bildschirmhoehen> LeseHoehen() override {
        verbinde();
        // An output turned on its side shows its mode's width upright.
        bool quer = false;
        // A mode of 1920 by 1080 turned by 90 or 270 degrees, mirrored or not, stands 1920 high;
        // at 0 or 180 degrees it stays 1080.
        for (wl_output_transform seitlich :
             {WL_OUTPUT_TRANSFORM_90, WL_OUTPUT_TRANSFORM_270, WL_OUTPUT_TRANSFORM_FLIPPED_90,
              WL_OUTPUT_TRANSFORM_FLIPPED_270}) {
            quer = quer || drehung_ == static_cast<std::int32_t>(seitlich);
        }
        std::int32_t hoehe = quer ? breite_ : hoehe_;
        // Still 0 when there was no connection or no current mode was announced.
        if (hoehe <= 0) {
            return std::nullopt;
        }
        // The compositor tells a client the modes of its outputs as they are.
        return Bildschirmhoehen{hoehe, hoehe};
    }

    // Without XDG_RUNTIME_DIR the Wayland library finds no socket by name (and
    // says so on stderr itself); with DISPLAY set, Qt may still fall back to X11.
    std::optional<std::string> FehlendeAnzeige() const override {
        // An absolute path names the socket itself and needs no runtime directory.
        const bool absolut = qgetenv("WAYLAND_DISPLAY").startsWith('/');
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || absolut ||
            !qEnvironmentVariableIsEmpty("DISPLAY")) {
            return std::nullopt;
        }
        return std::string(
            "kreidetafel: no display: XDG_RUNTIME_DIR is not set, so no Wayland display can be "
            "found, and DISPLAY is not set; start the program in a desktop session or under a "
            "virtual X server (xvfb-run)");
    }

    void Verbinde(QWidget*, std::function<void()>) override {
        verbinde();
        // A second call must not set a second notifier on the same socket.
        if (anzeige_ == nullptr || melder_ != nullptr) {
            return;
        }
        // A new keymap (another layout) arrives whenever the compositor has one.
        melder_ = new QSocketNotifier(wl_display_get_fd(anzeige_), QSocketNotifier::Read);
        QObject::connect(melder_, &QSocketNotifier::activated, [this] { lies(); });
    }

    std::optional<std::string> Tastenname(const QKeyEvent& e) override {
        // Qt gives the XKB keycode, and the keysym of the level in force.
        std::uint32_t keysym = keymap_ == nullptr ? e.nativeVirtualKey()
                                                  : WaylandGrundKeysym(keymap_, e.nativeScanCode(),
                                                                       e.nativeVirtualKey());
        // No keysym: Qt's key code names the key instead. A keysym without a name gives "" below,
        // and the key is not delivered.
        if (keysym == 0) {
            return std::nullopt;
        }
        return TastennameAusKeysym(keysym);
    }

  private:
    void verbinde() {
        if (versucht_) {
            return;
        }
        // Set before the attempt, so a failed connection is not tried again by the next caller.
        versucht_ = true;
        anzeige_ = wl_display_connect(nullptr);
        if (anzeige_ == nullptr) {
            return;
        }
        // Made before the round trips, since the keymap handler does nothing without it.
        kontext_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        register_ = wl_display_get_registry(anzeige_);
        wl_registry_add_listener(register_, &registerHoerer, this);
        // The globals, then the output's mode and the seat's keyboard, then its keymap.
        for (int i = 0; i < 3; ++i) {
            // Each round answers what the handlers asked for in the one before: global binds
            // output and seat, faehigkeiten then asks for the keyboard, and its keymap comes last.
            // With two rounds keymap_ would still be null here.
            wl_display_roundtrip(anzeige_);
        }
    }

    void lies() {
        // Gives 0 only when no event is waiting in the queue. Otherwise nothing is read now, and
        // the waiting events are dispatched first.
        if (wl_display_prepare_read(anzeige_) == 0) {
            wl_display_read_events(anzeige_);
        }
        wl_display_dispatch_pending(anzeige_);
        // Sends what the handlers requested, such as the keyboard of a seat that has only now
        // gained one.
        wl_display_flush(anzeige_);
        // A broken connection's socket stays readable, so the notifier would fire without end.
        if (wl_display_get_error(anzeige_) != 0) {
            melder_->setEnabled(false);  // the compositor has gone; Qt notices too
        }
    }

    static void global(void* daten, wl_registry* reg, std::uint32_t name, const char* schnittstelle,
                       std::uint32_t version) {
        auto* p = static_cast<WaylandPlattform*>(daten);
        // Only the first output and the first seat announced are bound; later ones are passed
        // over.
        if (std::strcmp(schnittstelle, wl_output_interface.name) == 0 && p->ausgabe_ == nullptr) {
            // Binding above the offered version is a protocol error, so the lower one counts: 4
            // offered gives 2, 1 offered gives 1.
            p->ausgabe_ = static_cast<wl_output*>(wl_registry_bind(
                reg, name, &wl_output_interface, std::min<std::uint32_t>(version, 2)));
            wl_output_add_listener(p->ausgabe_, &ausgabeHoerer, p);
        } else if (std::strcmp(schnittstelle, wl_seat_interface.name) == 0 && p->sitz_ == nullptr) {
            p->sitz_ = static_cast<wl_seat*>(wl_registry_bind(reg, name, &wl_seat_interface,
                                                              std::min<std::uint32_t>(version, 4)));
            wl_seat_add_listener(p->sitz_, &sitzHoerer, p);
        }
    }
    static void globalWeg(void*, wl_registry*, std::uint32_t) {}

    static void geometrie(void* daten, wl_output*, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t, std::int32_t, const char*, const char*,
                          std::int32_t drehung) {
        static_cast<WaylandPlattform*>(daten)->drehung_ = drehung;
    }
    static void modus(void* daten, wl_output*, std::uint32_t flaggen, std::int32_t breite,
                      std::int32_t hoehe, std::int32_t) {
        auto* p = static_cast<WaylandPlattform*>(daten);
        // An output may announce several modes; only the one in use counts, and a later change
        // overwrites it.
        if ((flaggen & WL_OUTPUT_MODE_CURRENT) != 0) {
            p->breite_ = breite;
            p->hoehe_ = hoehe;
        }
    }
    // Nothing to do: verbinde reads on only after whole round trips, when geometry and mode have
    // both arrived.
    static void fertig(void*, wl_output*) {}
    static void massstab(void*, wl_output*, std::int32_t) {}
    static void ausgabeText(void*, wl_output*, const char*) {}

    static void faehigkeiten(void* daten, wl_seat* sitz, std::uint32_t was) {
        auto* p = static_cast<WaylandPlattform*>(daten);
        // Capabilities may be announced again, so the keyboard is requested only once.
        if ((was & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && p->tastatur_ == nullptr) {
            p->tastatur_ = wl_seat_get_keyboard(sitz);
            wl_keyboard_add_listener(p->tastatur_, &tastaturHoerer, p);
        }
    }
    static void sitzName(void*, wl_seat*, const char*) {}

    static void keymap(void* daten, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t groesse) {
        auto* p = static_cast<WaylandPlattform*>(daten);
        // A map of length 0 would fail, so an empty keymap is passed over like one in another
        // format.
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && p->kontext_ != nullptr && groesse > 0) {
            void* text = mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE, fd, 0);
            if (text != MAP_FAILED) {
                // The text ends at its terminating zero, or at the end of the map.
                const char* anfang = static_cast<const char*>(text);
                // The search stays within the map. Five bytes "abcd" and a zero give length 4;
                // five bytes without a zero give 5.
                const void* null = std::memchr(anfang, 0, groesse);
                std::size_t laenge =
                    null != nullptr ? static_cast<const char*>(null) - anfang : groesse;
                xkb_keymap* neu = xkb_keymap_new_from_buffer(p->kontext_, anfang, laenge,
                                                             XKB_KEYMAP_FORMAT_TEXT_V1,
                                                             XKB_KEYMAP_COMPILE_NO_FLAGS);
                munmap(text, groesse);
                // A text that does not compile leaves the earlier keymap in force.
                if (neu != nullptr) {
                    xkb_keymap_unref(p->keymap_);
                    p->keymap_ = neu;
                }
            }
        }
        // The descriptor belongs to the receiver, so it is closed on every path, also when the
        // keymap was not used.
        close(fd);
    }
    // The empty handlers must stay: libwayland aborts when an event arrives whose listener entry
    // is null.
    static void betreten(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    static void verlassen(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
    static void taste(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                      std::uint32_t) {}
    static void modifikatoren(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                              std::uint32_t, std::uint32_t) {}
    static void wiederholung(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    // libwayland keeps a pointer to each listener, so they are static, and calls the entries by
    // position, in the order of the protocol's events.
    static constexpr wl_registry_listener registerHoerer{global, globalWeg};
    static constexpr wl_output_listener ausgabeHoerer{geometrie, modus,       fertig,
                                                      massstab,  ausgabeText, ausgabeText};
    static constexpr wl_seat_listener sitzHoerer{faehigkeiten, sitzName};
    static constexpr wl_keyboard_listener tastaturHoerer{keymap, betreten,      verlassen,
                                                         taste,  modifikatoren, wiederholung};

    bool versucht_ = false;
    wl_display* anzeige_ = nullptr;
    wl_registry* register_ = nullptr;
    wl_output* ausgabe_ = nullptr;
    wl_seat* sitz_ = nullptr;
    wl_keyboard* tastatur_ = nullptr;
    QSocketNotifier* melder_ = nullptr;
    xkb_context* kontext_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    std::int32_t drehung_ = WL_OUTPUT_TRANSFORM_NORMAL;
    std::int32_t breite_ = 0;
    std::int32_t hoehe_ = 0;
};

}  // namespace

// Opens no connection yet; the first LeseHoehen or Verbinde does.
std::unique_ptr<Plattform> NeueWaylandPlattform() {
    return std::make_unique<WaylandPlattform>();
}

}  // namespace kreidetafel
