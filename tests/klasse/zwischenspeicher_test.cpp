// Placeholder for the zwischenspeicher tests.

#include <gtest/gtest.h>
