# Read by CPack for each generator: the file names of the installer and of the zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_ZELVOR_SETUP_NAME})
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_ZELVOR_ZIP_NAME})
endif()
# The archive writer takes the times it stores beyond the modification time (the file's
# status change time) from here rather than from the staged files.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ZELVOR_FILE_TIME})
