cmake_minimum_required(VERSION 3.25)

# Every C++ file of the project as .clang-format lays it out
# (cmake -DWURZEL=<source dir> -DCLANG_FORMAT=<program> -P). Another major version of
# clang-format lays some lines out differently, so only the version the files are kept with
# checks them; any other skips.

set(version 14)
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE text)
if(NOT text MATCHES "version ${version}\\.")
    message("SKIP: the files are kept with clang-format ${version}; this is: ${text}")
    return()
endif()
set(dateien)
foreach(ordner kreidetafel zecke examples tests bench klasse)
    file(GLOB_RECURSE gefunden ${WURZEL}/${ordner}/*.cpp ${WURZEL}/${ordner}/*.h)
    list(APPEND dateien ${gefunden})
endforeach()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${dateien}
    RESULT_VARIABLE status ERROR_VARIABLE fehler)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${fehler}Not laid out as .clang-format says: clang-format -i fixes it.")
endif()
list(LENGTH dateien anzahl)
message(STATUS "${anzahl} files laid out as .clang-format says")
