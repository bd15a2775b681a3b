# Run by CPack between staging and packing, it does what dh_strip and
# dh_compress do for a package built by dh: strips the programs of their
# symbols and of the .comment and .note sections, and compresses the manual
# pages, the changelog and the other documents over 4 kB with gzip -9n; the
# copyright file stays as it is (Debian policy 10.1, 12.3).
cmake_policy(VERSION 3.25)
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

file(GLOB programs LIST_DIRECTORIES false "${root}/bin/*")
foreach(program IN LISTS programs)
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip could not strip ${program}")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/share/man/*")
file(GLOB docs LIST_DIRECTORIES false "${root}/share/doc/orba/*")
set(files)
foreach(file IN LISTS pages docs)
  get_filename_component(name "${file}" NAME)
  file(SIZE "${file}" size)
  if(name MATCHES "\\.gz$" OR name STREQUAL "copyright")
    continue()
  elseif(file IN_LIST pages OR name MATCHES "^changelog" OR size GREATER 4096)
    list(APPEND files "${file}")
  endif()
endforeach()
if(files)
  execute_process(COMMAND gzip -9nf ${files} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${files}")
  endif()
endif()
