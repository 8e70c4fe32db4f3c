# The server as a process: real HTTP clients, real compiles in real bubblewrap, the page in
# headless Chromium.
if(NOT TARGET klasse_rezept)
    return()
endif()
find_program(KREIDETAFEL_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, with Selenium
find_program(KREIDETAFEL_PYTHON python3 REQUIRED)
set(klasse_umgebung
    "KLASSE_PROGRAMM=$<TARGET_FILE:kreidetafel-klasse>"
    "KLASSE_REZEPT=${PROJECT_BINARY_DIR}/klasse/rezept.json"
    "KLASSE_SEITE=${KLASSE_SEITE_DATEIEN}"
    PYTHONDONTWRITEBYTECODE=1)
foreach(modul server feindlich nginx fehler vorkompiliert)
    add_test(NAME KlasseServer.${modul} COMMAND ${KREIDETAFEL_PYTHON} -m unittest -v test_${modul}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(KlasseServer.${modul} PROPERTIES LABELS "klasse;programm" TIMEOUT 600
        ENVIRONMENT "${klasse_umgebung}"
        SKIP_REGULAR_EXPRESSION "skipped '")
endforeach()
# The editor's page in headless Chromium against the server: alone, as it drives browsers and
# waits for their pictures.
add_test(NAME KlasseServer.seite COMMAND ${KREIDETAFEL_PYTHON} -m unittest -v test_seite
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(KlasseServer.seite PROPERTIES LABELS "klasse;seite" TIMEOUT 900
    RUN_SERIAL TRUE ENVIRONMENT "${klasse_umgebung}" SKIP_REGULAR_EXPRESSION "skipped '")
