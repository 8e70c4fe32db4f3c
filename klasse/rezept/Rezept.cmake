# Writes the recipe the class server compiles by (JSON) from the command lines the probe's
# build used: BAU, its build folder (Unix Makefiles); QUELLE, its source; BIBLIOTHEK, the
# library's web build; NODE_PATH, what em++'s tools need; ZIEL, the file to write. With them,
# the board's header precompiled by the same compile command, for sources that begin with it.

# `argumente` with each @file (a response file, relative to the build folder) put in its place.
function(ausgerollt ergebnis)
    set(aus "")
    foreach(a IN LISTS ARGN)
        if(a MATCHES "^@(.+)$")
            file(READ "${BAU}/${CMAKE_MATCH_1}" inhalt)
            separate_arguments(teile UNIX_COMMAND "${inhalt}")
            list(APPEND aus ${teile})
        else()
            list(APPEND aus "${a}")
        endif()
    endforeach()
    set(${ergebnis} "${aus}" PARENT_SCOPE)
endfunction()

# The command with the probe's own file names made those of a job folder.
function(als_json ergebnis)
    set(json "[")
    set(trenner "")
    foreach(a IN LISTS ARGN)
        if(a STREQUAL "${QUELLE}")
            set(a programm.cpp)
        elseif(a STREQUAL "CMakeFiles/programm.dir/programm.cpp.o")
            set(a programm.o)
        endif()
        string(REPLACE "\\" "\\\\" a "${a}")
        string(REPLACE "\"" "\\\"" a "${a}")
        string(APPEND json "${trenner}\"${a}\"")
        set(trenner ", ")
    endforeach()
    set(${ergebnis} "${json}]" PARENT_SCOPE)
endfunction()

file(READ "${BAU}/compile_commands.json" befehle)
string(JSON uebersetzen GET "${befehle}" 0 command)
separate_arguments(uebersetzen UNIX_COMMAND "${uebersetzen}")
ausgerollt(uebersetzen ${uebersetzen})

# The same command for the header alone: everything but its input and output. Without
# timestamps, so that a copy of the library (the server makes one as root) still fits it.
set(kopf "${BIBLIOTHEK}/include/kreidetafel/Kreidetafel.h")
set(vorkompiliert "${BIBLIOTHEK}/share/kreidetafel/Kreidetafel.pch")
set(kopfbefehl "")
set(ueberspringen 0)
foreach(a IN LISTS uebersetzen)
    if(ueberspringen)
        set(ueberspringen 0)
    elseif(a STREQUAL "-o")
        set(ueberspringen 1)
    elseif(NOT a STREQUAL "-c" AND NOT a STREQUAL "${QUELLE}")
        list(APPEND kopfbefehl "${a}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_PATH} ${kopfbefehl}
        -Xclang -fno-pch-timestamp -x c++-header ${kopf} -o ${vorkompiliert}
    RESULT_VARIABLE kopf_status ERROR_VARIABLE kopf_fehler)
if(kopf_status EQUAL 0)
    set(vorab ",\n  \"vorkompiliert\": {\"zeile\": \"#include <kreidetafel/Kreidetafel.h>\", \"datei\": \"${vorkompiliert}\"}")
else()
    message(WARNING "The board's header does not precompile; the server compiles it each time: ${kopf_fehler}")
    file(REMOVE ${vorkompiliert})
    set(vorab "")
endif()
als_json(uebersetzen ${uebersetzen})

file(READ "${BAU}/CMakeFiles/programm.dir/link.txt" binden)
string(STRIP "${binden}" binden)
separate_arguments(binden UNIX_COMMAND "${binden}")
ausgerollt(binden ${binden})
als_json(binden ${binden})

file(WRITE "${ZIEL}" "{
  \"uebersetzen\": ${uebersetzen},
  \"binden\": ${binden},
  \"nurLesen\": [\"${BIBLIOTHEK}\"],
  \"umgebung\": {\"PATH\": \"/usr/bin:/bin\", \"HOME\": \"/tmp\", \"NODE_PATH\": \"${NODE_PATH}\"}${vorab}
}
")
