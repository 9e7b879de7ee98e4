# The Linux package, steamcalc_<version>_<arch>.deb, for amd64 and arm64 (the linux-<arch>
# presets): the program under /opt/steamcalc with its own Qt 5.15, for every X11 desktop
# from glibc 2.28 on (UOS 20, deepin, Kylin V10, Debian 10 to 12, Ubuntu 20.04 on).
# cmake/linux/make_deb.py makes it from the recipe written here; tests/package checks it.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "steamcalc developers <steamcalc@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(STEAMCALC_DEB ${CMAKE_BINARY_DIR}/steamcalc_${PROJECT_VERSION}_${STEAMCALC_DEB_ARCH}.deb)

# What every X11 desktop of those systems has, at the lowest versions that serve (bullseye's
# dpkg-shlibdeps, widened to buster's and the libraries' own floors), and the two font
# families the layout is measured with. The package links none of Debian's Qt.
set(libgcc_floor 4.2)
if(STEAMCALC_DEB_ARCH STREQUAL arm64)
  set(libgcc_floor 4.5)
endif()
set(STEAMCALC_DEB_DEPENDS
  "libc6 (>= 2.28)"
  "libgcc-s1 (>= ${libgcc_floor}) | libgcc1 (>= 1:${libgcc_floor})"
  "libfontconfig1 (>= 2.12.6)" "libfreetype6 (>= 2.6)" "libpng16-16 (>= 1.6.2)"
  "zlib1g (>= 1:1.1.4)" "libx11-6" "libx11-xcb1" "libxcb1 (>= 1.8)"
  "libxcb-icccm4 (>= 0.4.1)" "libxcb-image0 (>= 0.2.1)" "libxcb-keysyms1 (>= 0.4.0)"
  "libxcb-randr0 (>= 1.3)" "libxcb-render-util0" "libxcb-render0" "libxcb-shape0"
  "libxcb-shm0 (>= 1.10)" "libxcb-sync1" "libxcb-xfixes0" "libxcb-xinerama0" "libxcb-xkb1"
  "libxkbcommon0 (>= 0.5.0)" "libxkbcommon-x11-0 (>= 0.5.0)"
  "fonts-noto-cjk" "fonts-wqy-microhei")
# Loaded at run time, for the accessibility bridge (screen readers).
set(STEAMCALC_DEB_RECOMMENDS libdbus-1-3)

# The Qt files the program loads, from the Qt it was built against.
set(STEAMCALC_DEB_QT_FILES
  lib/libQt5Core.so.5 lib/libQt5Gui.so.5 lib/libQt5Widgets.so.5 lib/libQt5XcbQpa.so.5
  lib/libQt5DBus.so.5 plugins/platforms/libqxcb.so)
# Qt's own Chinese texts (without them the message boxes say "OK"), from Debian's package.
set(STEAMCALC_DEB_CATALOGUE /usr/share/qt5/translations/qtbase_zh_CN.qm)
set(STEAMCALC_DEB_CATALOGUE_COPYRIGHT /usr/share/doc/qttranslations5-l10n/copyright)
# Each with its reason in docs/decisions.md.
set(STEAMCALC_DEB_LINTIAN_OVERRIDES
  "dir-or-file-in-opt [opt/steamcalc/*]")

function(steamcalc_json_list out)
  set(items)
  foreach(item ${ARGN})
    string(REPLACE "\\" "\\\\" item "${item}")
    string(REPLACE "\"" "\\\"" item "${item}")
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()
function(steamcalc_json_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

steamcalc_json_list(depends ${STEAMCALC_DEB_DEPENDS})
steamcalc_json_list(recommends ${STEAMCALC_DEB_RECOMMENDS})
steamcalc_json_list(qt_files ${STEAMCALC_DEB_QT_FILES})
steamcalc_json_list(overrides ${STEAMCALC_DEB_LINTIAN_OVERRIDES})
steamcalc_json_string(summary "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
steamcalc_json_string(description "${CPACK_PACKAGE_DESCRIPTION}")
set(STEAMCALC_DEB_RECIPE ${CMAKE_BINARY_DIR}/deb-recipe.json)
file(WRITE ${STEAMCALC_DEB_RECIPE} "{
  \"deb\": \"${STEAMCALC_DEB}\",
  \"staging\": \"${CMAKE_BINARY_DIR}/deb-root\",
  \"build_dir\": \"${CMAKE_BINARY_DIR}\",
  \"cmake\": \"${CMAKE_COMMAND}\",
  \"strip\": \"${CMAKE_STRIP}\",
  \"version\": \"${PROJECT_VERSION}\",
  \"arch\": \"${STEAMCALC_DEB_ARCH}\",
  \"maintainer\": \"${CPACK_DEBIAN_PACKAGE_MAINTAINER}\",
  \"section\": \"${CPACK_DEBIAN_PACKAGE_SECTION}\",
  \"priority\": \"${CPACK_DEBIAN_PACKAGE_PRIORITY}\",
  \"homepage\": \"\",
  \"summary\": ${summary},
  \"description\": ${description},
  \"depends\": ${depends},
  \"recommends\": ${recommends},
  \"qt_prefix\": \"${STEAMCALC_QT_LINUX}\",
  \"qt_version\": \"${Qt5_VERSION}\",
  \"qt_files\": ${qt_files},
  \"qt_source\": \"${STEAMCALC_QT_LINUX}/qt5-base-source.txt\",
  \"qt_copyright\": \"${STEAMCALC_QT_LINUX}/qt5-base-copyright.txt\",
  \"catalogue\": \"${STEAMCALC_DEB_CATALOGUE}\",
  \"catalogue_copyright\": \"${STEAMCALC_DEB_CATALOGUE_COPYRIGHT}\",
  \"copyright\": \"${PROJECT_SOURCE_DIR}/ui/linux/copyright\",
  \"lintian_overrides\": ${overrides}
}
")
