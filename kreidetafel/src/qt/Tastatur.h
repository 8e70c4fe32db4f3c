#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QKeyEvent;
class QWidget;

namespace kreidetafel {

class Plattform;

// Internal: the window's keyboard. Names keys through the platform, and tells a
// held key's repeats from presses: a key is down from its press until its release,
// seen on the window before any widget gets the event.
class Tastatur : public QObject {
  public:
    Tastatur(std::shared_ptr<Plattform> plattform, QWidget* fenster);
    ~Tastatur() override;

    // The system's name of the pressed key; "" for a key without one.
    std::string Name(const QKeyEvent& e) const;
    // Whether this press repeats a held key rather than pressing it anew.
    bool Wiederholt(const QKeyEvent& e) const;

  protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

  private:
    bool flaggeZaehlt() const;
    void merke(const QKeyEvent& e);

    const std::shared_ptr<Plattform> plattform_;
    QWidget* const fenster_;
    // Per key down: whether its latest press was a repeat.
    std::map<std::uint64_t, bool> unten_;
};

}  // namespace kreidetafel
