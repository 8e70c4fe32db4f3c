#pragma once

/// @file
/// @brief Marks what the two libraries export from a shared build.
///
/// A shared build hides every symbol that is not marked, so that only the
/// documented interface is part of the library's ABI. A static build defines
/// KREIDETAFEL_STATISCH (the CMake package and the pkg-config files do that for
/// users) and the marks are empty.

#if defined(KREIDETAFEL_STATISCH)
#define KREIDETAFEL_KERN_API
#define KREIDETAFEL_API
#elif defined(_WIN32)
#if defined(KREIDETAFEL_KERN_BAU)
#define KREIDETAFEL_KERN_API __declspec(dllexport)
#else
#define KREIDETAFEL_KERN_API __declspec(dllimport)
#endif
#if defined(KREIDETAFEL_BAU)
#define KREIDETAFEL_API __declspec(dllexport)
#else
#define KREIDETAFEL_API __declspec(dllimport)
#endif
#else
/// Exports a type, function or variable of the core library (Kreidetafel::kern).
#define KREIDETAFEL_KERN_API __attribute__((visibility("default")))
/// Exports a function of the window library (Kreidetafel::kreidetafel).
#define KREIDETAFEL_API __attribute__((visibility("default")))
#endif
