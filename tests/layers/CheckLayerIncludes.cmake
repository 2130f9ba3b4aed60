# Fails when a file of one layer includes a header of a layer above it.
# Layers, lowest first: core <- data <- domain <- presentation <- app.
#   cmake -DROOT=<folder holding the layer folders> -P CheckLayerIncludes.cmake
# Folders that are not layers (e.g. the colour science under core) follow the
# layer they sit in; top-level folders that are not layers are not checked.

if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(layers core data domain presentation app)

function(layer_rank name out)
  list(FIND layers "${name}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(faults 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" own "${file}")
  layer_rank("${own}" own_rank)
  if(own_rank LESS 0)
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    layer_rank("${target}" target_rank)
    if(target_rank GREATER own_rank)
      message(SEND_ERROR "${file} (${own}) includes ${header} (${target}), a layer above it")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) point upwards")
endif()
list(LENGTH files count)
message(STATUS "${count} files, every include points down or sideways")
