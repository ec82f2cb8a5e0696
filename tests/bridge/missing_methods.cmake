# Writes the stand-in Java classes with some methods renamed, so the game
# finds them missing: cmake -DSRC=<java dir> -DOUT=<dir> -DMETHODS=a;b -P missing_methods.cmake
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.java)
foreach(rel ${sources})
  file(READ ${SRC}/${rel} text)
  if(rel MATCHES "^com/")
    foreach(m ${METHODS})
      string(REPLACE " ${m}(" " ${m}_absent(" text "${text}")
    endforeach()
  endif()
  file(WRITE ${OUT}/${rel} "${text}")
endforeach()
