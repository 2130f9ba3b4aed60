# Bundles the client's assets into the resources of a target:
# everything under assets/ (translations, pictures, animations) and the fonts
# copied from the system at build time (Noto Sans for "sarvexi", Material Icons).

# Every weight the texts use (300, 400, 500, 700): a missing one is drawn as 400.
set(QUORVEL_FONT_FILES
  /usr/share/fonts/truetype/noto/NotoSans-Light.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Medium.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Light.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Medium.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
)

function(quorvel_add_assets target)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
       "${PROJECT_SOURCE_DIR}/assets/*")
  list(FILTER asset_files EXCLUDE REGEX "README")
  set(copied)
  foreach(font IN LISTS QUORVEL_FONT_FILES)
    get_filename_component(name "${font}" NAME)
    set(dest "${CMAKE_CURRENT_BINARY_DIR}/assets/fonts/${name}")
    add_custom_command(OUTPUT "${dest}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${font}" "${dest}"
      DEPENDS "${font}" VERBATIM)
    list(APPEND copied "${dest}")
    set_source_files_properties("${dest}" PROPERTIES QT_RESOURCE_ALIAS "assets/fonts/${name}")
  endforeach()
  foreach(file IN LISTS asset_files)
    set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" PROPERTIES QT_RESOURCE_ALIAS "${file}")
  endforeach()
  list(TRANSFORM asset_files PREPEND "${PROJECT_SOURCE_DIR}/")
  qt_add_resources(${target} quorvel_assets PREFIX "/" FILES ${asset_files} ${copied})
endfunction()
