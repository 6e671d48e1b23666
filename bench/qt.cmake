# The Qt platform's benchmarks: a bare Qt Widgets window with the same
# widgets, the start-up benchmark on X11 and Wayland, and the rules' speed.
qt_add_executable(baseline baseline.cpp)
target_link_libraries(baseline PRIVATE Qt6::Widgets)
# The widgets' places, the tests' own table.
target_link_libraries(baseline PRIVATE talvo_layoutpixels)

qt_add_executable(bench_rules bench_rules.cpp)
target_link_libraries(bench_rules PRIVATE Qt6::Test talvo_till talvo_breakdown)
set_target_properties(bench_rules PROPERTIES AUTOMOC ON)

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(XCB_DAMAGE QUIET IMPORTED_TARGET xcb xcb-damage)
endif()
if(XCB_DAMAGE_FOUND)
    add_executable(startbench startbench.cpp)
    target_link_libraries(startbench PRIVATE PkgConfig::XCB_DAMAGE)
else()
    message(STATUS "xcb-damage not found: the start-up benchmark is not built (scripts/bench installs it)")
endif()
