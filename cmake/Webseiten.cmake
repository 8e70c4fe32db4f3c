# The pages of the game and the examples as a site: the install component `web`, left out of
# a plain install (scripts/web.sh: cmake --install <build> --component web --prefix dist/web).

# A program's page: its .html, .js and .wasm, and the worker script emscripten writes beside
# them before 3.1.58.
function(kreidetafel_webseite ziel)
    install(TARGETS ${ziel} RUNTIME DESTINATION . COMPONENT web EXCLUDE_FROM_ALL)
    set(ohne "$<TARGET_FILE_DIR:${ziel}>/$<TARGET_FILE_BASE_NAME:${ziel}>")
    install(FILES ${ohne}.js ${ohne}.wasm DESTINATION . COMPONENT web EXCLUDE_FROM_ALL)
    install(FILES ${ohne}.worker.js DESTINATION . COMPONENT web EXCLUDE_FROM_ALL OPTIONAL)
endfunction()

# The site's index, and for hosts that cannot send the headers the service worker that adds
# them.
function(kreidetafel_webseiten_index beispiele)
    set(eintraege "<li><a href=\"zecke.html\">zecke</a>: das Spiel</li>\n")
    string(APPEND eintraege
        "<li><a href=\"beispiel.html\">beispiel</a>: ein Rundgang durch die Bibliothek</li>\n")
    foreach(b ${beispiele})
        string(APPEND eintraege "<li><a href=\"${b}.html\">${b}</a></li>\n")
    endforeach()
    set(index ${PROJECT_BINARY_DIR}/web/index.html)
    file(WRITE ${index} "<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\">"
        "<title>Kreidetafel</title></head><body>\n<h1>Kreidetafel</h1><ul>\n${eintraege}"
        "</ul></body></html>\n")
    install(FILES ${index} ${PROJECT_SOURCE_DIR}/kreidetafel/src/web/kopfzeilen.js
        DESTINATION . COMPONENT web EXCLUDE_FROM_ALL)
endfunction()
