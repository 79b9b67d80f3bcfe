# Run when installing, after the shipped defaults: their list, each folder
# ("help/") and file ("help/index.html") under data/ one a line, so that a
# start can tell what a copy of them lacks (MissingDefaults). Hidden files
# (the ".keep" that holds an empty folder in the sources) are no files of
# the program.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${KVT_DATA}" "${KVT_DATA}/*")
list(SORT entries)
set(text "")
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(name MATCHES "^\\.")
    continue()
  endif()
  if(IS_DIRECTORY "${KVT_DATA}/${entry}")
    string(APPEND text "${entry}/\n")
  else()
    string(APPEND text "${entry}\n")
  endif()
endforeach()
file(WRITE "${KVT_LIST_MADE}" "${text}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${KVT_DATADIR}/kvt-serovanta" TYPE FILE
     FILES "${KVT_LIST_MADE}")
