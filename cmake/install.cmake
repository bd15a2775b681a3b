# Install rules: the four programs and the orba command into bin and their
# manual pages into man/man1.
include(GNUInstallDirs)

install(TARGETS velmoran ordalis orbaset kvdview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/orba DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pages as the build filled in their versions.
install(FILES
  ${CMAKE_BINARY_DIR}/man/velmoran.1
  ${CMAKE_BINARY_DIR}/man/ordalis.1
  ${CMAKE_BINARY_DIR}/man/orbaset.1
  ${CMAKE_BINARY_DIR}/man/kvdview.1
  ${CMAKE_BINARY_DIR}/man/orba.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
