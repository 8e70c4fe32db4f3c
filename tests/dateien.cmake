# The unit tests' sources by area, for the desktop's build of them and for node's
# (tests/web).
set(kern_testdateien
    ${CMAKE_CURRENT_LIST_DIR}/kern/matrix_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kern/figuren_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kern/lauf_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kern/extreme_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kern/text_test.cpp
)
# The two-word 128-bit integer against the compiler's own: beside the core as built, not in
# the build whose core has only the two-word form.
set(kern_ganzzahl_testdateien ${CMAKE_CURRENT_LIST_DIR}/kern/ganzzahl_test.cpp)
set(flaeche_testdateien
    ${CMAKE_CURRENT_LIST_DIR}/flaeche/malflaeche_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flaeche/bild_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flaeche/zeiger_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flaeche/stress_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flaeche/rahmenfolge_test.cpp
)
set(tafel_testdateien ${CMAKE_CURRENT_LIST_DIR}/tafel/tafel_test.cpp)
set(spiel_testdateien
    ${CMAKE_CURRENT_LIST_DIR}/spiel/stuecke_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spiel/aufbau_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spiel/runde_test.cpp
)
