include(GoogleTest)
gtest_discover_tests(sixfold_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

add_test(NAME content COMMAND playtest check)

file(GLOB play_scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script IN LISTS play_scripts)
    cmake_path(GET script STEM name)
    add_test(NAME play.${name} COMMAND playtest run ${script})
endforeach()
