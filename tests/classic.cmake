# Classic machines: the result builder, line scoring and round driver.
tamboro_tests(unit/classic game_classic_models)
# The classic play screen and both pay tables, in-process on the game's services.
tamboro_tests(unit/classic_screen game engine)
# Seeded sessions of the built game on a classic screen.
tamboro_tests(integration/classic)
if(TARGET test_integration_classic)
  add_dependencies(test_integration_classic slot-tamboro)
endif()
