# The Debian packages, one per install component, made by CPack's DEB
# generator from a Release build (scripts/package):
#
#   component  package                 holds
#   runtime    liborvled3              liborvled.so.3 (its SONAME)
#   dev        liborvled-dev           headers, CMake package, orvled.pc
#   designer   orvled-designer-plugin  the Qt Designer plugin
#   qml        qml6-module-orvled      the QML module Orvled
#   python     python3-orvled          the Python package orvled
#   tool       orvled                  the command-line tool and its design host
#
# dpkg-shlibdeps derives each package's dependencies on Debian's Qt 6 and C++
# runtime packages from the binaries. Among our own packages they are exact:
# the plugins and the Python module use liborvled's plugin internals, which
# promise nothing from one release to the next.

set(ORV_PACKAGE_MAINTAINER "The orvled developers <orvled@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")

set(orv_deb_names
  runtime liborvled${PROJECT_VERSION_MAJOR}
  dev liborvled-dev
  designer orvled-designer-plugin
  qml qml6-module-orvled
  python python3-orvled
  tool orvled)

# Only the components this build has: a machine without Designer's, Qt
# Quick's or PyQt6's development files still packages the rest.
set(orv_components runtime dev)
if(TARGET orvled_designer)
  list(APPEND orv_components designer)
endif()
if(TARGET orvled_quick)
  list(APPEND orv_components qml)
endif()
if(TARGET orvled_python)
  list(APPEND orv_components python)
endif()
if(TARGET orvled_tool)
  list(APPEND orv_components tool)
endif()

set(orv_version ${PROJECT_VERSION})
set(orv_runtime liborvled${PROJECT_VERSION_MAJOR})

# Every package carries the licence as /usr/share/doc/<package>/copyright
# and a changelog; both are installed only when a component is installed on
# its own, as CPack does, never by a plain `cmake --install`.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE orv_copyright_line REGEX "^Copyright" LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright (\\([cC]\\) )?" "" orv_copyright "${orv_copyright_line}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE orv_license_text)
string(STRIP "${orv_license_text}" orv_license_text)
# Debian's copyright format: each licence line indented, blank lines as " .".
string(REGEX REPLACE "\n\n" "\n.\n" orv_license_text "${orv_license_text}")
string(REGEX REPLACE "\n" "\n " orv_license_text "${orv_license_text}")
string(TIMESTAMP orv_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(orv_doc_stage ${PROJECT_BINARY_DIR}/packaging)
find_program(ORV_GZIP gzip REQUIRED)

list(LENGTH orv_deb_names orv_pairs)
math(EXPR orv_last "${orv_pairs} - 1")
foreach(i RANGE 0 ${orv_last} 2)
  math(EXPR j "${i} + 1")
  list(GET orv_deb_names ${i} component)
  list(GET orv_deb_names ${j} package)
  if(NOT component IN_LIST orv_components)
    continue()
  endif()
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})

  set(dir ${orv_doc_stage}/${package})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: orvled
Upstream-Contact: ${ORV_PACKAGE_MAINTAINER}

Files: *
Copyright: ${orv_copyright}
License: Expat
 ${orv_license_text}
