# One place for what a program of this project is on every platform: its
# version in the forms the records take, its sources and libraries, and the
# names it reports. What the platform adds (a version record, resources, how
# it installs) is its talvo_platform_program (forms/<platform>/platform.cmake).

# "1.00": the major version, a point and the minor one on two digits.
set(_minor "0${PROJECT_VERSION_MINOR}")
string(LENGTH "${_minor}" _length)
math(EXPR _start "${_length} - 2")
string(SUBSTRING "${_minor}" ${_start} 2 _minor)
set(TALVO_DISPLAY_VERSION "${PROJECT_VERSION_MAJOR}.${_minor}")
string(REPLACE "." "," TALVO_RC_VERSION "${PROJECT_VERSION}")

# The Debian package both programs ship in (debian/control).
set(TALVO_PACKAGE_NAME banque-talvo)
set(TALVO_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(TALVO_ICO "${PROJECT_SOURCE_DIR}/pictures/icon.ico")

# talvo_add_program(<name> APP_ID <reverse-DNS id> SOURCES <files...> LIBRARIES <targets...>)
function(talvo_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "APP_ID" "SOURCES;LIBRARIES")

    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    target_compile_definitions(${name} PRIVATE
        TALVO_PROGRAM="${name}"
        TALVO_VERSION="${TALVO_DISPLAY_VERSION}"
        TALVO_APP_ID="${arg_APP_ID}"
    )

    talvo_platform_program(${name} ${arg_APP_ID})
endfunction()

# An edition: its rule as a library with no toolkit, and the program, made
# of the edition's window on the forms layer and its main(). The same
# sources build for every platform. Tests build the same window sources
# into themselves (the program's TALVO_WINDOW_SOURCES), to drive the real
# window.
# talvo_add_edition(<program> APP_ID <id> RULE <target> RULE_SOURCES <files...>
#                   WINDOW_SOURCES <files...>)
function(talvo_add_edition program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "APP_ID;RULE" "RULE_SOURCES;WINDOW_SOURCES")

    add_library(${arg_RULE} STATIC ${arg_RULE_SOURCES})
    target_include_directories(${arg_RULE} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${arg_RULE} PUBLIC talvo_notes)

    talvo_add_program(${program} APP_ID ${arg_APP_ID} SOURCES main.cpp ${arg_WINDOW_SOURCES}
                      LIBRARIES talvo_forms ${arg_RULE})
    list(TRANSFORM arg_WINDOW_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_target_properties(${program} PROPERTIES TALVO_WINDOW_SOURCES "${arg_WINDOW_SOURCES}")
endfunction()
