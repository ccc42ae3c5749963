# The pack's animations are drawn by art/make_animations.py and built by `themetool anim`
# (the host themetool of cartoons.cmake) into files beside the cartoons' data files. The
# cartoons' rule empties that folder when it runs, so this rule runs after it each time.
set(MIRTHLY_ANIM_DIR ${CMAKE_BINARY_DIR}/mirthly2-anim)
set(MIRTHLY_ANIM_STAMP ${MIRTHLY_ANIM_DIR}/built.stamp)
file(GLOB_RECURSE mirthly_anim_sources CONFIGURE_DEPENDS
  ${VEXLO_SOURCE_ROOT}/art/make_animations.py ${VEXLO_SOURCE_ROOT}/art/contact_sheet.py
  ${VEXLO_SOURCE_ROOT}/art/raster.py ${VEXLO_SOURCE_ROOT}/art/animations/*.py
  ${VEXLO_SOURCE_ROOT}/art/cartoons/*.py)
add_custom_command(
  OUTPUT ${MIRTHLY_ANIM_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${VEXLO_SOURCE_ROOT}/art/make_animations.py --out ${MIRTHLY_ANIM_DIR}
          --themetool ${MIRTHLY_HOST_THEMETOOL}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MIRTHLY_ANIM_DIR}/data ${MIRTHLY_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${MIRTHLY_ANIM_STAMP}
  DEPENDS ${mirthly_anim_sources} ${MIRTHLY_HOST_THEMETOOL} ${MIRTHLY_ART_SCRIPT}
  COMMENT "Drawing the pack's animations and building their files"
  VERBATIM)
add_custom_target(mirthly2_animations ALL DEPENDS ${MIRTHLY_ANIM_STAMP})
add_dependencies(mirthly2_animations host_themetool mirthly2_art)
