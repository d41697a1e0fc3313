# The bundled faces (DejaVu, from Debian's fonts-dejavu-core; licence in docs/fonts.md) are
# staged into fonts/ of the build folder, where the font loader finds its fallback.
set(HW_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder holding the DejaVu TTF files")
set(HW_BUNDLED_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSerif.ttf)
foreach(font IN LISTS HW_BUNDLED_FONTS)
  if(NOT EXISTS ${HW_FONT_SOURCE_DIR}/${font})
    message(FATAL_ERROR "${HW_FONT_SOURCE_DIR}/${font} is missing (Debian package fonts-dejavu-core)")
  endif()
  file(COPY ${HW_FONT_SOURCE_DIR}/${font} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
endforeach()
