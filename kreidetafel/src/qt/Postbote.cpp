// The window's job list run on Qt's GUI thread.

#include "Postbote.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <thread>

namespace kreidetafel {

namespace {

// A wake-up names its list: every window's postman sees every wake-up.
struct Weckruf : QEvent {
    explicit Weckruf(const void* wecker) : QEvent(art()), wecker(wecker) {}
    static QEvent::Type art() {
        static const auto typ = static_cast<QEvent::Type>(QEvent::registerEventType());
        return typ;
    }
    const void* const wecker;
};

// The event is made on the GUI thread and handed to the sender through an atomic, so
// that nothing made on another thread passes through Qt's queue, whose locks thread
// sanitizers cannot see. One is at hand whenever a wake-up may be asked for.
class Postwecker : public Auftragsliste::Wecker {
  public:
    // GUI thread.
    Postwecker() : vorrat_(new Weckruf(this)), guiFaden_(std::this_thread::get_id()) {}
    ~Postwecker() override { delete vorrat_.exchange(nullptr); }

    void Wecken() override {
        // The application outlives every window; Qt owns the event from here.
        if (QEvent* weckruf = vorrat_.exchange(nullptr)) {
            QCoreApplication::postEvent(QCoreApplication::instance(), weckruf);
        }
    }
    void Nachladen() override {
        if (vorrat_.load() == nullptr) {
            vorrat_.store(new Weckruf(this));
        }
    }
    bool Hier() const override { return std::this_thread::get_id() == guiFaden_; }

  private:
    std::atomic<QEvent*> vorrat_;
    const std::thread::id guiFaden_;
};

}  // namespace

Postbote::Postbote(QObject* eltern) : QObject(eltern) {
    auto wecker = std::make_unique<Postwecker>();
    wecker_ = wecker.get();
    liste_ = std::make_shared<Auftragsliste>(std::move(wecker));
    QCoreApplication::instance()->installEventFilter(this);
}

Postbote::~Postbote() {
    QCoreApplication::instance()->removeEventFilter(this);
    liste_->Schliessen();
}

bool Postbote::eventFilter(QObject* ziel, QEvent* e) {
    if (ziel != QCoreApplication::instance() || e->type() != Weckruf::art() ||
        static_cast<Weckruf*>(e)->wecker != wecker_) {
        return false;
    }
    liste_->Abarbeiten();
    return true;
}

}  // namespace kreidetafel
