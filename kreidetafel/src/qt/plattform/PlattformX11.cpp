// The X11 platform: display heights from XRandR before Qt starts, then Qt's own
// xcb connection for the keymap, detectable auto-repeat and the window's fate.

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QtGlobal>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <pthread.h>

#include "Plattform.h"
#include "PlattformXkb.h"

// After Qt: Xlib's macros (Bool, Status, None) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace kreidetafel {

namespace {

// Holds SIGPIPE back on the calling thread, or lets it through again.
void sigpipeHalten(bool halten) {
    sigset_t sigpipe;
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    pthread_sigmask(halten ? SIG_BLOCK : SIG_UNBLOCK, &sigpipe, nullptr);
}

// The first active output: its size on the screen (as the process sees it) and
// the height of its current mode (what the display really has).
std::optional<Bildschirmhoehen> ausgabeHoehen(Display* d) {
    int ereignis, fehler;
    if (!XRRQueryExtension(d, &ereignis, &fehler)) {
        return std::nullopt;
    }
    XRRScreenResources* mittel = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
    if (mittel == nullptr) {
        return std::nullopt;
    }
    std::optional<Bildschirmhoehen> hoehen;
    for (int i = 0; i < mittel->noutput && !hoehen; ++i) {
        XRROutputInfo* ausgabe = XRRGetOutputInfo(d, mittel, mittel->outputs[i]);
        if (ausgabe == nullptr) {
            continue;
        }
        if (ausgabe->crtc != 0) {
            XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, mittel, ausgabe->crtc);
            if (crtc != nullptr) {
                for (int m = 0; m < mittel->nmode; ++m) {
                    const XRRModeInfo& modus = mittel->modes[m];
                    if (modus.id == crtc->mode) {
                        // A display turned on its side shows its mode's width upright.
                        bool quer = (crtc->rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
                        hoehen = Bildschirmhoehen{crtc->height, quer ? modus.width : modus.height};
                    }
                }
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(ausgabe);
    }
    XRRFreeScreenResources(mittel);
    return hoehen;
}

class X11Plattform : public Plattform, public QAbstractNativeEventFilter {
  public:
    ~X11Plattform() override {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
        schliesseVorlaeufige();
        xkb_keymap_unref(keymap_);
        xkb_context_unref(kontext_);
    }

    std::optional<Bildschirmhoehen> LeseHoehen() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return std::nullopt;
        }
        // Kept open until Qt has its own connection: a server without clients
        // (Xvfb) would otherwise reset between the two.
        vorlaeufig_ = XOpenDisplay(nullptr);
        if (vorlaeufig_ == nullptr) {
            return std::nullopt;
        }
        return ausgabeHoehen(vorlaeufig_);
    }

    std::optional<std::string> FehlendeAnzeige() const override {
        if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            return std::nullopt;
        }
        return std::string(
            "kreidetafel: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start the "
            "program in a desktop session or under a virtual X server (xvfb-run)");
    }

