// A plain Xlib client for the harness's own test: a 200 x 100 window titled
// "Probe", black on its left half, that prints what reaches it and exits with
// status 0 when asked to close.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

// Turns each X event on one window into a line on stdout, so that a test can wait for the effect
// of its input. Setup comes first, then "bereit", then an endless loop that only a
// WM_DELETE_WINDOW message ends, with status 0.
int main() {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    int schirm = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, schirm), 0, 0, 200, 100, 0,
                                   BlackPixel(d, schirm), WhitePixel(d, schirm));
    XStoreName(d, w, "Probe");
    // Joining this protocol makes a close request arrive as a ClientMessage; without it a window
    // manager may cut the connection, and "zu" and status 0 would never come.
    Atom loeschen = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &loeschen, 1);
    // Motion is reported only while button 1 is held, so plain pointer moves print nothing.
    XSelectInput(
        d, w,
        ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | Button1MotionMask);
    XMapWindow(d, w);
    GC gc = XCreateGC(d, w, 0, nullptr);
    XSetForeground(d, gc, BlackPixel(d, schirm));
    // Into a pipe, stdout would otherwise be fully buffered and a waiting reader would see nothing
    // until exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("bereit\n");
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
            case Expose:
                // Painted again on each Expose, since the server need not keep the contents; the
                // white half is the window's background.
                XFillRectangle(d, w, gc, 0, 0, 100, 100);
                break;
            case ButtonPress:
                std::printf("druck %d %d %d\n", e.xbutton.button, e.xbutton.x, e.xbutton.y);
                break;
            case ButtonRelease:
                std::printf("los %d %d %d\n", e.xbutton.button, e.xbutton.x, e.xbutton.y);
                break;
            case MotionNotify:
                std::printf("zug %d %d\n", e.xmotion.x, e.xmotion.y);
                break;
            case KeyPress: {
                // Index 0 is the key's unshifted symbol, so Shift+A prints "taste a".
                KeySym sym = XLookupKeysym(&e.xkey, 0);
                const char* name = XKeysymToString(sym);
                std::printf("taste %s\n", name != nullptr ? name : "?");
                break;
            }
            case ClientMessage:
                if (static_cast<Atom>(e.xclient.data.l[0]) == loeschen) {
                    std::printf("zu\n");
                    XCloseDisplay(d);
                    return 0;
                }
                break;
            default:
                break;
        }
    }
}
