# The unit tests' sources by folder, for the desktop's build of them and for node's
# (tests/web).
set(kern_testdateien kern/matrix_test.cpp)
# The two-word 128-bit integer against the compiler's own: beside the core as built, not in
# the build whose core has only the two-word form.
set(kern_ganzzahl_testdateien kern/ganzzahl_test.cpp)
set(figuren_testdateien figuren/figuren_test.cpp figuren/lauf_test.cpp figuren/extreme_test.cpp
    figuren/text_test.cpp)
set(maler_testdateien maler/bild_test.cpp)
set(flaeche_testdateien flaeche/malflaeche_test.cpp flaeche/zeiger_test.cpp
    flaeche/stress_test.cpp flaeche/rahmenfolge_test.cpp)
set(tafel_testdateien tafel/tafel_test.cpp)
set(anzeige_testdateien anzeige/anzeige_test.cpp)
set(spiel_testdateien spiel/stuecke_test.cpp spiel/aufbau_test.cpp spiel/runde_test.cpp)

foreach(liste kern_testdateien kern_ganzzahl_testdateien figuren_testdateien maler_testdateien
        flaeche_testdateien tafel_testdateien anzeige_testdateien spiel_testdateien)
    list(TRANSFORM ${liste} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
