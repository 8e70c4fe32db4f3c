cmake_minimum_required(VERSION 3.25)

# What a shared library exports, against the list kept beside this file
# (cmake -DNM=<nm> -DBIBLIOTHEK=<file.so> -DLISTE=<list> -P): a symbol exported without being
# listed fails, as does one listed and no longer exported. Only the library's own names count;
# what the compiler instantiates of the standard library around them is its own affair.

execute_process(COMMAND ${NM} -DC --defined-only ${BIBLIOTHEK}
    OUTPUT_VARIABLE ausgabe RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${BIBLIOTHEK}")
endif()
string(REPLACE "\n" ";" zeilen "${ausgabe}")
set(exportiert)
foreach(zeile ${zeilen})
    # "address type name"; the name begins after the type letter.
    if(zeile MATCHES "^[0-9a-f]* [A-Za-z] (.*)$")
        set(name "${CMAKE_MATCH_1}")
        if(name MATCHES "^((typeinfo|typeinfo name|vtable|VTT) for )?kreidetafel::")
            list(APPEND exportiert "${name}")
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES exportiert)
list(SORT exportiert)

file(STRINGS ${LISTE} erlaubt REGEX "^[^#]")
list(SORT erlaubt)

set(neu ${exportiert})
list(REMOVE_ITEM neu ${erlaubt})
set(fort ${erlaubt})
list(REMOVE_ITEM fort ${exportiert})
if(neu OR fort)
    set(text "${BIBLIOTHEK} does not export what ${LISTE} lists.")
    foreach(name ${neu})
        string(APPEND text "\n  exported, not listed: ${name}")
    endforeach()
    foreach(name ${fort})
        string(APPEND text "\n  listed, not exported: ${name}")
    endforeach()
    string(APPEND text "\nA change of the interface is made on purpose: the list changes with it.")
    message(FATAL_ERROR "${text}")
endif()
list(LENGTH exportiert anzahl)
message(STATUS "${anzahl} names exported, as listed")
