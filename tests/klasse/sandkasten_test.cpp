// Placeholder for the sandkasten tests.

#include <gtest/gtest.h>
