# The target docs: the HTML reference of the public headers, built with Doxygen,
# which fails on any warning, an undocumented item included.
find_package(Doxygen)
if(DOXYGEN_FOUND)
    set(KREIDETAFEL_DOKU_DIR ${PROJECT_BINARY_DIR}/docs)
    configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
    add_custom_target(docs
        COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "HTML reference in ${KREIDETAFEL_DOKU_DIR}/html"
        VERBATIM)
endif()
