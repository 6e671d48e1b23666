# The web platform, built with Debian's Emscripten (cmake/emscripten.cmake,
# scripts/web): each program one self-contained page at the top of the
# build, tilldesk.html and splitdesk.html, to open from disk or put on any
# web server; and site/, the same programs as a site to install from, that
# works offline; nothing installed, no package; the tests drive the pages
# in Chromium (tests/web).
set(TALVO_PLATFORM_TESTS tests/web)
set(TALVO_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
# The note pictures as the pages carry them, WebP (forms/web/CMakeLists.txt);
# and Debian's Node.js, which runs each program at build time to put its
# form in its page (prerender.js).
set(TALVO_WEB_PICTURES ${CMAKE_BINARY_DIR}/webpictures)
file(MAKE_DIRECTORY ${TALVO_WEB_PICTURES})
find_program(TALVO_NODE node PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Exceptions are Emscripten's JavaScript-based ones (cmake/emscripten.cmake).
# Only the functions that catch are built to catch, those of plain C
# linkage that hold every catch block of forms/ (catching.h): in any other,
# each call that may throw would go through JavaScript, some 5 ms at start
# and 30 KB of page. An exception still unwinds through the others to its
# catch, without their destructors: after a failure the window takes no
# input and the program is over. Every object and the link take the same
# list, the linker's names; one that names no function would leave a
# failure unseen and uncaught, so the build stops where the forms library
# defines none of that name (checkcatching.cmake).
set(TALVO_CATCHING talvo_run_catching talvo_exception_what)
list(JOIN TALVO_CATCHING "," _catching)
add_compile_options(-sEXCEPTION_CATCHING_ALLOWED=${_catching})
add_link_options(-sEXCEPTION_CATCHING_ALLOWED=${_catching})

# The command that makes the page PAGE of the program <target> with
# makepage.py, the further options given, in OUT_COMMAND; and what the
# page is made of, for the build to make it again when one changes, in
# OUT_INPUTS.
function(talvo_web_page_command name page out_command out_inputs)
    get_property(_pictures GLOBAL PROPERTY TALVO_WEB_PICTURE_FILES)
    set(${out_command}
        /usr/bin/python3 ${TALVO_WEB_DIR}/makepage.py ${TALVO_WEB_DIR}/page.html.in $<TARGET_FILE:${name}>
        $<TARGET_FILE_DIR:${name}>/${name}.wasm ${page} --icon ${TALVO_WEB_ICON} --pictures ${TALVO_WEB_PICTURES}
        --prerender ${TALVO_WEB_DIR}/prerender.js --node ${TALVO_NODE} ${ARGN}
        PARENT_SCOPE)
    set(${out_inputs} ${TALVO_WEB_DIR}/page.html.in ${TALVO_WEB_DIR}/makepage.py ${TALVO_WEB_DIR}/prerender.js
        ${TALVO_WEB_ICON} ${_pictures} PARENT_SCOPE)
endfunction()

# The program's page, <name>.html at the top of the build (or in the
# folder given): the template with the program's form as it makes it, the
# pictures in it, then the program's script and its WebAssembly, the icon
# and a description in French (a test page's, where none is given).
#   talvo_web_page(<target> [FOLDER [DESCRIPTION]])
function(talvo_web_page name)
    set(_folder ${CMAKE_BINARY_DIR})
    if(ARGC GREATER 1)
        set(_folder ${ARGV1})
    endif()
    set(_description)
    if(ARGC GREATER 2)
        set(_description --description "${ARGV2}")
    endif()
    set_target_properties(${name} PROPERTIES SUFFIX ".js")
    # Emscripten writes the WebAssembly beside the script, named after it.
    talvo_web_page_command(${name} ${_folder}/${name}.html _command _inputs ${_description})
    add_custom_command(TARGET ${name} POST_BUILD COMMAND ${_command} VERBATIM)
    add_dependencies(${name} talvo_web_pictures)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${_inputs})
endfunction()

# The installable site, site/ in the build: each program's page again, with
# its web app manifest and the service worker that keeps the site for use
# offline (makepage.py --site, makesite.py), and the icons, drawn from the
# SVG icon with rsvg-convert (librsvg2-bin). The target runs at every build
# and rewrites only what changed.
set(TALVO_WEB_ICON ${PROJECT_SOURCE_DIR}/pictures/icon32.png)
set(TALVO_WEB_SITE ${CMAKE_BINARY_DIR}/site)
find_program(TALVO_RSVG_CONVERT rsvg-convert REQUIRED)
file(MAKE_DIRECTORY ${TALVO_WEB_SITE})
add_custom_target(talvo_web_site ALL
    COMMAND /usr/bin/python3 ${TALVO_WEB_DIR}/makesite.py ${TALVO_WEB_SITE}
            ${PROJECT_SOURCE_DIR}/packaging/banque-talvo.svg ${TALVO_RSVG_CONVERT} ${PROJECT_SOURCE_DIR}/packaging
            ${TALVO_WEB_DIR}/serviceworker.js.in $<TARGET_PROPERTY:talvo_web_site,TALVO_WEB_PROGRAMS>
    COMMAND_EXPAND_LISTS VERBATIM)

function(talvo_platform_program name app_id)
    set(_desktop ${PROJECT_SOURCE_DIR}/packaging/${app_id}.desktop)
    file(STRINGS ${_desktop} _comment REGEX "^Comment=" LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX REPLACE "^Comment=" "" _comment "${_comment}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_desktop})
    talvo_web_page(${name} ${CMAKE_BINARY_DIR} "${_comment}")
    set(_page ${TALVO_WEB_SITE}/${name}.html)
    talvo_web_page_command(${name} ${_page} _command _inputs --description "${_comment}" --site ${name}.webmanifest)
    add_custom_command(OUTPUT ${_page} COMMAND ${_command} DEPENDS ${name} talvo_web_pictures ${_inputs} VERBATIM)
    add_custom_target(${name}_site_page DEPENDS ${_page})
    add_dependencies(talvo_web_site ${name}_site_page)
    set_property(TARGET talvo_web_site APPEND PROPERTY TALVO_WEB_PROGRAMS ${name}=${app_id})
endfunction()

# A page is the whole of the web edition: there is nothing else to install.
macro(talvo_platform_package)
endmacro()
