# Game data and persistence tests.
tamboro_tests(unit/data game_data)
if(TARGET test_unit_data)
  target_compile_definitions(test_unit_data PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
