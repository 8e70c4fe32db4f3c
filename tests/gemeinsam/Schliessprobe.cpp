// The smallest Qt Widgets program that ends the way the board does: a window shown, the event
// loop until the window is closed, then an immediate end. How long it takes to go after the
// window manager's close request is the floor a real program's close is held to.

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle("Schliessprobe");
    fenster.resize(408, 549);
    fenster.show();
    QApplication::exec();
    std::_Exit(0);
}
