# The Win32 edition's start-up benchmark under Wine: a bare Win32 window
# with the same controls, and the program that starts and times them.
configure_file(winbaseline.rc.in ${CMAKE_CURRENT_BINARY_DIR}/winbaseline.rc @ONLY)
add_executable(winbaseline WIN32 winbaseline.cpp ${CMAKE_CURRENT_BINARY_DIR}/winbaseline.rc)
target_link_options(winbaseline PRIVATE -municode -s)
# The controls' places, the tests' own table.
target_link_libraries(winbaseline PRIVATE talvo_layoutpixels)
add_executable(winstartbench winstartbench.cpp)
# It finds the window as the end-to-end test does.
target_include_directories(winstartbench PRIVATE ${PROJECT_SOURCE_DIR}/tests/windows)
target_link_options(winstartbench PRIVATE -municode)
