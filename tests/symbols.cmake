# Symbol table, paylines, line evaluation and spin settlement tests.
tamboro_tests(unit/symbols game_symbols)
if(TARGET test_unit_symbols)
  target_compile_definitions(test_unit_symbols PRIVATE
    SYMBOLS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/symbols")
endif()
