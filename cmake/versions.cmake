# The version of each program, stated here and nowhere else: the build hands
# them to the sources, the status-band titles and the manual pages.
# ORBA_VERSION is the version of the statistics module and its tools
# (ordalis, orbaset, kvdview); VELMORAN_VERSION that of the menu shell.
set(ORBA_VERSION 4.5)
set(VELMORAN_VERSION 1.0)
