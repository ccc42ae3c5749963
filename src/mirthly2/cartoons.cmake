# The pack's pictures and data files are drawn by art/make_cartoons.py and built into
# theme files by themetool. The build runs on the build machine, so themetool is built
# for it first in a folder of its own (a host build of the tools alone).
include(ExternalProject)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MIRTHLY_HOST_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(MIRTHLY_HOST_THEMETOOL ${MIRTHLY_HOST_DIR}/tools/themetool/themetool)
ExternalProject_Add(host_themetool
  SOURCE_DIR ${VEXLO_SOURCE_ROOT}
  BINARY_DIR ${MIRTHLY_HOST_DIR}
  CMAKE_ARGS -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
             -DVEXLO_HOST_TOOLS_ONLY=ON
             -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
             -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${MIRTHLY_HOST_DIR} --target themetool
  BUILD_BYPRODUCTS ${MIRTHLY_HOST_THEMETOOL}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

set(MIRTHLY_ART_DIR ${CMAKE_BINARY_DIR}/mirthly2-art)
set(MIRTHLY_ART_SCRIPT ${MIRTHLY_ART_DIR}/mirthly2_art.rc2)
# The data files go beside the programs, in the folder a portable installation copies.
set(MIRTHLY_DATA_DIR ${CMAKE_BINARY_DIR}/bin/mirthly)
file(GLOB_RECURSE mirthly_art_sources CONFIGURE_DEPENDS
  ${VEXLO_SOURCE_ROOT}/art/make_cartoons.py ${VEXLO_SOURCE_ROOT}/art/raster.py
  ${VEXLO_SOURCE_ROOT}/art/cartoons/*.py)
add_custom_command(
  OUTPUT ${MIRTHLY_ART_SCRIPT}
  COMMAND ${Python3_EXECUTABLE} ${VEXLO_SOURCE_ROOT}/art/make_cartoons.py --out ${MIRTHLY_ART_DIR}
          --themetool ${MIRTHLY_HOST_THEMETOOL}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIRTHLY_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MIRTHLY_ART_DIR}/data ${MIRTHLY_DATA_DIR}
  DEPENDS ${mirthly_art_sources} ${MIRTHLY_HOST_THEMETOOL}
  COMMENT "Drawing the cartoons and building their data files"
  VERBATIM)
add_custom_target(mirthly2_art DEPENDS ${MIRTHLY_ART_SCRIPT})
add_dependencies(mirthly2_art host_themetool)
