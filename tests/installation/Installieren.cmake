cmake_minimum_required(VERSION 3.25)

# Installs the library's development files from the build BAU into a fresh PREFIX.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BAU} --component entwicklung --prefix ${PREFIX}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the install into ${PREFIX} failed")
endif()
