// A library that needs glibc 2.29, which the floor test must refuse.
#include <spawn.h>

int planted(posix_spawn_file_actions_t* actions) {
    return posix_spawn_file_actions_addchdir_np(actions, "/");
}
