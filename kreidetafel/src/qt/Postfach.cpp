#include "Postfach.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace kreidetafel {

void Postfach::Schicke(std::function<void()> auftrag) {
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (zu_) {
            return;  // the job is destroyed here, outside the lock
        }
        auftraege_.push_back(std::move(auftrag));
        if (geweckt_) {
            return;  // the wake-up on its way takes this job too
        }
        geweckt_ = true;
    }
    // The application outlives every window; the invocation holds the mailbox
    // weakly, so a wake-up after the window has gone finds nothing to do.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [schwach = weak_from_this()] {
            if (auto post = schwach.lock()) {
                for (auto& auftrag : post->Abholen()) {
                    auftrag();
                }
            }
        },
        Qt::QueuedConnection);
}

std::vector<std::function<void()>> Postfach::Abholen() {
    std::vector<std::function<void()>> abgeholt;
    std::lock_guard<std::mutex> sperre(sperre_);
    abgeholt.swap(auftraege_);
    geweckt_ = false;
    return abgeholt;
}

void Postfach::Schliessen() {
    std::vector<std::function<void()>> verworfen;
    std::lock_guard<std::mutex> sperre(sperre_);
    zu_ = true;
    verworfen.swap(auftraege_);
}

Postbote::Postbote(std::shared_ptr<Postfach> post, QObject* eltern)
    : QObject(eltern), post_(std::move(post)) {}

Postbote::~Postbote() {
    post_->Schliessen();
}

}  // namespace kreidetafel
