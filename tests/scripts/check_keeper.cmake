# The current system's marks and saves have one writer, the keeper
# (src/system/current_system.cpp):
# - the changed mark (SystemModified) and the conditions-changed mark
#   (ConditionsModified) are assigned nowhere else; a window or engine says
#   what changed through MarkSystemChanged, MarkSystemUnchanged,
#   MarkColumnsOutOfDate or ClearColumnsOutOfDate;
# - the system file is written (WriteSystemFile) only by the keeper's save,
#   SaveCurrentSystem, which asks before 0 columns go over saved ones, and
#   by its own file (src/system/system_file.*).
# Run: cmake -DSRC=<repository>/src -P check_keeper.cmake
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(problems "")
foreach(rel IN LISTS sources)
  if(rel STREQUAL "system/current_system.cpp")
    continue()
  endif()
  file(STRINGS ${SRC}/${rel} mark_lines REGEX "(SystemModified|ConditionsModified)[ \t]*([-+*/|&^]?=[^=]|\\+\\+|--)|(\\+\\+|--)[ \t]*[A-Za-z_.>-]*(SystemModified|ConditionsModified)|swap\\([^)]*(SystemModified|ConditionsModified)")
  foreach(line IN LISTS mark_lines)
    string(STRIP "${line}" shown)
    if(NOT shown MATCHES "^//" AND NOT shown MATCHES "^(Long|Byte|Integer)[ \t]+(SystemModified|ConditionsModified)[ \t]*=")
      string(APPEND problems "${rel} writes a mark of the current system by itself (use the keeper's Mark functions): ${shown}\n")
    endif()
  endforeach()
  if(NOT rel MATCHES "^system/(current_system|system_file)\\.(h|cpp)$")
    file(STRINGS ${SRC}/${rel} save_lines REGEX "WriteSystemFile[ \t]*\\(")
    foreach(line IN LISTS save_lines)
      string(STRIP "${line}" shown)
      if(NOT shown MATCHES "^//")
        string(APPEND problems "${rel} writes the system file by itself (use SaveCurrentSystem): ${shown}\n")
      endif()
    endforeach()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
