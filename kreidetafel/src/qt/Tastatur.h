#pragma once

// Qt's key events named as the system names keys.

#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "eingabe/Tastenhaken.h"

class QKeyEvent;
class QWidget;

namespace kreidetafel {

class Malflaeche;
class Plattform;

// Internal: the window's keyboard. Names keys through the platform, Qt's key code where
// the platform does not know the key, and tells a held key's repeats from presses: a key
// is down from its press until its release, seen on the window before any widget gets
// the event.
class Tastatur : public QObject {
  public:
    Tastatur(std::shared_ptr<Plattform> plattform, QWidget* fenster);
    ~Tastatur() override;

    // Hands the pressed key's name to the surface; a key without a name is not delivered.
    void GibWeiter(const QKeyEvent& e, Malflaeche& mal) const;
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

// The system's name of a key by Qt's key code, where the platform does not name it (the
// portable platform, synthetic events). Left and right modifiers cannot be told apart
// here; they count as left. "" for a key without a name.
std::string TastennameAusQt(int taste, bool ziffernblock);

// Which of the keys that the window's hook treats apart Qt's key code is, and the
// modifiers the hook looks at.
Hakentaste HakentasteAusQt(int taste);
Modifikatoren ModifikatorenAusQt(Qt::KeyboardModifiers modifikatoren);

}  // namespace kreidetafel
