# Every test, benchmark and fuzz harness keeps its files in a folder whose
# name the system makes unique (TempHome in tests/support/temp_home.h, or
# mkdtemp): two runs side by side (the shards of one binary, a developer's
# run beside CI) then never share a folder. Refused in tests/, bench/ and
# fuzz/:
# - the test seed (GoogleTest's random seed accessor): twins run with one seed, and without
#   --gtest_shuffle it is the millisecond the process started, which the
#   shards of one binary often share;
# - the temporary folder (temp_directory_path) on a line without a mkdtemp
#   pattern ("XXXXXX"): a fixed, pid-made or seed-made name there;
# - Qt's and C's own ways to it (QDir::temp, QDir::tempPath, TempLocation, tmpnam,
#   tempnam, mktemp(), P_tmpdir, $TMPDIR) and "/tmp" written out.
# Run: cmake -DROOT=<repository> -P check_temp_names.cmake
set(problems "")
foreach(folder tests bench fuzz)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.sh)
  foreach(rel IN LISTS sources)
    if(rel MATCHES "\\.sh$")
      file(STRINGS ${ROOT}/${rel} lines REGEX "/tmp/")
    else()
      file(STRINGS ${ROOT}/${rel} lines
           REGEX "random_seed\\(\\)|temp_directory_path|QDir::temp(Path)?\\(|TempLocation|tmpnam|tempnam|(^|[^A-Za-z_])mktemp\\(|P_tmpdir|\"TMPDIR\"|\"/tmp[/\"]")
    endif()
    foreach(line IN LISTS lines)
      string(STRIP "${line}" shown)
      if(shown MATCHES "^(//|#)" OR (shown MATCHES "temp_directory_path" AND shown MATCHES "XXXXXX"))
        continue()
      endif()
      string(APPEND problems "${rel} names a file or folder of the temporary folder itself (use TempHome or mkdtemp): ${shown}\n")
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