    void Verbinde(QWidget* fenster, std::function<void()> zerstoert) override {
        schliesseVorlaeufige();
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr) {
            return;
        }
        // A write to a server that has just gone away raises SIGPIPE, which would end the
        // process silently before Qt reads of the broken connection and ends it with status 1
        // and a line on stderr. Held back on this thread, the only one that writes to the
        // server, the write fails instead, and Qt ends it so.
        sigpipeHalten(true);
        verbindung_ = x11->connection();
        fenster_ = fenster;
        zerstoert_ = std::move(zerstoert);
        kontext_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkbEreignis_ = ersteXkbEreignisart();
        if (xkbEreignis_ != 0 && x11->display() != nullptr) {
            wiederholtOhneLoslassen_ = erkennbareWiederholung(x11->display());
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // The program's own writes, to a closed pipe say, raise SIGPIPE as in any program.
    void ImProgrammfaden() override { sigpipeHalten(false); }

    std::optional<std::string> Tastenname(const QKeyEvent& e) override {
        std::uint32_t keycode = e.nativeScanCode();
        if (verbindung_ == nullptr || keycode == 0 || keycode > 255) {
            return std::nullopt;
        }
        if (keymap_ == nullptr) {
            ladeKeymap();
        }
        // Qt gives the core event's state, which carries the XKB group.
        std::uint32_t keysym = X11GrundKeysym(keymap_, keycode, e.nativeModifiers());
        if (keysym == 0) {
            return std::nullopt;
        }
        return TastennameAusKeysym(keysym);
    }

    bool WiederholtOhneLoslassen() const override { return wiederholtOhneLoslassen_; }

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr*) override {
        if (typ != "xcb_generic_event_t") {
            return false;
        }
        auto* ereignis = static_cast<xcb_generic_event_t*>(nachricht);
        std::uint8_t art = ereignis->response_type & 0x7f;
        if (art == XCB_MAPPING_NOTIFY ||
            (xkbEreignis_ != 0 && art == xkbEreignis_ && keymapGeaendert(ereignis))) {
            // The layout changed (setxkbmap): read it again at the next press.
            xkb_keymap_unref(keymap_);
            keymap_ = nullptr;
        } else if (art == XCB_DESTROY_NOTIFY && fenster_ != nullptr) {
            auto* weg = reinterpret_cast<xcb_destroy_notify_event_t*>(ereignis);
            if (weg->window == fenster_->winId() && zerstoert_) {
                zerstoert_();
            }
        }
        return false;
    }

  private:
    static bool keymapGeaendert(xcb_generic_event_t* ereignis) {
        // Every XKB event has its own kind in the second byte.
        std::uint8_t xkbArt = reinterpret_cast<std::uint8_t*>(ereignis)[1];
        return xkbArt == XkbNewKeyboardNotify || xkbArt == XkbMapNotify;
    }

    // The XKB extension's first event code on Qt's connection; 0 without XKB.
    std::uint8_t ersteXkbEreignisart() {
        constexpr char name[] = "XKEYBOARD";
        auto anfrage = xcb_query_extension(verbindung_, sizeof name - 1, name);
        xcb_query_extension_reply_t* antwort =
            xcb_query_extension_reply(verbindung_, anfrage, nullptr);
        if (antwort == nullptr) {
            return 0;
        }
        std::uint8_t art = antwort->present ? antwort->first_event : 0;
        std::free(antwort);
        return art;
    }

    // Asks the server to send a held key's repeats as presses alone, with no
    // release between them: only then can a repeat be told from a quick press.
    // Qt's Display shares its xcb connection, so this holds for Qt's events.
    static bool erkennbareWiederholung(Display* qtsAnzeige) {
        Bool unterstuetzt = False;
        return XkbSetDetectableAutoRepeat(qtsAnzeige, True, &unterstuetzt) && unterstuetzt;
    }

    void ladeKeymap() {
        if (kontext_ == nullptr) {
            return;
        }
        std::int32_t geraet = xkb_x11_get_core_keyboard_device_id(verbindung_);
        if (geraet >= 0) {
            keymap_ = xkb_x11_keymap_new_from_device(kontext_, verbindung_, geraet,
                                                     XKB_KEYMAP_COMPILE_NO_FLAGS);
        }
    }

    void schliesseVorlaeufige() {
        if (vorlaeufig_ != nullptr) {
            XCloseDisplay(vorlaeufig_);
            vorlaeufig_ = nullptr;
        }
    }

    Display* vorlaeufig_ = nullptr;
    xcb_connection_t* verbindung_ = nullptr;  // Qt's own
    QWidget* fenster_ = nullptr;
    std::function<void()> zerstoert_;
    xkb_context* kontext_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    std::uint8_t xkbEreignis_ = 0;
    bool wiederholtOhneLoslassen_ = false;
};

}  // namespace

std::unique_ptr<Plattform> NeueX11Plattform() {
    return std::make_unique<X11Plattform>();
}

}  // namespace kreidetafel
