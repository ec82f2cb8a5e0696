# The packaged screen layouts and sprite sheets, loaded the way the game does.
tamboro_tests(integration/screens game engine)
