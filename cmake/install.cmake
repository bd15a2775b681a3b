# Install rules: the programs and the orba command into bin and their
# manual pages into man/man1. The programs are defined in their own
# directories, so each is installed only when it is part of this build.
include(GNUInstallDirs)

foreach(program velmoran ordalis orbaset kvdview orbareport)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(PROGRAMS ${CMAKE_BINARY_DIR}/orba DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pages as the build filled in their versions.
install(FILES
  ${CMAKE_BINARY_DIR}/man/velmoran.1
  ${CMAKE_BINARY_DIR}/man/ordalis.1
  ${CMAKE_BINARY_DIR}/man/orbaset.1
  ${CMAKE_BINARY_DIR}/man/kvdview.1
  ${CMAKE_BINARY_DIR}/man/orbareport.1
  ${CMAKE_BINARY_DIR}/man/orba.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
