# The zip and the installer are told apart by their names.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "QLX-${CPACK_PACKAGE_VERSION}-setup")
endif()
