# The Debian package: cmake --build build --target package makes
# build/tavrix_<version>_<arch>.deb from what cmake --install puts under /usr.
#
# Its dependencies are computed from the programs' and the module's linked
# libraries (dpkg-shlibdeps, from dpkg-dev). What the programs load at run
# time without linking it is added by hand: Qt's catalogues for its own
# dialogs, and fonts that have the Korean letters.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE TAVRIX_DEB_ARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE LArchResult ERROR_QUIET)
if(NOT LArchResult EQUAL 0 OR TAVRIX_DEB_ARCH STREQUAL "")
  set(TAVRIX_DEB_ARCH amd64)
endif()
set(TAVRIX_DEB_FILE "tavrix_${PROJECT_VERSION}_${TAVRIX_DEB_ARCH}.deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrix)
set(CPACK_PACKAGE_VENDOR "${TAVRIX_ORGANISATION}")
set(CPACK_PACKAGE_CONTACT "${TAVRIX_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report tool for interferon-gamma release assays")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Tavrin calculates an interferon-gamma release assay, a blood test for
tuberculosis, run as an ELISA on a 96-well plate. It checks the run's
quality-control criteria, fits the standard curve, converts every tube to
IU/mL and reports each subject POSITIVE, NEGATIVE or INDETERMINATE, in group
and subject reports, as PDF and as text. It speaks English, Korean and German.

The package holds the window program (tavrix), the command that does the same
without a window (tavrix-cli), and sample plates and tests.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tavrix)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Symbols stay in the build tree; the package holds stripped programs.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "${TAVRIX_DEB_FILE}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${TAVRIX_DEB_ARCH}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVRIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVRIX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt SQL's drivers are plugins, loaded when the run history opens, so the
# linked libraries do not name them: the local history needs SQLite's, a
# lab's shared history PostgreSQL's.
# Signing's PAM service takes the system's own rules (common-auth).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libpam-runtime")
# The PAM service is the administrator's to change.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/conffiles")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
