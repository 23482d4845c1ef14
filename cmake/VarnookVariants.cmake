# Code that differs between the VST3 and the AAX deliverable is compiled per
# deliverable: varnook_variant_library(base ...) makes base_vst3 and base_aax,
# the first with VARNOOK_VST3=1 and the second with VARNOOK_AAX=1.
# A library named in LIBS that has variants itself is linked in the same variant.
function(varnook_variant_library base)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  foreach(variant vst3 aax)
    string(TOUPPER ${variant} upper)
    add_library(${base}_${variant} STATIC ${ARG_SOURCES})
    target_compile_definitions(${base}_${variant} PUBLIC VARNOOK_${upper}=1)
    target_include_directories(${base}_${variant} PUBLIC ${ARG_INCLUDES})
    foreach(lib IN LISTS ARG_LIBS)
      if(TARGET ${lib}_${variant})
        target_link_libraries(${base}_${variant} PUBLIC ${lib}_${variant})
      else()
        target_link_libraries(${base}_${variant} PUBLIC ${lib})
      endif()
    endforeach()
  endforeach()
endfunction()

# Every test has a time limit, so a test that hangs fails instead of stalling the run.
set(VARNOOK_TEST_TIMEOUT 120)

# A GoogleTest executable registered with CTest.
function(varnook_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${VARNOOK_TEST_TIMEOUT})
endfunction()

# A test that runs a command, under the same time limit.
function(varnook_add_command_test name)
  add_test(NAME ${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${VARNOOK_TEST_TIMEOUT})
endfunction()
