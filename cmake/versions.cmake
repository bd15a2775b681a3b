# The version of each program, stated here and nowhere else: the build hands
# them to the sources, the status-band titles and the manual pages.
# ORBA_VERSION is the version of the statistics module and its tools
# (ordalis, orbaset, kvdview, orba); VELMORAN_VERSION that of the menu shell.
set(ORBA_VERSION 4.5)
set(VELMORAN_VERSION 1.0)

# The lines that every program's --version prints after its name and
# version: the copyright and the licence (LICENSE at the top of the tree).
set(ORBA_COPYRIGHT "Copyright (c) 2026-2027 The ORBA developers")
set(ORBA_LICENCE_LINES
  "${ORBA_COPYRIGHT}"
  "License: MIT (Expat) <https://opensource.org/license/mit>"
  "This is free software: you are free to change and redistribute it."
  "There is NO WARRANTY, to the extent permitted by law.")

# The date of debian/changelog's newest entry, as YYYY-MM-DD: the date in
# every manual page's .TH line, so that the pages of a release carry the
# date of its entry. The trailer line of that entry reads
# " -- NAME <ADDRESS>  Day, DD Mon YYYY HH:MM:SS +ZZZZ".
set(ORBA_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORBA_CHANGELOG})
file(STRINGS ${ORBA_CHANGELOG} trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in the newest entry's trailer line '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
  message(FATAL_ERROR "debian/changelog: no month '${CMAKE_MATCH_2}' in '${trailer}'")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(month LESS 10)
  set(month 0${month})
endif()
set(ORBA_MANUAL_DATE ${year}-${month}-${day})
unset(trailer)
unset(months)
unset(day)
unset(month)
unset(year)
