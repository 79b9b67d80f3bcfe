# The layering the folders promise, checked over the sources:
# - only src/app/ includes a header of src/app/ (windows reach the main
#   window through the shell hooks and the links they are given);
# - printing serves the crossword and never reaches back into it (the
#   crossword hands the slip window its receipt page);
# - no two headers share a file name, so that a name finds one file;
# - files are opened to write only in src/core/safe_file.cpp (the replacing
#   write and the opener of the program folder's files, which never follow a
#   link out of the folder nor wait on a pipe): no stream, fopen, open flag,
#   Qt write mode or file copy of its own anywhere else.
# - files are deleted and renamed only there too (RemoveProgramFile and the
#   replacing write, which never reach through a folder linked out of the
#   program folder): no remove, rename or unlink of its own anywhere else.
# Run: cmake -DSRC=<repository>/src -P check_layers.cmake
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(problems "")
set(seen_headers "")
foreach(rel IN LISTS sources)
  if(NOT rel MATCHES "^app/")
    file(STRINGS ${SRC}/${rel} app_includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"app/")
    foreach(line IN LISTS app_includes)
      string(APPEND problems "${rel} reaches into app/: ${line}\n")
    endforeach()
  endif()
  if(rel MATCHES "^printing/")
    file(STRINGS ${SRC}/${rel} crossword_includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"crossword/")
    foreach(line IN LISTS crossword_includes)
      string(APPEND problems "${rel} reaches into crossword/: ${line}\n")
    endforeach()
  endif()
  if(NOT rel STREQUAL "core/safe_file.cpp")
    file(STRINGS ${SRC}/${rel} writer_lines REGEX
         "ofstream|std::fstream|fopen[^;]*\"[^\"]*[wa+]|O_CREAT|O_WRONLY|O_RDWR|O_TRUNC|O_APPEND|(QIODevice|QFile)::(WriteOnly|ReadWrite|Append|Truncate)|copy_file|filesystem::copy|fs::copy|QFile::copy|QSaveFile")
    foreach(line IN LISTS writer_lines)
      if(NOT line MATCHES "^[ \t]*//")
        string(STRIP "${line}" shown)
        string(APPEND problems "${rel} opens a file to write by itself (use WriteFileReplacing or OpenProgramFileToWrite): ${shown}\n")
      endif()
    endforeach()
    file(STRINGS ${SRC}/${rel} remover_lines REGEX
         "(std::filesystem|fs)::(remove|remove_all|rename)[ \t]*\\(|[^a-zA-Z_.>](unlink|unlinkat|rmdir|renameat)[ \t]*\\(|::(remove|rename)[ \t]*\\(|QFile::(remove|rename)|removeRecursively|QDir[^;]*\\.(remove|rename|rmdir)[ \t]*\\(")
    foreach(line IN LISTS remover_lines)
      if(NOT line MATCHES "^[ \t]*//")
        string(STRIP "${line}" shown)
        string(APPEND problems "${rel} deletes or renames a file by itself (use RemoveProgramFile): ${shown}\n")
      endif()
    endforeach()
  endif()
  if(rel MATCHES "\\.h$")
    get_filename_component(name ${rel} NAME)
    list(FIND seen_headers ${name} at)
    if(at GREATER -1)
      list(GET seen_paths ${at} first)
      string(APPEND problems "two headers named ${name}: ${first} and ${rel}\n")
    else()
      list(APPEND seen_headers ${name})
      list(APPEND seen_paths ${rel})
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
