// Placeholder for the anfrage tests.

#include <gtest/gtest.h>
