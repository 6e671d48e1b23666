# Makes a program's page: the template with the program's script, which
# carries its WebAssembly, inside. One file, nothing fetched.
#   cmake -DTEMPLATE=page.html.in -DSCRIPT=tilldesk.js -DOUTPUT=tilldesk.html -P makepage.cmake
file(READ "${TEMPLATE}" _page)
file(READ "${SCRIPT}" _script)
string(FIND "${_script}" "</script" _closes)
if(NOT _closes EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds \"</script\", which would end the page's script early")
endif()
string(REPLACE "/* the program */" "${_script}" _page "${_page}")
file(WRITE "${OUTPUT}" "${_page}")
