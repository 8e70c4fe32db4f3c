// Placeholder for the meldungen tests.

#include <gtest/gtest.h>
