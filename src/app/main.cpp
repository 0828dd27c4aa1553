// The program: works in the folder of its executable and runs the game.
#include <climits>
#include <cstring>
#include <unistd.h>

#include "app/startup.h"

int main() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        path[n] = '\0';
        if (char* slash = strrchr(path, '/')) {
            *slash = '\0';
            if (chdir(path) != 0) return 1;
        }
    }
    return run_program();
}
