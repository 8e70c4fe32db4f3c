# The game for 64-bit Windows as one zip through CPack (the windows package preset): the game, the
# example, Qt's DLLs with the Windows platform plugin and style, the compiler's runtime DLLs and
# the license, all in one folder that runs where it is unpacked.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

install(TARGETS zecke kreidetafel_beispiel RUNTIME DESTINATION . COMPONENT windows)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    DESTINATION . COMPONENT windows)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
    DESTINATION platforms COMPONENT windows)
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
        DESTINATION styles COMPONENT windows)
endif()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE pfad OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${pfad}" OR NOT EXISTS "${pfad}")
        message(FATAL_ERROR "The compiler's runtime library ${dll} was not found")
    endif()
    install(FILES ${pfad} DESTINATION . COMPONENT windows)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT windows)
# Everything packed leaves its symbols behind, the DLLs too.
install(CODE "
    file(GLOB_RECURSE binaerdateien \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${binaerdateien}
        COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT windows)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zecke)
set(CPACK_PACKAGE_FILE_NAME zecke-windows-x86_64)
set(CPACK_COMPONENTS_ALL windows)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_WINDOWS_FILE_NAME zecke-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
