include(GoogleTest)
gtest_discover_tests(sixfold_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

add_test(NAME content COMMAND playtest check)
add_test(NAME broken_content COMMAND ${PROJECT_SOURCE_DIR}/tests/playtest/broken_content.sh $<TARGET_FILE:playtest>
                                     ${PROJECT_SOURCE_DIR}/content)
add_test(NAME hostile_saves COMMAND ${PROJECT_SOURCE_DIR}/tests/playtest/hostile_saves.sh $<TARGET_FILE:playtest>)

file(GLOB play_scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script IN LISTS play_scripts)
    cmake_path(GET script STEM name)
    add_test(NAME play.${name} COMMAND playtest run ${script})
endforeach()

# A share of the long runs: every battle once, the first campaign, and a short run of random input.
set(battle_shards 8)
math(EXPR last_shard "${battle_shards} - 1")
foreach(shard RANGE ${last_shard})
    add_test(NAME battles.${shard}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/soak/every_battle.sh $<TARGET_FILE:playtest> ${shard} ${battle_shards})
endforeach()
add_test(NAME campaign.1 COMMAND playtest campaign 1)
add_test(NAME monkey COMMAND playtest --seed 7 monkey --inputs 5000)
# The real program in a virtual screen, alone so that its waits hold.
add_test(NAME real_window COMMAND ${PROJECT_SOURCE_DIR}/tests/soak/real_window.sh $<TARGET_FILE:sixfold>)
set_tests_properties(real_window PROPERTIES RUN_SERIAL TRUE)
add_test(NAME full_screen COMMAND ${PROJECT_SOURCE_DIR}/tests/soak/full_screen.sh $<TARGET_FILE:sixfold>)
set_tests_properties(full_screen PROPERTIES RUN_SERIAL TRUE)
# A start that cannot go on, told in a window of its own.
add_test(NAME start_failure COMMAND ${PROJECT_SOURCE_DIR}/tests/soak/start_failure.sh $<TARGET_FILE:sixfold>)
set_tests_properties(start_failure PROPERTIES RUN_SERIAL TRUE)
add_test(NAME quit_unsaved COMMAND ${PROJECT_SOURCE_DIR}/tests/soak/quit_unsaved.sh $<TARGET_FILE:sixfold>)
set_tests_properties(quit_unsaved PROPERTIES RUN_SERIAL TRUE)
