# What a Windows user gets: the program and its README, as an installer made by NSIS
# (zelvor-<version>-setup.exe for the 32-bit product, zelvor-<version>-x64-setup.exe for
# the 64-bit build) and as a portable zip (zelvor-<version>-win32.zip, -win64.zip). Both
# carry the project's version, which is also the one in the program's version resource.
# `cmake --build <dir> --target package` makes them in the build folder.
install(TARGETS zelvor RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

set(CPACK_PACKAGE_NAME zelvor)
set(CPACK_PACKAGE_VENDOR Zelvor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zelvor offline traffic client")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH ${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zelvor)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zelvor)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SOURCE_GENERATOR "")

# The installer script is ours (cmake/installer/NSIS.template.in); CPack stages the files,
# fills the script in and runs makensis.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/installer)
set(CPACK_NSIS_PACKAGE_NAME Zelvor)
set(CPACK_NSIS_DISPLAY_NAME Zelvor)
set(CPACK_ZELVOR_PROGRAM zelvor.exe)
set(CPACK_ZELVOR_ICON ${PROJECT_SOURCE_DIR}/resources/app.ico)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_ZELVOR_NSIS_TARGET amd64-unicode)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(zelvor_setup_suffix x64-setup)
  set(zelvor_zip_suffix win64)
else()
  set(CPACK_ZELVOR_NSIS_TARGET x86-unicode)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
  set(zelvor_setup_suffix setup)
  set(zelvor_zip_suffix win32)
endif()
set(CPACK_ZELVOR_SETUP_NAME zelvor-${PROJECT_VERSION}-${zelvor_setup_suffix})
set(CPACK_ZELVOR_ZIP_NAME zelvor-${PROJECT_VERSION}-${zelvor_zip_suffix})
# Each generator names its own file.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/installer/cpack-options.cmake)
# Staged files get one fixed time (2000-01-01, in seconds since 1970), so the zip is the same
# from every build of a commit.
set(CPACK_ZELVOR_FILE_TIME 946684800)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/installer/fix-file-times.cmake)

include(CPack)
