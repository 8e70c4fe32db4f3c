# Writes the recipe the class server compiles by (JSON) from the command lines the probe's
# build used: BAU, its build folder (Unix Makefiles); QUELLE, its source; BIBLIOTHEK, the
# library's web build; NODE_PATH, what em++'s tools need; ZIEL, the file to write.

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
  \"umgebung\": {\"PATH\": \"/usr/bin:/bin\", \"HOME\": \"/tmp\", \"NODE_PATH\": \"${NODE_PATH}\"}
}
")
