#include "Postfach.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace kreidetafel {

namespace {

// A wake-up names its mailbox: every window's postman sees every wake-up.
struct Weckruf : QEvent {
    explicit Weckruf(const Postfach* post) : QEvent(art()), post(post) {}
    static QEvent::Type art() {
        static const auto typ = static_cast<QEvent::Type>(QEvent::registerEventType());
        return typ;
    }
    const Postfach* const post;
};

}  // namespace

Postfach::Postfach() : weckruf_(new Weckruf(this)) {}

Postfach::~Postfach() {
    delete weckruf_;
}

void Postfach::Schicke(std::function<void()> auftrag) {
    QEvent* weckruf = nullptr;
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (zu_) {
            return;  // the job is destroyed here, outside the lock
        }
        auftraege_.push_back(std::move(auftrag));
        // Without a wake-up at hand, one is on its way and takes this job too.
        std::swap(weckruf, weckruf_);
    }
    if (weckruf != nullptr) {
        // The application outlives every window; Qt owns the event from here.
        QCoreApplication::postEvent(QCoreApplication::instance(), weckruf);
    }
}

std::vector<std::function<void()>> Postfach::Abholen() {
    QEvent* naechster = new Weckruf(this);
    std::vector<std::function<void()>> abgeholt;
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        abgeholt.swap(auftraege_);
        std::swap(naechster, weckruf_);
    }
    delete naechster;  // none, unless the mailbox was closed meanwhile
    return abgeholt;
}

void Postfach::Schliessen() {
    std::vector<std::function<void()>> verworfen;
    std::lock_guard<std::mutex> sperre(sperre_);
    zu_ = true;
    verworfen.swap(auftraege_);
}

Postbote::Postbote(std::shared_ptr<Postfach> post, QObject* eltern)
    : QObject(eltern), post_(std::move(post)) {
    QCoreApplication::instance()->installEventFilter(this);
}

Postbote::~Postbote() {
    QCoreApplication::instance()->removeEventFilter(this);
    post_->Schliessen();
}

bool Postbote::eventFilter(QObject* ziel, QEvent* e) {
    if (ziel != QCoreApplication::instance() || e->type() != Weckruf::art() ||
        static_cast<Weckruf*>(e)->post != post_.get()) {
        return false;
    }
    for (auto& auftrag : post_->Abholen()) {
        auftrag();
    }
    return true;
}

}  // namespace kreidetafel
