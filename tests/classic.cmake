# Classic machines: the result builder, line scoring and round driver.
tamboro_tests(unit/classic game_classic_models)
