# The web platform, built with Debian's Emscripten (cmake/emscripten.cmake,
# scripts/web): each program one self-contained page at the top of the
# build, tilldesk.html and splitdesk.html, to open from disk or put on any
# web server; nothing installed, no package; the tests drive the pages in
# Chromium (tests/web).
set(TALVO_PLATFORM_TESTS tests/web)
set(TALVO_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# Exceptions are Emscripten's JavaScript-based ones (cmake/emscripten.cmake).
# Only the three functions that catch are built to catch (Form::guarded,
# Form::failureMessage, FormApplication::run): in any other, each call that
# may throw would go through JavaScript, some 5 ms at start and 30 KB of
# page. An exception still unwinds through the others to its catch, without
# their destructors: after a failure the window takes no input and the
# program is over. Every object and the link take the same list.
set(_catching
    _ZN4Form7guardedERKNSt3__28functionIFvvEEE
    _ZN4Form14failureMessageEv
    _ZN15FormApplication3runEiPPcRK11ProgramInfoRKNSt3__28functionIFNS5_10unique_ptrI4FormNS5_14default_deleteIS8_EEEEvEEE)
list(JOIN _catching "," _catching)
add_compile_options(-sEXCEPTION_CATCHING_ALLOWED=${_catching})
add_link_options(-sEXCEPTION_CATCHING_ALLOWED=${_catching})

# The program's page, <name>.html at the top of the build (or in the
# folder given): the template with the program's script and its
# WebAssembly inside.
#   talvo_web_page(<target> [FOLDER])
function(talvo_web_page name)
    set(_folder ${CMAKE_BINARY_DIR})
    if(ARGC GREATER 1)
        set(_folder ${ARGV1})
    endif()
    set_target_properties(${name} PROPERTIES SUFFIX ".js")
    # Emscripten writes the WebAssembly beside the script, named after it.
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND /usr/bin/python3 ${TALVO_WEB_DIR}/makepage.py ${TALVO_WEB_DIR}/page.html.in $<TARGET_FILE:${name}>
                $<TARGET_FILE_DIR:${name}>/${name}.wasm ${_folder}/${name}.html
        VERBATIM)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${TALVO_WEB_DIR}/page.html.in ${TALVO_WEB_DIR}/makepage.py)
endfunction()

function(talvo_platform_program name app_id)
    talvo_web_page(${name})
endfunction()

# A page is the whole of the web edition: there is nothing else to install.
macro(talvo_platform_package)
endmacro()
