# Reads the tables written by hand that both the build and the tests read
# (tab-separated rows, lines starting with "#" are comments), so that what
# they hold is written once and never read back out of a C++ header.

# The rows of PATH, each a list of its COLUMNS fields, in OUT as a list of
# rows whose fields are separated by tabs: split one with
# string(REPLACE "\t" ";" fields "${row}"). A row with another number of
# fields stops the build. The build is configured again when PATH changes.
function(talvo_read_table path columns out)
    file(STRINGS ${path} _lines ENCODING UTF-8)
    set(_rows "")
    foreach(line IN LISTS _lines)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        string(REPLACE "\t" ";" _fields "${line}")
        list(LENGTH _fields _count)
        if(NOT _count EQUAL columns)
            message(FATAL_ERROR "${path}: ${_count} fields instead of ${columns} in \"${line}\"")
        endif()
        list(APPEND _rows "${line}")
    endforeach()
    if(NOT _rows)
        message(FATAL_ERROR "${path}: no row")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    set(${out} "${_rows}" PARENT_SCOPE)
endfunction()
