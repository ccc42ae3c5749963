# The program's pictures are drawn by the generator in art/ into the build folder; it
# also writes caldesk_art.rc2, which caldesk.rc includes to pull them in.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VEXLO_ART_DIR ${CMAKE_BINARY_DIR}/art)
set(VEXLO_ART_SCRIPT ${VEXLO_ART_DIR}/caldesk_art.rc2)
file(GLOB_RECURSE vexlo_art_sources CONFIGURE_DEPENDS ${VEXLO_SOURCE_ROOT}/art/*.py)

add_custom_command(
  OUTPUT ${VEXLO_ART_SCRIPT}
  COMMAND ${Python3_EXECUTABLE} ${VEXLO_SOURCE_ROOT}/art/make_pictures.py --out ${VEXLO_ART_DIR}
  DEPENDS ${vexlo_art_sources}
  COMMENT "Drawing the program's pictures"
  VERBATIM)
add_custom_target(caldesk_art DEPENDS ${VEXLO_ART_SCRIPT})

add_dependencies(caldesk_res caldesk_art)
target_include_directories(caldesk_res PRIVATE ${VEXLO_ART_DIR})
set_source_files_properties(caldesk.rc PROPERTIES OBJECT_DEPENDS ${VEXLO_ART_SCRIPT})
