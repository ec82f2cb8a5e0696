# The video reels and the spin button, on headless machines.
tamboro_tests(unit/play_reels game engine)
