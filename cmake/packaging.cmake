# The Debian package: `cpack -G DEB` in a release build folder makes
# waehlprobe_<version>_<arch>.deb with the program, its menu entry and icon.
# The shared libraries it links (Qt 6 Widgets and PrintSupport, ALSA, the C++
# runtime) become versioned dependencies through dpkg-shlibdeps (libqt6widgets6,
# libqt6printsupport6, libqt6gui6, libqt6core6, libasound2, libstdc++6, ...); what it
# needs at run time without linking it is named here: the fonts its texts and
# pictures are laid out for, and Qt's German translations for the toolkit's
# own dialogs. libsndfile1, which reads recordings, is named too, so the
# package needs it even where a linker leaves out a library nothing calls yet.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME waehlprobe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prüfen und Einstellen mechanischer Nummernschalter")
set(CPACK_PACKAGE_DESCRIPTION
  "Wählprobe prüft die Kontakte nsi, nsa und nsr eines Nummernschalters über die\n"
  "Modem-Statusleitungen einer seriellen Schnittstelle (auch USB-Adapter) und\n"
  "zeigt Impulsfrequenz, Impulsverhältnis und einen Prüfstreifen je Ziffer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Wählprobe <waehlprobe@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n, libsndfile1")
set(CPACK_STRIP_FILES ON)
include(CPack)
