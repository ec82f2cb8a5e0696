// What the browser build's C library lacks of glibc's; the web build
// includes this in every file (cmake/Web.cmake).
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
// Random 32 bits from the browser's cryptographic generator.
uint32_t arc4random(void);
#ifdef __cplusplus
}
#endif
