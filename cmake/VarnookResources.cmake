# Compiles files into a target as its module's resource table, read through
# FindResourceW / LoadResource / LockResource / EnumResourceNamesW:
#
#   varnook_add_resources(<target> FILES <file>...)
#
# A file's resource type is its extension upper-cased ("PNG", "TTF") and its
# name is its file name upper-cased in double quotes, e.g. vn_bg@2x.png is
# found as type "PNG", name "\"VN_BG@2X.PNG\"". An executable or shared
# library holds the table itself; for a static, object or interface library
# the table goes into every executable or shared library that links it.
function(varnook_add_resources target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(files)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(path ${file} ABSOLUTE)
    list(APPEND files ${path})
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND varnook_rc ${generated} ${files}
    DEPENDS varnook_rc ${files}
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)

  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC|OBJECT|INTERFACE)_LIBRARY$")
    # An archive member that nothing references would be left out of the
    # link, so the table is compiled on its own and its object handed on.
    add_library(${target}_resources OBJECT ${generated})
    target_link_libraries(${target}_resources PRIVATE varnook_win32)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
    target_link_libraries(${target} INTERFACE varnook_win32)
  else()
    target_sources(${target} PRIVATE ${generated})
    target_link_libraries(${target} PRIVATE varnook_win32)
  endif()
endfunction()
