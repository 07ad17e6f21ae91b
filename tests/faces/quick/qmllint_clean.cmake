# Runs qmllint on FILES with the build's QML modules; fails on a non-zero exit
# or on any line it prints (warnings and the infos that explain them).
execute_process(COMMAND ${QMLLINT} -I ${IMPORT_DIR} ${FILES}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}${err}" printed)
if(NOT result EQUAL 0 OR NOT printed STREQUAL "")
  message(FATAL_ERROR "qmllint (exit ${result}):\n${printed}")
endif()
