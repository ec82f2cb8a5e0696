# Game data and persistence tests.
tamboro_tests(unit/data game_data)
