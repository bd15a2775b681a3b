# Install rules: the programs into bin and the module programs that are no
# commands into the package's folder of them, the manual pages into
# man/man1, and the desktop entry and the user's guide.
include(GNUInstallDirs)

install(TARGETS ${ORBA_COMMANDS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The other module programs into the folder the shell looks in after its own
# (ORBA_LIBEXECDIR): named below the prefix when it lies there, so that an
# installation with another prefix or a staging folder (DESTDIR) holds them
# beside its bin.
if(ORBA_MODULE_PROGRAMS)
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${ORBA_LIBEXECDIR}" NORMALIZE below_prefix)
  set(module_destination ${ORBA_LIBEXECDIR})
  if(below_prefix)
    file(RELATIVE_PATH module_destination ${CMAKE_INSTALL_PREFIX} ${ORBA_LIBEXECDIR})
  endif()
  install(TARGETS ${ORBA_MODULE_PROGRAMS} RUNTIME DESTINATION ${module_destination})
  # Their pages, in section 7 (they are not commands).
  foreach(page IN LISTS ORBA_MODULE_PROGRAMS)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.7 DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)
  endforeach()
endif()

# The commands' pages as the build filled in their versions.
foreach(page IN LISTS ORBA_COMMANDS)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The desktop entry, which opens orba in the user's terminal from the
# desktop's menus, with its icon, and the user's guide (not the developers'
# README).
install(FILES ${CMAKE_SOURCE_DIR}/data/orba.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/orba.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/guide.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md)

