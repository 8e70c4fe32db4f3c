#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QEvent;

namespace kreidetafel {

// Internal: jobs for the GUI thread, posted from any thread and never waited for.
// The jobs wait in a locked queue; one posted event at a time wakes the GUI thread,
// which then takes every job posted so far. The event is made on the GUI thread
// and handed to the sender under the lock, so that nothing made on another thread
// passes through Qt's queue, whose locks thread sanitizers cannot see.
class Postfach {
  public:
    // GUI thread.
    Postfach();
    ~Postfach();
    Postfach(const Postfach&) = delete;
    Postfach& operator=(const Postfach&) = delete;

    // Any thread. Dropped once the mailbox is closed.
    void Schicke(std::function<void()> auftrag);
    // GUI thread: takes every job posted so far, and readies the next wake-up.
    std::vector<std::function<void()>> Abholen();
    // Drops what waits and every later job.
    void Schliessen();

  private:
    std::mutex sperre_;
    std::vector<std::function<void()>> auftraege_;
    QEvent* weckruf_;  // the next wake-up; none while one is on its way
    bool zu_ = false;
};

// Internal: runs the mailbox's jobs on the GUI thread, when its wake-up reaches
// the application, and closes the mailbox with the window. Made the first child of
// the window, so that no job reaches the widgets once their destruction has begun.
class Postbote : public QObject {
  public:
    Postbote(std::shared_ptr<Postfach> post, QObject* eltern);
    ~Postbote() override;

  protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

  private:
    std::shared_ptr<Postfach> post_;
};

}  // namespace kreidetafel
