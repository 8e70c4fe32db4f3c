#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kreidetafel {

// Internal: jobs for the GUI thread, posted from any thread and never waited for.
// The jobs wait in a locked queue; one queued invocation at a time wakes the GUI
// thread, which then takes every job posted so far.
class Postfach : public std::enable_shared_from_this<Postfach> {
  public:
    // Any thread. Dropped once the mailbox is closed.
    void Schicke(std::function<void()> auftrag);
    // GUI thread: takes every job posted so far.
    std::vector<std::function<void()>> Abholen();
    // Drops what waits and every later job.
    void Schliessen();

  private:
    std::mutex sperre_;
    std::vector<std::function<void()>> auftraege_;
    bool geweckt_ = false;  // a wake-up is on its way and has not yet taken the jobs
    bool zu_ = false;
};

// Internal: closes the mailbox with the window. Made the first child of the
// window, so that no job reaches the widgets once their destruction has begun.
class Postbote : public QObject {
  public:
    Postbote(std::shared_ptr<Postfach> post, QObject* eltern);
    ~Postbote() override;

  private:
    std::shared_ptr<Postfach> post_;
};

}  // namespace kreidetafel
