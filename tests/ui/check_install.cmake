# Installs the build into a fresh folder and checks that the desktop gets the program, its
# menu entry and its icons where it looks for them.
#   cmake -DBUILD_DIR=<build dir> -DPREFIX=<empty folder> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/steamcalc share/applications/steamcalc.desktop
             share/icons/hicolor/16x16/apps/steamcalc.png
             share/icons/hicolor/32x32/apps/steamcalc.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/steamcalc.desktop" entry ENCODING UTF-8)
foreach(line "Type=Application" "Exec=steamcalc" "Icon=steamcalc" "Name=STEAM计算")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "steamcalc.desktop lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
