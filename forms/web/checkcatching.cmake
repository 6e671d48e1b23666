# Fails the build when a name the web builds to catch (TALVO_CATCHING,
# platform.cmake) is not a function the forms library defines: Emscripten
# takes any name, and one that matches none catches nowhere, which only a
# handler that throws in a browser would show.
#   cmake -DNM=llvm-nm -DLIBRARY=libtalvo_forms.a "-DNAMES=a;b" -P checkcatching.cmake
execute_process(COMMAND ${NM} --defined-only ${LIBRARY} OUTPUT_VARIABLE _symbols RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "checkcatching: ${NM} could not list the symbols of ${LIBRARY}")
endif()
foreach(name IN LISTS NAMES)
    if(NOT _symbols MATCHES "(^|\n)[0-9a-f]* T ${name}(\n|$)")
        message(FATAL_ERROR "checkcatching: ${LIBRARY} defines no function ${name}, which "
                            "-sEXCEPTION_CATCHING_ALLOWED names (forms/web/platform.cmake, forms/catching.h)")
    endif()
endforeach()
