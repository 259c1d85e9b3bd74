# Run by CPack after staging, before packing: every staged file and folder gets one fixed
# modification time, so that archives do not carry the time of the build.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch -h -d "@${CPACK_ZELVOR_FILE_TIME}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${staged}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not set the staged files' times")
endif()
