#include "Postfach.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace kreidetafel {

Postfach::Postfach() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) {
        throw std::runtime_error("eventfd failed");
    }
}

Postfach::~Postfach() {
    close(fd_);
}

void Postfach::Schicke(std::function<void()> auftrag) {
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        if (zu_) {
            return;  // the job is destroyed here, outside the lock
        }
        auftraege_.push_back(std::move(auftrag));
    }
    std::uint64_t eins = 1;
    [[maybe_unused]] ssize_t n = write(fd_, &eins, sizeof eins);
}

std::vector<std::function<void()>> Postfach::Abholen() {
    std::uint64_t zaehler;
    [[maybe_unused]] ssize_t n = read(fd_, &zaehler, sizeof zaehler);
    std::vector<std::function<void()>> abgeholt;
    std::lock_guard<std::mutex> sperre(sperre_);
    abgeholt.swap(auftraege_);
    return abgeholt;
}

void Postfach::Schliessen() {
    std::vector<std::function<void()>> verworfen;
    std::lock_guard<std::mutex> sperre(sperre_);
    zu_ = true;
    verworfen.swap(auftraege_);
}

Postbote::Postbote(std::shared_ptr<Postfach> post, QObject* eltern)
    : QObject(eltern),
      post_(std::move(post)),
      melder_(new QSocketNotifier(post_->Deskriptor(), QSocketNotifier::Read, this)) {
    connect(melder_, &QSocketNotifier::activated, this, [this] { austragen(); });
}

Postbote::~Postbote() {
    post_->Schliessen();
}

void Postbote::austragen() {
    for (auto& auftrag : post_->Abholen()) {
        auftrag();
    }
}

}  // namespace kreidetafel
