# Writes one pkg-config file at install time (see Bibliothek.cmake), when the
# prefix installed into is known.
function(kreidetafel_pc vorlage ziel)
    # The compiler searches /usr/include already, and naming it with -isystem would
    # break the C++ library's own #include_next; pkg-config drops -I/usr/include.
    set(verzeichnis "${KREIDETAFEL_PC_PREFIX}/${KREIDETAFEL_PC_INCLUDEDIR}")
    if(verzeichnis STREQUAL "/usr/include")
        set(KREIDETAFEL_PC_INCLUDE "-I\${includedir}")
    else()
        set(KREIDETAFEL_PC_INCLUDE "-isystem \${includedir}")
    endif()
    configure_file("${vorlage}" "${ziel}" @ONLY)
endfunction()
