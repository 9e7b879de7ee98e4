/* Linked into every Linux package's program and Qt library beside the static libstdc++ of
   gcc 12, which needs two things that glibc only has from 2.32 and 2.36 on. Hidden, so that
   no other library binds to them. */
#include <errno.h>
#include <stdint.h>
#include <sys/random.h>
#include <sys/types.h>

/* 0: libstdc++ always takes its thread-safe paths, which is right in every process. */
__attribute__((visibility("hidden"))) char __libc_single_threaded = 0;

__attribute__((visibility("hidden"))) uint32_t arc4random(void) {
    uint32_t value = 0;
    while (getrandom(&value, sizeof value, 0) != (ssize_t)sizeof value) {
        if (errno != EINTR && errno != EAGAIN) break;
    }
    return value;
}