")
  # A native package's changelog, compressed as Debian's tools do it
  # (maximum compression, no name or time stamp inside).
  file(WRITE ${dir}/changelog
"${package} (${orv_version}) unstable; urgency=medium

  * orvled ${orv_version}.

 -- ${ORV_PACKAGE_MAINTAINER}  ${orv_changelog_date}
")
  execute_process(COMMAND ${ORV_GZIP} -9nf ${dir}/changelog RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${dir}/changelog")
  endif()
  install(FILES ${dir}/copyright ${dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()

# The tool's manual page, compressed as Debian keeps manual pages.
if(TARGET orvled_tool)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/packaging/orvled.1 ${orv_doc_stage}/orvled.1 COPYONLY)
  execute_process(COMMAND ${ORV_GZIP} -9nf ${orv_doc_stage}/orvled.1 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${orv_doc_stage}/orvled.1")
  endif()
  install(FILES ${orv_doc_stage}/orvled.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvled)
set(CPACK_PACKAGE_VERSION ${orv_version})
set(CPACK_PACKAGE_CONTACT "${ORV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${orv_components})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps reads liborvled.so.3 from the build tree; the dependency on
# its package is written out below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src/liborvled)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shlibs entry that lets dpkg-shlibdeps turn a program's use of
# liborvled.so.3 into a dependency on this package: any release of the same
# major version or later will do (see the ABI promise in README.md). The
# loader cache is refreshed by the ldconfig trigger: naming postinst and
# postrm (absent files, so none are shipped) keeps CPack from writing scripts
# that run ldconfig again.
file(WRITE ${orv_doc_stage}/shlibs
  "liborvled ${PROJECT_VERSION_MAJOR} ${orv_runtime} (>= ${orv_version})\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${orv_doc_stage}/shlibs
  ${PROJECT_SOURCE_DIR}/cmake/packaging/triggers
  ${orv_doc_stage}/no-scripts/postinst
  ${orv_doc_stage}/no-scripts/postrm)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-liberation | fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "LED display control for Qt 6 Widgets
orvled draws a row or a column of LED cells inside a bevelled frame and
lights them from one integer value, as a bar or bit by bit as a binary
read-out, with styles, captions and pictures.

This package contains the shared library liborvled.")

set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${orv_runtime} (= ${orv_version}), qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_DEV_DESCRIPTION "LED display control for Qt 6 Widgets - development files
orvled draws a row or a column of LED cells inside a bevelled frame and
lights them from one integer value, as a bar or bit by bit as a binary
read-out.

This package contains the C++ headers, the CMake package (find_package(orvled))
and the pkg-config file (orvled.pc).")

set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_DEPENDS "${orv_runtime} (= ${orv_version})")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES "designer-qt6")
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "LED display control for Qt 6 - Qt Designer plugin
orvled draws a row or a column of LED cells inside a bevelled frame and
lights them from one integer value.

This package puts the control in Qt Designer's widget box, with its
properties in the property editor and its property sheet on the task menu.")

set(CPACK_DEBIAN_QML_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_QML_PACKAGE_DEPENDS "${orv_runtime} (= ${orv_version}), qml6-module-qtquick")
set(CPACK_DEBIAN_QML_DESCRIPTION "LED display control for Qt 6 - QML module
orvled draws a row or a column of LED cells inside a bevelled frame and
lights them from one integer value.

This package contains the QML module Orvled with the item LedIndicator.")

if(TARGET orvled_python)
  execute_process(COMMAND ${ORV_PYTHON} -c "import sys; print('%d.%d' % sys.version_info[:2])"
    OUTPUT_VARIABLE orv_py_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)$" _ "${orv_py_version}")
  math(EXPR orv_py_next "${CMAKE_MATCH_2} + 1")
  # The extension module is built for this one Python version.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "${orv_runtime} (= ${orv_version}), python3 (>= ${orv_py_version}), python3 (<< ${CMAKE_MATCH_1}.${orv_py_next}), python3-pyqt6")
endif()
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "LED display control for Qt 6 - Python 3 bindings
orvled draws a row or a column of LED cells inside a bevelled frame and
lights them from one integer value.

This package contains the Python package orvled: LedWidget and LedPanel as
PyQt6 widgets.")

set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_TOOL_PACKAGE_RECOMMENDS "fonts-liberation | fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_TOOL_DESCRIPTION "LED display control for Qt 6 - command-line tool
orvled draws a row or a column of LED cells inside a bevelled frame and
lights them from one integer value.

This package contains the orvled tool: it renders controls to images,
scripts them, lists their members, manages .orv libraries and runs the
design host that edits a control on its property pages.")

include(CPack)
