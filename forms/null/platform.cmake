# The null platform: no toolkit, no screen. Its window keeps what it is told
# (forms/null/formwindow.h), for the toolkit-free tests in tests/null; its
# programs answer --help and --version, run Load and end. Nothing is
# installed or packaged. Chosen with -DTALVO_PLATFORM=null.
set(TALVO_PLATFORM_TESTS tests/null)

function(talvo_platform_program name app_id)
endfunction()

macro(talvo_platform_package)
endmacro()
