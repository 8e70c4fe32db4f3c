#pragma once

// Qt's start watched, so that a missing display is said in one line.

namespace kreidetafel {

// Internal: watches Qt's start. While it lives, Qt's messages are held back; if Qt
// cannot start (no display answers), one line on stderr says what is missing and
// the process ends with status 1 instead of Qt's abort. Once Qt has started, the
// messages held back are passed on as Qt would have written them.
class Startwache {
  public:
    Startwache();
    ~Startwache();
    Startwache(const Startwache&) = delete;
    Startwache& operator=(const Startwache&) = delete;
};

}  // namespace kreidetafel
