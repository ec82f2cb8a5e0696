# Sounds: synthesised at build time from assets/sounds/sounds.txt into
# ${TAMBORO_GENERATED_ASSET_DIR}/sounds. names.txt lists every sound name the
# game can ask for; the generator fails the build if one is not described.
if(TARGET sfx-synth)
  set(TAMBORO_SOUND_DIR ${TAMBORO_GENERATED_ASSET_DIR}/sounds)
  set(sound_desc ${CMAKE_CURRENT_SOURCE_DIR}/sounds/sounds.txt)
  set(sound_names ${CMAKE_CURRENT_SOURCE_DIR}/sounds/names.txt)
  set(sound_stamp ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)
  add_custom_command(OUTPUT ${sound_stamp}
    COMMAND sfx-synth --desc ${sound_desc} --names ${sound_names} --out ${TAMBORO_SOUND_DIR} --stamp ${sound_stamp}
    DEPENDS sfx-synth ${sound_desc} ${sound_names}
    COMMENT "Synthesising the game's sounds"
    VERBATIM)
  add_custom_target(sounds ALL DEPENDS ${sound_stamp})
endif()
