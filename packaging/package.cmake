# The Debian package that tools/package.sh makes with CPack's DEB generator:
# the programs, the orba command and the manual pages from the install rules,
# and in /usr/share/doc/orba the README, the copyright file and the changelog.
# CPack installs all of it into a staging folder; finish.cmake then strips
# and compresses there what dh_strip and dh_compress would, and
# dpkg-shlibdeps works out Depends from the libraries the programs link.
set(ORBA_MAINTAINER "ORBA developers <orba@example.org>"
    CACHE STRING "The package's Maintainer field: a name and a mail address")

# The changelog's newest entry must be the version being packaged.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^orba \\(${ORBA_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${newest}': "
                      "its newest entry must be for version ${ORBA_VERSION}")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/README.md
              ${CMAKE_CURRENT_LIST_DIR}/copyright
              ${CMAKE_CURRENT_LIST_DIR}/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# tools/package.sh builds the programs alone; packing does not build the
# benchmarks as well.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orba)
set(CPACK_PACKAGE_VERSION ${ORBA_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORBA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xz, as dpkg-deb packs by default and so packages built by dh are.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "non-parametric statistics on an 80x25 text screen")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "ORBA is a keyboard-driven statistics package for people who type their\n"
  "numbers in. Its menu shell and statistics module draw an 80 by 25\n"
  "character PC text screen in a terminal and offer chi-square measures of\n"
  "association, the two-by-two and N-by-M chi-square, Kendall's tau and the\n"
  "Mann-Whitney U test, each result kept as a plain-text report.\n"
  "\n"
  "The orba command gives each user a folder of their own with ready\n"
  "settings, where every result is kept.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/finish.cmake)
include(CPack)
