# varnook_add_vst3_bundle(target NAME name SOURCES ... [LIBS ...])
# Builds a VST3 plug-in as a Linux bundle: <binary dir>/<name>.vst3/Contents/
# x86_64-linux/<name>.so, linked with the SDK's module entry. Only the module's
# entry points are exported (GetPluginFactory, InitDll, ExitDll, ModuleEntry,
# ModuleExit), and every symbol must resolve at link time.
set(VARNOOK_VST3_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/VarnookVst3Exports.map)

function(varnook_add_vst3_bundle target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "varnook_add_vst3_bundle(${target}): NAME is required")
  endif()
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE varnook_vst3sdk_main ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_NAME}
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.vst3/Contents/x86_64-linux
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${VARNOOK_VST3_EXPORTS_MAP})
  target_link_options(${target} PRIVATE
    -Wl,--no-undefined
    -Wl,--version-script=${VARNOOK_VST3_EXPORTS_MAP})
  # The process-wide half of the Windows stand-in travels inside the bundle.
  varnook_carry_win32ui(${target})
endfunction()
