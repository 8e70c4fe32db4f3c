#pragma once

/// @file
/// @brief Marks what the two libraries export from a shared build.
///
/// A shared build hides every symbol that is not marked. Two marks name the documented
/// interface, one per library. A third names the kit that the window library is built
/// from: a few internal parts of the core that every backend uses, exported only because
/// the window library is a library of its own. The kit is not part of the documented
/// interface and may change in any version. A static build defines KREIDETAFEL_STATISCH
/// (the CMake package and the pkg-config files do that for users) and the marks are
/// empty.

#if defined(KREIDETAFEL_STATISCH)
#define KREIDETAFEL_KERN_API
#define KREIDETAFEL_API
#define KREIDETAFEL_BAUSATZ_API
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
#define KREIDETAFEL_BAUSATZ_API KREIDETAFEL_KERN_API
#else
/// Exports a type, function or variable of the core library (Kreidetafel::kern).
#define KREIDETAFEL_KERN_API __attribute__((visibility("default")))
/// Exports a function of the window library (Kreidetafel::kreidetafel).
#define KREIDETAFEL_API __attribute__((visibility("default")))
/// Exports a part of the backends' kit from the core library; not documented interface.
#define KREIDETAFEL_BAUSATZ_API __attribute__((visibility("default")))
#endif
