#pragma once

// The window's job list run on Qt's GUI thread, woken by a posted event.

#include <QObject>

#include <memory>

#include "anzeige/Auftragsliste.h"

class QEvent;

namespace kreidetafel {

// Internal: runs the window's jobs on the GUI thread, woken by an event posted to the
// application, and closes the job list with the window. Made a child of the window
// before its widgets, so that no job reaches them once their destruction has begun.
class Postbote : public QObject {
  public:
    // GUI thread.
    explicit Postbote(QObject* eltern);
    ~Postbote() override;

    // The window's jobs, for any thread.
    const std::shared_ptr<Auftragsliste>& Liste() const { return liste_; }

  protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

  private:
    const void* wecker_;  // names this window's wake-ups
    std::shared_ptr<Auftragsliste> liste_;
};

}  // namespace kreidetafel
