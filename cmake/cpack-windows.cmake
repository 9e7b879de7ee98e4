# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE), after any -D on its
# command line, so `cpack -D CPACK_PACKAGE_VERSION=0.9` names and versions both packages.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win32)
if(CPACK_GENERATOR STREQUAL "ZIP")
  # The folder in the zip is named like the zip.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
  # The installer's own version information wants four numbers.
  string(REGEX MATCHALL "[0-9]+" numbers "${CPACK_PACKAGE_VERSION}")
  list(APPEND numbers 0 0 0)
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers . CPACK_STEAMCALC_FOUR_PART_VERSION)
endif()
