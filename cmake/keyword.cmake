# The key word that scrambles the text fields of the settings file, stated
# here for every build of the tree (the programs' and the fuzz targets'):
# the module and the settings tool are built with the same value.
set(ORBA_KEYWORD "lantern" CACHE STRING "Settings key word: seven lower-case letters")
if(NOT ORBA_KEYWORD MATCHES "^[a-z][a-z][a-z][a-z][a-z][a-z][a-z]$")
  message(FATAL_ERROR "ORBA_KEYWORD must be seven lower-case letters, not '${ORBA_KEYWORD}'")
endif()
