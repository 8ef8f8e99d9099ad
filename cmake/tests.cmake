include(GoogleTest)
set(test_environment "")
if(SIXFOLD_SANITIZE)
    set(test_environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/leak_suppressions.txt:print_suppressions=0")
endif()
gtest_discover_tests(sixfold_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS unit ENVIRONMENT "${test_environment}")

add_test(NAME content COMMAND playtest check)

file(GLOB play_scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script IN LISTS play_scripts)
    cmake_path(GET script STEM name)
    add_test(NAME play.${name} COMMAND playtest run ${script})
endforeach()
