# SPDX-License-Identifier: GPL-3.0-or-later
if(NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
