# The Debian package, steamcalc_<version>_<arch>.deb, made by `cpack -G DEB` in the build folder
# from the install rules (prefix /usr).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "steamcalc developers <steamcalc@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The libraries the program links come from dpkg-shlibdeps; libqt6gui6 brings the xcb platform
# plugin along. Not linked but needed by the window: Qt's own Chinese texts (without them the
# message boxes say "OK") and the two font families the layout is measured with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-noto-cjk, fonts-wqy-microhei")
