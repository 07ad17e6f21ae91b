# cmake -DLUPDATE=<lupdate> -DTS_FILE=<.ts> -DSOURCE_DIR=<src> -DWORK_DIR=<dir>
#       "-DFOLDERS=<folders>" -P check_translations.cmake
# Fails when a text of the code has no finished English translation in the
# .ts: lupdate merges the code's texts into a copy, and any text it marks
# unfinished is one the repository's translation lacks.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK_DIR})
set(copy ${WORK_DIR}/check_en.ts)
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -I ${SOURCE_DIR} ${FOLDERS} -ts ${copy}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}): ${errors}")
endif()
file(READ ${copy} merged)
# One message per match: its source and its translation element.
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\"[^>]*>"
       unfinished "${merged}")
list(LENGTH unfinished count)
if(count GREATER 0)
  set(listing "")
  foreach(entry IN LISTS unfinished)
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${entry}")
    string(APPEND listing "\n  ${source}")
  endforeach()
  message(FATAL_ERROR "${count} text(s) without an English translation in ${TS_FILE} "
          "(build the target update_translations, then translate them):${listing}")
endif()
# A translation that is there but empty counts as missing as well.
string(REGEX MATCHALL "<translation>[ \t\r\n]*</translation>" empty "${merged}")
list(LENGTH empty emptyCount)
if(emptyCount GREATER 0)
  message(FATAL_ERROR "${emptyCount} empty translation(s) in ${TS_FILE}")
endif()
message(STATUS "every text has its English translation")
