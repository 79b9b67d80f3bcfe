# Run when installing: the menu entry with the installed program's full path
# in Exec (quoted when it holds a blank), so that an entry under any prefix
# starts it.
set(KVT_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${KVT_BINDIR}/kvt-serovanta")
if(KVT_INSTALLED_PROGRAM MATCHES "[ \t]")
  set(KVT_INSTALLED_PROGRAM "\"${KVT_INSTALLED_PROGRAM}\"")
endif()
configure_file("${KVT_DESKTOP_ENTRY_IN}" "${KVT_DESKTOP_ENTRY_MADE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${KVT_DATADIR}/applications" TYPE FILE
     FILES "${KVT_DESKTOP_ENTRY_MADE}")
