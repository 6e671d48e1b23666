# The notes, read once from the table written by hand (notes/notes.tsv) and
# checked, for the two parts of the build that use them: TALVO_NOTES, the
# table's rows as C++ initializers of notevalues.h's Note, and
# TALVO_NOTE_COUNT, for notes/; TALVO_NOTE_PICTURES, the pictures' names in
# the table's order, for pictures/.
include(TalvoTable)

set(_table ${PROJECT_SOURCE_DIR}/notes/notes.tsv)
talvo_read_table(${_table} 6 _rows)
set(TALVO_NOTES "")
set(TALVO_NOTE_COUNT 0)
set(TALVO_NOTE_PICTURES "")
foreach(row IN LISTS _rows)
    string(REPLACE "\t" ";" _fields "${row}")
    list(GET _fields 0 _value)
    list(GET _fields 1 _picture)
    list(SUBLIST _fields 2 4 _twips)
    if(NOT _value MATCHES "^[1-9][0-9]*$" OR NOT _picture MATCHES "^[a-z0-9]+$")
        message(FATAL_ERROR "${_table}: not a value and a picture's name: \"${row}\"")
    endif()
    foreach(twips IN LISTS _twips)
        if(NOT twips MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${_table}: not a place in twips: \"${twips}\" in \"${row}\"")
        endif()
    endforeach()
    string(JOIN ", " _places ${_twips})
    string(APPEND TALVO_NOTES "    {${_value}, \"${_picture}\", ${_places}},\n")
    math(EXPR TALVO_NOTE_COUNT "${TALVO_NOTE_COUNT} + 1")
    list(APPEND TALVO_NOTE_PICTURES ${_picture})
endforeach()
