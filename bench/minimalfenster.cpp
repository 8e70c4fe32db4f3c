// The floors of the window benchmarks in bench/fenster-bench.sh: a minimal Qt window
// titled "Minimal" (start-up), and with the argument "uhr" a QLabel clock that a
// QTimer rewrites every 400 ms (the idle board with its clock running).

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle("Minimal");
    fenster.resize(408, 549);
    if (argc > 1 && std::strcmp(argv[1], "uhr") == 0) {
        auto* layout = new QVBoxLayout(&fenster);
        auto* uhr = new QLabel("0000");
        layout->addWidget(uhr);
        auto* takt = new QTimer(&fenster);
        QElapsedTimer seit;
        seit.start();
        QObject::connect(takt, &QTimer::timeout, uhr,
                         [uhr, seit] { uhr->setText(QString::number(seit.elapsed() / 1000)); });
        takt->start(400);
    }
    fenster.show();
    return app.exec();
}
