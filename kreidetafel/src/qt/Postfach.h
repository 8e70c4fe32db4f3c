#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QSocketNotifier;

namespace kreidetafel {

// Internal: jobs for the GUI thread, posted from any thread and never waited for.
// The sending side is plain C++ (a mutex-guarded queue and an eventfd), so thread
// sanitizers see every hand-over; the GUI side is the Postbote below.
class Postfach {
  public:
    Postfach();
    ~Postfach();
    Postfach(const Postfach&) = delete;
    Postfach& operator=(const Postfach&) = delete;

    // Any thread. Dropped once the mailbox is closed.
    void Schicke(std::function<void()> auftrag);
    // GUI thread: takes every job posted so far.
    std::vector<std::function<void()>> Abholen();
    // Drops what waits and every later job.
    void Schliessen();
    int Deskriptor() const { return fd_; }

  private:
    std::mutex sperre_;
    std::vector<std::function<void()>> auftraege_;
    bool zu_ = false;
    int fd_ = -1;
};

// Internal: runs the mailbox's jobs on the GUI thread. Made the first child of the
// window, so it goes before the widgets that the jobs touch.
class Postbote : public QObject {
  public:
    Postbote(std::shared_ptr<Postfach> post, QObject* eltern);
    ~Postbote() override;

  private:
    void austragen();

    std::shared_ptr<Postfach> post_;
    QSocketNotifier* melder_;
};

}  // namespace kreidetafel
