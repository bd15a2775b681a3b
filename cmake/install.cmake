# Install rules: the four programs into bin and their manual pages into
# man/man1. The programs are defined in their own directories, so each is
# installed only when it is part of this build.
include(GNUInstallDirs)

foreach(program velmoran ordalis orbaset kvdview)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES
  ${CMAKE_SOURCE_DIR}/man/velmoran.1
  ${CMAKE_SOURCE_DIR}/man/ordalis.1
  ${CMAKE_SOURCE_DIR}/man/orbaset.1
  ${CMAKE_SOURCE_DIR}/man/kvdview.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The test program runs the programs and the install step, so building it
# builds them first.
if(TARGET orba_tests)
  foreach(program velmoran ordalis orbaset kvdview)
    if(TARGET ${program})
      add_dependencies(orba_tests ${program})
    endif()
  endforeach()
endif()

# The browser test of the viewer's HTML page decodes the browser's PNG
# screenshot with zlib; without it that test skips itself.
if(TARGET orba_tests)
  find_package(ZLIB QUIET)
  if(ZLIB_FOUND)
    target_link_libraries(orba_tests PRIVATE ZLIB::ZLIB)
    target_compile_definitions(orba_tests PRIVATE ORBA_HAVE_ZLIB=1)
  endif()
endif()

# The install test runs the same cmake that configured the build.
if(TARGET orba_tests)
  target_compile_definitions(orba_tests PRIVATE ORBA_CMAKE_COMMAND="${CMAKE_COMMAND}")
endif()
