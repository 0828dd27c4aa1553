// Putting the frame on a window: where it sits on outputs of every size, which frame pixel a
// pointer is on, which rows changed since the frame on screen, and the scaled copy.
#include <gtest/gtest.h>

#include <vector>

#include "platform_internal.h"

TEST(Present, FrameSitsOneToOneOrLetterboxed) {
    struct placement_case {
        int out_w, out_h;
        present_rect rect;
    };
    // Outputs with the frame's 4:3 shape are filled completely. Others are scaled by the smaller
    // ratio and centred: 1280x1024 scales by 1.25 to 1280x960 with 32-row bars, and 1920x1080 by
    // 1.40625 to 1440x1080 with 240-column bars. A 0x0 output gives the frame at its own size.
    const placement_case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},    {1280, 1024, {0, 32, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}},
        {800, 600, {0, 0, 800, 600}},      {2048, 1536, {0, 0, 2048, 1536}}, {0, 0, {0, 0, 1024, 768}},
    };
    for (const placement_case& c : cases) {
        const present_rect r = present_letterbox(c.out_w, c.out_h);
        EXPECT_EQ(r.x, c.rect.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.rect.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.rect.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.rect.h) << c.out_w << "x" << c.out_h;
    }
}

TEST(Present, PointerLandsOnTheFramePixelUnderIt) {
    struct pointer_case {
        int out_w, out_h, ox, oy, fx, fy;
    };
    // Frame coordinates are offsets divided by the scale and rounded down. On 1280x1024, x 299
    // gives 239.2, so 239, and y 31 gives -0.8, so -1, while y 992 reaches 768. Both bars
    // therefore fall outside rows 0..767.
    const pointer_case cases[] = {
        {1024, 768, 0, 0, 0, 0},         {1024, 768, 1023, 767, 1023, 767},
        {1280, 1024, 299, 67, 239, 28},  {1280, 1024, 300, 67, 240, 28},    // 5/4 and 32 below the top
        {1280, 1024, 1279, 991, 1023, 767},
        {1280, 1024, 640, 31, 512, -1},  {1280, 1024, 640, 992, 512, 768},  // the bars are outside
        {1920, 1080, 239, 540, -1, 384}, {1920, 1080, 240, 540, 0, 384},
    };
    for (const pointer_case& c : cases) {
        int fx = 0, fy = 0;
        present_output_to_frame(present_letterbox(c.out_w, c.out_h), c.ox, c.oy, &fx, &fy);
        EXPECT_EQ(fx, c.fx) << c.out_w << "x" << c.out_h << " at " << c.ox << "," << c.oy;
        EXPECT_EQ(fy, c.fy) << c.out_w << "x" << c.out_h << " at " << c.ox << "," << c.oy;
    }
}

TEST(Present, OnlyChangedRowsAreTakenAndAStillFrameNotAtAll) {
    std::vector<uint32_t> frame(FRAME_WIDTH * FRAME_HEIGHT, 0x102030), shown(FRAME_WIDTH * FRAME_HEIGHT, 0);
    int first = 0, last = 0;
    // shown starts at zero, so the first call finds every row changed, copies the frame into shown
    // and reports rows 0 to 767; the second call finds nothing.
    ASSERT_TRUE(present_take_changes(frame.data(), shown.data(), &first, &last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, FRAME_HEIGHT - 1);
    EXPECT_FALSE(present_take_changes(frame.data(), shown.data(), &first, &last));
    frame[300 * FRAME_WIDTH + 5] = 1;
    frame[302 * FRAME_WIDTH + 1023] = 2;
    // Changes in rows 300 and 302 are reported as that span, row 301 included, and copied into
    // shown.
    ASSERT_TRUE(present_take_changes(frame.data(), shown.data(), &first, &last));
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 302);
    EXPECT_EQ(shown[302 * FRAME_WIDTH + 1023], 2u);
}

TEST(Present, ScaledRowsTakeTheNearestFramePixels) {
    std::vector<uint32_t> shown(FRAME_WIDTH * FRAME_HEIGHT);
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x) shown[y * FRAME_WIDTH + x] = (uint32_t)(y << 12 | x);
    const present_rect r = present_letterbox(1280, 1024);
    std::vector<uint32_t> out(1280 * 1024, 0);
    int out_first = 0, out_last = 0;
    // Writes frame rows 100 and 101 only, or-ing 0xFF000000 into each pixel and reporting which
    // output rows were touched.
    present_write_rows(shown.data(), 100, 101, r, out.data(), 1280, 0xFF000000u, &out_first, &out_last);
    EXPECT_EQ(out_first, 32 + 125);   // output row y shows frame row 4y/5: 100 on 125, 126; 101 on 127
    EXPECT_EQ(out_last, 32 + 127);
    EXPECT_EQ(out[(32 + 126) * 1280 + 0], 0xFF000000u | 100u << 12 | 0u);
    EXPECT_EQ(out[(32 + 127) * 1280 + 1279], 0xFF000000u | 101u << 12 | 1023u);
    EXPECT_EQ(out[(32 + 127) * 1280 + 5], 0xFF000000u | 101u << 12 | 4u);   // column x shows 4x/5
    EXPECT_EQ(out[(32 + 124) * 1280 + 10], 0u);   // rows 99 and 102 were not asked for
    EXPECT_EQ(out[(32 + 128) * 1280 + 10], 0u);
    // At 1024x768 the scale is 1 and the or-value 0, so writing every row copies the frame
    // exactly.
    std::vector<uint32_t> same(FRAME_WIDTH * FRAME_HEIGHT, 0);
    present_write_rows(shown.data(), 0, FRAME_HEIGHT - 1, present_letterbox(1024, 768), same.data(), FRAME_WIDTH, 0,
                       &out_first, &out_last);
    EXPECT_EQ(same, shown);
}
