# Sound control and the generated sounds.
if(TARGET game_frame)
  tamboro_tests(unit/frame_sound game_frame)
  if(TARGET test_unit_frame_sound AND TARGET sounds)
    add_dependencies(test_unit_frame_sound sounds)
  endif()
endif()
