# cmake -P run_subproject.cmake: a copy of subproject/ takes orvled in by
# add_subdirectory (through a link named orvled beside it) or by FetchContent,
# then builds and runs.
# -DVIA=<add_subdirectory|FetchContent> -DPROJECT_SOURCE=<orvled tree>
# -DCONSUMER_DIR=<tests/consumer> -DWORK_DIR=<dir> -DCXX=<compiler> [-DLAUNCHER=<ccache>]
file(REMOVE_RECURSE ${WORK_DIR})
set(src ${WORK_DIR}/src)
file(MAKE_DIRECTORY ${src})
file(COPY ${CONSUMER_DIR}/subproject/CMakeLists.txt ${CONSUMER_DIR}/subproject/parent_part.cpp
          ${CONSUMER_DIR}/project/main.cpp DESTINATION ${src})
if(VIA STREQUAL "add_subdirectory")
  file(CREATE_LINK ${PROJECT_SOURCE} ${src}/orvled SYMBOLIC)
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

set(launcher "")
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
run(${CMAKE_COMMAND} -S ${src} -B ${WORK_DIR}/build -G Ninja -DCMAKE_CXX_COMPILER=${CXX} ${launcher}
    -DORVLED_VIA=${VIA} -DORVLED_SOURCE_DIR=${PROJECT_SOURCE})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build -j ${jobs})
run(${WORK_DIR}/build/consumer ${WORK_DIR}/out.png)
if(NOT EXISTS ${WORK_DIR}/out.png)
  message(FATAL_ERROR "the consumer wrote no image")
endif()
