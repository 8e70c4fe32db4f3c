#pragma once

// How long a program may take to end after the window manager's close request, bounded by the
// close of the smallest Qt program built with the same Qt, measured once per test process on the
// same display server and platform (under Wine, that program's close alone takes two seconds).

#include <gtest/gtest.h>

#include <chrono>

#include "XSitzung.h"

namespace kreidetafel::test {

// Measures the bound once per process: the probe's close time, half as long again and a
// second more for a loaded machine. Call it before the program under test starts: the probe is a
// program of its own, and under Wine starting one restarts Wine's server. Throws std::runtime_error
// when the probe cannot be started or does not end.
std::chrono::milliseconds Schliessgrenze();

// Closes the window as a user does: the program must end with status 0 within the bound, which
// must have been measured before.
::testing::AssertionResult EndetBeimSchliessen(XSitzung& x, XSitzung::Fenster f);

}  // namespace kreidetafel::test
