# cmake -P OrvPublicHeaders.cmake: stages the installed headers.
#
# The public headers stay beside their sources (src/<folder>/<name>.h) and
# include each other by folder, as the rest of the code does. Installed, they
# all live flat in include/orvled/, so this copies each to <OUT_DIR>/orvled/
# <name>.h with its project includes turned into <orvled/<name>.h>, and copies
# the Qt-style forwarding headers of include/orvled/ the same way.
#
# A public header may include only Qt, the standard library and other public
# headers: an include of any other project header stops the build here, so an
# internal header can never leak into the installed package.
#
# -DSRC_DIR=<src> -DFORWARD_DIR=<include/orvled> -DOUT_DIR=<dir>
# -DHEADERS=<folder/name.h;...> -DSTAMP=<file>
cmake_minimum_required(VERSION 3.25)

set(project_folders common platform control library pages liborvled faces apps)
list(JOIN project_folders "|" folder_pattern)

# name.h -> folder/name.h, refusing two public headers of one name.
set(public_names "")
foreach(header ${HEADERS})
  get_filename_component(name ${header} NAME)
  if(name IN_LIST public_names)
    message(FATAL_ERROR "two public headers are named ${name}")
  endif()
  list(APPEND public_names ${name})
endforeach()

file(GLOB forwarders LIST_DIRECTORIES false "${FORWARD_DIR}/*")
foreach(file ${forwarders})
  get_filename_component(name ${file} NAME)
  list(APPEND public_names ${name})
endforeach()

# Rewrites the project includes of `file` into `out_var`.
function(orv_rewrite file out_var)
  file(READ ${file} text)
  string(REGEX MATCHALL "#include [\"<][^\">]+[\">]" includes "${text}")
  foreach(include ${includes})
    string(REGEX REPLACE "#include [\"<]([^\">]+)[\">]" "\\1" path "${include}")
    if(path IN_LIST HEADERS)
      get_filename_component(name ${path} NAME)
      string(REPLACE "${include}" "#include <orvled/${name}>" text "${text}")
    elseif(path MATCHES "^(${folder_pattern})/")
      message(FATAL_ERROR "public header ${file} includes ${path}, which is not public")
    elseif(include MATCHES "^#include \"" AND NOT path IN_LIST public_names)
      message(FATAL_ERROR "public header ${file} includes \"${path}\", which is not installed")
    endif()
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Writes only what changed, so that an unchanged header keeps its time stamp.
function(orv_stage name text)
  file(WRITE ${OUT_DIR}/orvled/${name}.new "${text}")
  file(COPY_FILE ${OUT_DIR}/orvled/${name}.new ${OUT_DIR}/orvled/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT_DIR}/orvled/${name}.new)
endfunction()

set(staged "")
foreach(file ${HEADERS})
  get_filename_component(name ${file} NAME)
  orv_rewrite(${SRC_DIR}/${file} text)
  orv_stage(${name} "${text}")
  list(APPEND staged ${name})
endforeach()
foreach(file ${forwarders})
  get_filename_component(name ${file} NAME)
  orv_rewrite(${file} text)
  orv_stage(${name} "${text}")
  list(APPEND staged ${name})
endforeach()

# Headers no longer public leave the staged set.
file(GLOB present LIST_DIRECTORIES false RELATIVE ${OUT_DIR}/orvled "${OUT_DIR}/orvled/*")
foreach(name ${present})
  if(NOT name IN_LIST staged)
    file(REMOVE ${OUT_DIR}/orvled/${name})
  endif()
endforeach()
file(TOUCH ${STAMP})
