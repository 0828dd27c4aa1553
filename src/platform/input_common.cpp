// What both backends share over their own plat_ calls: the key wait, frame pacing and the
// random generator.
#include "platform_internal.h"

constexpr int64_t FRAME_US = 1000000 / 60;

int64_t frame_pacer_wait_us(int64_t* deadline_us, int64_t now_us) {
    *deadline_us += FRAME_US;
    if (*deadline_us < now_us) *deadline_us = now_us;
    return *deadline_us - now_us;
}

// "Hit any key": waits until nothing is held, so that a key from the screen before is not
// taken, then for a key or button. Gives up at once when the program must end.
int plat_wait_key() {
    while (plat_any_input_down(PLAT_INPUT_ALL)) {
        if (plat_process_messages() == -1) return 0;
        plat_wait_ms(1);
    }
    int key = 0;
    for (;;) {
        if (plat_process_messages() == -1) return 0;
        if (plat_any_input_down(PLAT_INPUT_ALL)) break;
        plat_wait_ms(1);
    }
    // Answers on the press, not the release: a "Hit Enter Key" message then waits for the same
    // Enter to be let go, so one stroke answers it.
    for (int k = 1; k < 256; k++)
        if (plat_key_down(k)) {
            key = k;
            break;
        }
    return key;
}

// xoshiro256** seeded through splitmix64.
static uint64_t random_state[4] = {1, 2, 3, 4};

static uint64_t splitmix(uint64_t* x) {
    uint64_t z = (*x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void core_random_seed(uint64_t seed) {
    for (auto& s : random_state) s = splitmix(&seed);
}

static uint64_t next_random() {
    uint64_t* s = random_state;
    auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0], s[3] ^= s[1], s[1] ^= s[2], s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// Rejection sampling keeps every value of 0..n equally likely.
int core_random(int n) {
    if (n <= 0) return 0;
    uint64_t range = (uint64_t)n + 1;
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v;
    do v = next_random();
    while (v >= limit);
    return (int)(v % range);
}
