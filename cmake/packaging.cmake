# What `cpack` makes from an install of the program: on Windows a zip to unpack anywhere,
# elsewhere a Debian package.
set(CPACK_PACKAGE_NAME steamcalc)
set(CPACK_PACKAGE_VENDOR "steamcalc")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Steam flow calculator for differential-pressure meters")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window calculator, in Simplified Chinese, for steam lines metered with a
differential-pressure flow element. From the pipe bore, the steam temperature,
the gauge and atmospheric pressure and the steam category (superheated or
saturated) it solves either the mass flow from a measured differential pressure
or the differential pressure for a required mass flow, and gives the steam
density, the velocity in the pipe and the heat flow as well. Steam properties
follow the IFC-67 formulation.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64)
  # For the tests: CPack's module leaves its source package's name in CPACK_PACKAGE_FILE_NAME.
  set(STEAMCALC_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
  # The folder in the zip is named like the zip: steamcalc-<version>-win64.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  include(${CMAKE_CURRENT_LIST_DIR}/package-deb.cmake OPTIONAL)
endif()

include(CPack)
