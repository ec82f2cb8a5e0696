# Submarine's fish climb: its rules without a screen, its screen on the
# engine's fixed step, and a seeded session through --bonus.
tamboro_tests(unit/bonus_fish game_bonus_models)
tamboro_tests(unit/bonus_fish_screens game engine)
tamboro_tests(integration/bonus_fish game engine)
if(TARGET test_integration_bonus_fish)
  add_dependencies(test_integration_bonus_fish slot-tamboro)
endif()
