# The build folder is a runnable game folder: the executable beside main.cs and assets/.
add_custom_target(stage_content ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/content -DDST=${CMAKE_BINARY_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/StageContent.cmake
  COMMENT "Staging content into the build folder")
