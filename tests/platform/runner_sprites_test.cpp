// The runner sprites the 2-D views draw mirrored with transparency: a 32 x 32 and a 16 x 16
// figure on a transparent ground.
#include <gtest/gtest.h>

#include "core.h"
#include "headless.h"
#include "plat.h"

namespace {

int figure_pixels(int x0, int size) {
    int n = 0;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) n += core_frame[y * FRAME_WIDTH + x0 + x] != 0;
    return n;
}

}  // namespace

TEST(RunnerSprites, TransparentFiguresOfTheirSize) {
    headless_reset();
    struct sprite { const char* path; int size; };
    for (sprite s : {sprite{RUNTIME_DIR "/gazou/hito.png", 32}, sprite{RUNTIME_DIR "/gazou/hito16.png", 16}}) {
        SCOPED_TRACE(s.path);
        int image = plat_load_image(s.path, 0);
        ASSERT_GE(image, 0);
        plat_clear_screen();
        plat_draw_image_mirrored(100, 0, image, 1);
        EXPECT_EQ(core_frame[0 * FRAME_WIDTH + 100], 0u);                      // transparent corners
        EXPECT_EQ(core_frame[(s.size - 1) * FRAME_WIDTH + 100 + s.size - 1], 0u);
        EXPECT_EQ(core_frame[s.size * FRAME_WIDTH + 100], 0u);                 // nothing beyond its size
        EXPECT_EQ(core_frame[100 + s.size], 0u);
        EXPECT_GT(figure_pixels(100, s.size), s.size * s.size / 6);       // a figure, not a speck
        plat_delete_image(image);
    }
}
