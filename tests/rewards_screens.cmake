# The reward screens (the coin store) over the lobby overlay on the fixed step.
tamboro_tests(unit/rewards_screens game engine)
