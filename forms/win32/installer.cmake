# The Windows installer of both programs: build-windows/banque-talvo-<version>.msi,
# made with wixl (msitools) on the build host, so that no Wine is needed.
find_program(WIXL_EXECUTABLE wixl REQUIRED)
find_program(MSIBUILD_EXECUTABLE msibuild REQUIRED)
set(TALVO_MSI ${CMAKE_BINARY_DIR}/banque-talvo-${TALVO_DISPLAY_VERSION}.msi)
configure_file(${TALVO_ICO} ${CMAKE_BINARY_DIR}/banque-talvo.ico COPYONLY)
configure_file(${TALVO_PACKAGING_DIR}/banque-talvo.wxs.in ${CMAKE_BINARY_DIR}/banque-talvo.wxs @ONLY)
# wixl takes Source= paths relative to where it runs: the build folder.
add_custom_command(
    OUTPUT ${TALVO_MSI}
    COMMAND ${WIXL_EXECUTABLE} --arch x64 -o ${TALVO_MSI} banque-talvo.wxs
    COMMAND ${TALVO_PACKAGING_DIR}/finish-msi ${TALVO_MSI} ${PROJECT_VERSION}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS tilldesk splitdesk ${CMAKE_BINARY_DIR}/banque-talvo.wxs ${TALVO_ICO} ${TALVO_PACKAGING_DIR}/finish-msi
    VERBATIM)
add_custom_target(talvo_msi ALL DEPENDS ${TALVO_MSI})
