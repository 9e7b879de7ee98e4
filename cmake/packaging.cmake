# What `cpack` makes from an install of the program on Windows: a zip to unpack anywhere and
# an installer. On Linux the linux-<arch> presets make a Debian package.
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
  # The zip to unpack anywhere and the installer, steamcalc-<version>-win32.zip and
  # steamcalc-<version>-win32-setup.exe: cpack-windows.cmake names each.
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-windows.cmake)
  # For the tests.
  set(STEAMCALC_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/steamcalc-${PROJECT_VERSION}-win32.zip)
  set(STEAMCALC_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/steamcalc-${PROJECT_VERSION}-win32-setup.exe)
  # The installer is the project's own script (ui/windows/NSIS.template.in), which CPack
  # finds here in place of its stock one.
  set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/ui/windows)
  set(CPACK_STEAMCALC_ICON ${PROJECT_SOURCE_DIR}/ui/resources/steamcalc.ico)
  # The maker the window's caption names.
  set(CPACK_STEAMCALC_PUBLISHER "澄岚")
  # The installer refuses folders too long for its longest file, which this script measures.
  set(CPACK_STEAMCALC_CMAKE ${CMAKE_COMMAND})
  set(CPACK_STEAMCALC_LONGEST_PATH_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/nsis-longest-path.cmake)
  include(CPack)
elseif(STEAMCALC_DEB_ARCH)
  # The Debian package of the linux-<arch> presets, made from this same description.
  include(${CMAKE_CURRENT_LIST_DIR}/package-deb.cmake)
endif()
