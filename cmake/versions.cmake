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
