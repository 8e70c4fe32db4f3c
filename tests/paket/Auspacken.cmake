cmake_minimum_required(VERSION 3.25)

# Unpacks the Debian packages of ARCH that the package preset wrote into BAU, into a fresh
# WURZEL.
file(GLOB pakete ${BAU}/zecke_*_${ARCH}.deb ${BAU}/libkreidetafel-dev_*_${ARCH}.deb)
list(LENGTH pakete anzahl)
if(NOT anzahl EQUAL 2)
    message(FATAL_ERROR "${BAU} holds ${anzahl} of the 2 packages for ${ARCH}: "
        "cpack --preset <the package preset> makes them")
endif()
file(REMOVE_RECURSE ${WURZEL})
file(MAKE_DIRECTORY ${WURZEL})
foreach(paket ${pakete})
    execute_process(COMMAND dpkg-deb -x ${paket} ${WURZEL} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
