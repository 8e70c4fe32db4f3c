# Debian packages through CPack (scripts/package.sh): the game zecke and the
# library's development files libkreidetafel-dev. A MinGW build packs a zip instead.
if(MINGW)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsPaket.cmake)
    return()
endif()

# Each package carries the copyright and a compressed changelog; manual pages
# are compressed too.
set(doku ${PROJECT_BINARY_DIR}/paket)
add_custom_command(OUTPUT ${doku}/changelog.gz ${doku}/zecke.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${doku}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/paket/changelog > ${doku}/changelog.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/zecke/desktop/zecke.6 > ${doku}/zecke.6.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/paket/changelog ${PROJECT_SOURCE_DIR}/zecke/desktop/zecke.6
    VERBATIM)
add_custom_target(paket_dokumente ALL DEPENDS ${doku}/changelog.gz ${doku}/zecke.6.gz)

foreach(paket zecke libkreidetafel-dev)
    if(paket STREQUAL "zecke")
        set(komponente zecke)
    else()
        set(komponente entwicklung)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/paket/copyright ${doku}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paket} COMPONENT ${komponente})
endforeach()
install(FILES ${doku}/zecke.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT zecke)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kreidetafel)
set(CPACK_PACKAGE_VENDOR "The Kreidetafel authors")
set(CPACK_PACKAGE_CONTACT
    "Kreidetafel maintainers <maintainers@users.noreply.c-seed-f23aeb1a.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL zecke entwicklung)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE kreidetafel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# A cross build (arm64 for a Raspberry Pi) packs for its target, not for the building machine.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()

set(CPACK_DEBIAN_ZECKE_PACKAGE_NAME zecke)
set(CPACK_DEBIAN_ZECKE_PACKAGE_SECTION games)
set(CPACK_DEBIAN_ZECKE_PACKAGE_SHLIBDEPS ON)
# Qt's X11 plugin comes with its GUI library; Wayland needs its own.
set(CPACK_DEBIAN_ZECKE_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_COMPONENT_ZECKE_DESCRIPTION "arcade game: drop stones on ticks climbing a wall
Ten ticks climb up through a brick wall at random moments. Move the guard at
the top with the Left and Right keys and drop a stone with Down; every tick
hit scores a point. A round lasts 20 seconds; the best round is the record.
The game is built on the drawing-board library Kreidetafel.")

set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_NAME libkreidetafel-dev)
set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_SECTION libdevel)
# Static libraries: a program linking them links Qt and X11 too.
set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_DEPENDS
    "qt6-base-dev, libx11-dev, libxrandr-dev, libxkbcommon-dev, libxkbcommon-x11-dev, libwayland-dev")
set(CPACK_COMPONENT_ENTWICKLUNG_DESCRIPTION "drawing-board library in a Qt 6 window (development files)
Kreidetafel gives a program one window with a 400 x 500 monochrome board:
points, lines, rectangles, circles and text in a built-in bitmap font,
keyboard and pointer listeners, draggable figures, a clock and a message
line. This package holds the headers, the static libraries, the CMake
package (find_package(Kreidetafel)) and the pkg-config files kreidetafel
and kreidetafel-kern.")

include(CPack)
