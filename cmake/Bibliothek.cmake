# Installs the library: headers, both libraries, the CMake package
# (find_package(Kreidetafel)) and the pkg-config files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KREIDETAFEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kreidetafel)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/kreidetafel/include/kreidetafel
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT entwicklung
    FILES_MATCHING PATTERN "*.h")

# The core and the window library in export sets of their own, so that a user who
# needs only the core does not need Qt either.
set(kreidetafel_kernziele kreidetafel_kern)
if(EMSCRIPTEN)
    list(APPEND kreidetafel_kernziele kreidetafel_faeden)
endif()
install(TARGETS ${kreidetafel_kernziele} EXPORT KreidetafelKern
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT entwicklung
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT entwicklung
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT entwicklung)
# The window library: Qt's, or in the browser the page's.
set(kreidetafel_fenster kreidetafel_qt)
set(KREIDETAFEL_WEB OFF)
if(EMSCRIPTEN)
    set(kreidetafel_fenster kreidetafel_web)
    set(KREIDETAFEL_WEB ON)
    install(FILES ${KREIDETAFEL_WEB_SEITE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kreidetafel COMPONENT entwicklung)
endif()
install(TARGETS ${kreidetafel_fenster} EXPORT KreidetafelFenster
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT entwicklung
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT entwicklung
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT entwicklung)
install(EXPORT KreidetafelKern NAMESPACE Kreidetafel::
    FILE KreidetafelKernTargets.cmake
    DESTINATION ${KREIDETAFEL_CMAKE_DIR} COMPONENT entwicklung)
install(EXPORT KreidetafelFenster NAMESPACE Kreidetafel::
    FILE KreidetafelTargets.cmake
    DESTINATION ${KREIDETAFEL_CMAKE_DIR} COMPONENT entwicklung)

# What a user's find_package must find for the window library: Qt always, and in a
# static build whatever else it links.
get_target_property(art ${kreidetafel_fenster} TYPE)
get_target_property(gelinkt ${kreidetafel_fenster} LINK_LIBRARIES)
set(KREIDETAFEL_BRAUCHT_X11 OFF)
set(KREIDETAFEL_BRAUCHT_XKB OFF)
set(KREIDETAFEL_BRAUCHT_WAYLAND OFF)
if(art STREQUAL "STATIC_LIBRARY")
    if("${gelinkt}" MATCHES "X11::")
        set(KREIDETAFEL_BRAUCHT_X11 ON)
    endif()
    if("${gelinkt}" MATCHES "PkgConfig::XKBCOMMON")
        set(KREIDETAFEL_BRAUCHT_XKB ON)
    endif()
    if("${gelinkt}" MATCHES "PkgConfig::WAYLAND_CLIENT")
        set(KREIDETAFEL_BRAUCHT_WAYLAND ON)
    endif()
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KreidetafelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KreidetafelConfig.cmake
    INSTALL_DESTINATION ${KREIDETAFEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KreidetafelConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/KreidetafelConfig.cmake
    ${PROJECT_BINARY_DIR}/KreidetafelConfigVersion.cmake
    DESTINATION ${KREIDETAFEL_CMAKE_DIR} COMPONENT entwicklung)

# pkg-config files are for the desktop only.
if(EMSCRIPTEN)
    return()
endif()
# pkg-config files. The prefix is the one installed into (cmake --install --prefix,
# or the package's), so they are written at install time.
# A static library takes its dependencies into Libs and Requires, since a plain
# `pkg-config --libs` leaves out the private ones.
get_target_property(art kreidetafel_kern TYPE)
if(art STREQUAL "STATIC_LIBRARY")
    set(pc_cflags "-DKREIDETAFEL_STATISCH")
    set(pc_libs_kern "-pthread")
    set(pc_libs_private_kern "")
    set(pc_requires ", Qt6Widgets")
    set(pc_requires_private "")
    if(KREIDETAFEL_BRAUCHT_X11)
        string(APPEND pc_requires ", x11, xrandr, xcb, xkbcommon-x11")
    endif()
    if(KREIDETAFEL_BRAUCHT_XKB)
        string(APPEND pc_requires ", xkbcommon")
    endif()
    if(KREIDETAFEL_BRAUCHT_WAYLAND)
        string(APPEND pc_requires ", wayland-client")
    endif()
else()
    set(pc_cflags "")
    set(pc_libs_kern "")
    set(pc_libs_private_kern "-pthread")
    set(pc_requires "")
    set(pc_requires_private "Qt6Widgets")
endif()
foreach(pc kreidetafel kreidetafel-kern)
    install(CODE "
        set(KREIDETAFEL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        set(KREIDETAFEL_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
        set(KREIDETAFEL_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
        set(KREIDETAFEL_PC_VERSION \"${PROJECT_VERSION}\")
        set(KREIDETAFEL_PC_CFLAGS \"${pc_cflags}\")
        set(KREIDETAFEL_PC_LIBS_KERN \"${pc_libs_kern}\")
        set(KREIDETAFEL_PC_LIBS_PRIVATE_KERN \"${pc_libs_private_kern}\")
        set(KREIDETAFEL_PC_REQUIRES \"${pc_requires}\")
        set(KREIDETAFEL_PC_REQUIRES_PRIVATE \"${pc_requires_private}\")
        include(\"${CMAKE_CURRENT_LIST_DIR}/PkgConfig.cmake\")
        kreidetafel_pc(\"${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in\" \"${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc\")
        " COMPONENT entwicklung)
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT entwicklung)
endforeach()
