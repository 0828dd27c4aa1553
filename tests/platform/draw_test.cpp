// The drawing core as the headless backend records and draws it: text, boxes, lines, images.
#include <gtest/gtest.h>

#include <cstring>
#include <png.h>
#include <string>

#include "platform_internal.h"
#include "support/headless_script.h"

namespace {

// Created once and kept for all tests in the file, so it is never deleted.
int font16() {
    static int font = plat_create_font(nullptr, 16, -1, -1, -1, -1, 0, -1);
    return font;
}

// Rows of the last frame holding any lit pixel in columns x1..x2-1.
void lit_rows(int x1, int x2, int* top, int* bottom) {
    *top = FRAME_HEIGHT, *bottom = -1;
    // Each row stops at its first lit pixel; with nothing lit, top stays FRAME_HEIGHT and bottom
    // stays -1.
    for (int y = 0; y < FRAME_HEIGHT; y++)
        for (int x = x1; x < x2; x++)
            if (last_frame_pixel(x, y)) {
                *top = std::min(*top, y), *bottom = std::max(*bottom, y);
                break;
            }
}

TEST(Text, FormattedJapaneseIsRecordedAsCp932AndUtf8) {
    headless_reset();
    ASSERT_GE(font16(), 0);
    plat_clear_screen();
    // "第%d区" in CP932
    plat_draw_formatted(100, 50, plat_rgb(200, 200, 200), font16(), "\x91\xe6%d\x8b\xe6", 3);
    plat_flip_screen();
    const core_record* r = last_frame_text(u8"第3区");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->text_cp932, "\x91\xe6" "3\x8b\xe6");
    EXPECT_EQ(r->x1, 100);
    EXPECT_EQ(r->y1, 50);
    // plat_rgb(200, 200, 200) is recorded packed as 0xRRGGBB.
    EXPECT_EQ(r->colour, 0xC8C8C8u);
    EXPECT_EQ(r->font, font16());
    EXPECT_EQ(r->font_size, 16);
    EXPECT_TRUE(last_frame_has_text_containing(u8"3区"));
    // Glyphs stay inside their 16 px cell, 8 px per byte.
    int top, bottom;
    // The five bytes of the text at 8 px each span columns 100 to 139, and rows must stay within
    // 50 to 65, one 16 px cell; columns 140 to 199 must stay dark.
    lit_rows(100, 140, &top, &bottom);
    EXPECT_GE(top, 50);
    EXPECT_LE(bottom, 65);
    for (int y = 0; y < FRAME_HEIGHT; y++)
        for (int x = 140; x < 200; x++) ASSERT_EQ(last_frame_pixel(x, y), 0u) << x << "," << y;
}

// Solid pixels of the text's colour, no anti-aliasing, and the '_' that normal hinting loses.
TEST(Text, UnderscoreIsVisibleAt12And16PixelsInSolidColour) {
    int font12 = plat_create_font(nullptr, 12, -1, -1, -1, -1, 0, -1);
    for (int font : {font12, font16()}) {
        headless_reset();
        plat_clear_screen();
        plat_draw_text(10, 10, "_", 0xABCDEF, font);
        plat_flip_screen();
        int top, bottom;
        // The lowest lit row in the cell is the underscore's.
        lit_rows(10, 20, &top, &bottom);
        int solid = 0;
        for (int x = 10; x < 20; x++) {
            uint32_t p = last_frame_pixel(x, bottom);
            // Every pixel is either the exact colour or black: no blended edge pixels.
            EXPECT_TRUE(p == 0xABCDEFu || p == 0u) << "font " << font << " x " << x;
            solid += p == 0xABCDEFu;
        }
        EXPECT_GE(solid, 4) << "font " << font;
        EXPECT_GE(top, 10) << "font " << font;
        EXPECT_LT(bottom, 10 + text_font_size(font)) << "font " << font;
    }
    // Only the 12 px font is deleted; the shared 16 px one stays.
    plat_delete_font(font12);
}

TEST(Text, BadBytesDrawOneReplacementGlyphEach) {
    headless_reset();
    plat_clear_screen();
    // A lone trail byte, a lead byte without its trail at the end, a byte no table holds.
    const char bad[] = "A\x80" "B\xA0\xFD\x82";
    plat_draw_text(0, 0, bad, 0xFFFFFF, font16());
    plat_flip_screen();
    ASSERT_EQ(headless_frame_record_count(), 1);
    // Six bytes give six characters: the two letters and one U+FFFD for each of the other four
    // bytes.
    EXPECT_STREQ(headless_frame_records()[0].text_utf8, as_chars(u8"A\uFFFDB\uFFFD\uFFFD\uFFFD"));
    // Every byte is one half-width cell: something is drawn in each of the six cells.
    for (int cell = 0; cell < 6; cell++) {
        int top, bottom;
        // Cell n covers columns 8n to 8n+7.
        lit_rows(cell * 8, cell * 8 + 8, &top, &bottom);
        EXPECT_GE(bottom, 0) << "cell " << cell;
    }
}

TEST(Text, FailedFontDrawsAndRecordsNothing) {
    headless_reset();
    // A zero size makes creation fail with -1, and every call given that handle also answers -1.
    EXPECT_EQ(plat_create_font(nullptr, 0, -1, -1, -1, -1, 0, -1), -1);
    plat_clear_screen();
    EXPECT_EQ(plat_draw_text(0, 0, "x", 0xFFFFFF, -1), -1);
    EXPECT_EQ(plat_delete_font(-1), -1);
    plat_flip_screen();
    EXPECT_EQ(headless_frame_record_count(), 0);
    EXPECT_EQ(last_frame_pixel(2, 8), 0u);
}

TEST(Shapes, BoxesLeaveOutTheRightAndBottomEdges) {
    headless_reset();
    plat_clear_screen();
    // Boxes take the far corner as exclusive: (10,10)-(20,15) fills x 10 to 19 and y 10 to 14.
    plat_draw_box(10, 10, 20, 15, 0xFF0000, 1);
    plat_draw_box(30, 10, 40, 15, 0x00FF00, 0);
    plat_flip_screen();
    EXPECT_EQ(last_frame_pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(last_frame_pixel(19, 14), 0xFF0000u);
    EXPECT_EQ(last_frame_pixel(20, 14), 0u);
    EXPECT_EQ(last_frame_pixel(19, 15), 0u);
    // The outline runs on x 30 and 39, y 10 and 14; the inside stays clear.
    EXPECT_EQ(last_frame_pixel(30, 12), 0x00FF00u);
    EXPECT_EQ(last_frame_pixel(39, 12), 0x00FF00u);
    EXPECT_EQ(last_frame_pixel(35, 14), 0x00FF00u);
    EXPECT_EQ(last_frame_pixel(35, 12), 0u);
    EXPECT_EQ(last_frame_pixel(40, 12), 0u);
    EXPECT_EQ(last_frame_pixel(35, 15), 0u);
    ASSERT_EQ(headless_frame_record_count(), 2);
    const core_record& r = headless_frame_records()[0];
    EXPECT_EQ(r.kind, RECORD_BOX);
    // The record keeps the corner as given, 20, not the last drawn column.
    EXPECT_EQ(r.x2, 20);
    EXPECT_EQ(r.filled, 1);
}

TEST(Shapes, LinesLeaveOutTheEndPointAndClipOffTheFrame) {
    headless_reset();
    plat_clear_screen();
    plat_draw_line(0, 100, 10, 100, 0xFFFFFF);
    plat_draw_line(-5000000, 0, 5000000, 767, 0xFFFFFF);   // far off: ignored, no long walk
    // Only the part inside the frame is drawn, up to column 1023.
    plat_draw_line(1020, 200, 1030, 200, 0xFFFFFF);
    plat_flip_screen();
    EXPECT_EQ(last_frame_pixel(0, 100), 0xFFFFFFu);
    EXPECT_EQ(last_frame_pixel(9, 100), 0xFFFFFFu);
    EXPECT_EQ(last_frame_pixel(10, 100), 0u);
    EXPECT_EQ(last_frame_pixel(1023, 200), 0xFFFFFFu);
}

// A fatal assertion here only leaves this helper; the calling test goes on.
void write_png(const char* path, int w, int h, const uint8_t* rgba) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = w, png.height = h;
    png.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&png, path, 0, rgba, 0, nullptr));
}

TEST(Images, AlphaBlendsMirrorsAndDrawsOpaqueWithoutTransparency) {
    TempDir dir;
    // Two pixels: opaque red on the left, half-transparent white on the right.
    const uint8_t rgba[] = {255, 0, 0, 255, 255, 255, 255, 128};
    write_png("two.png", 2, 1, rgba);
    headless_reset();
    int image = plat_load_image("two.png", 0);
    ASSERT_GE(image, 0);
    plat_clear_screen();
    plat_draw_box(0, 0, 100, 100, plat_rgb(0, 0, 100), 1);
    // As the expectations show, the image comes out flipped left to right, and the last argument
    // picks blending (1) or opaque drawing (0).
    plat_draw_image_mirrored(10, 10, image, 1);
    plat_draw_image_mirrored(10, 20, image, 0);
    EXPECT_EQ(plat_draw_image_file(10, 30, "two.png", 1), 0);
    plat_flip_screen();
    EXPECT_EQ(last_frame_pixel(11, 10), 0xFF0000u);            // mirrored: red now on the right
    // Half-transparent white over (0,0,100): 0 + 255 × 128/255 = 128 for red and green, 100 + 155
    // × 128/255 ≈ 178 for blue.
    EXPECT_EQ(last_frame_pixel(10, 10), plat_rgb(128, 128, 178));
    EXPECT_EQ(last_frame_pixel(10, 20), 0xFFFFFFu);            // opaque: alpha ignored
    EXPECT_EQ(last_frame_pixel(10, 30), 0xFF0000u);            // from the file: not mirrored
    // Record 3 is the file drawing, after the background box and the two image draws; it keeps the
    // path as its text.
    const core_record& r = headless_frame_records()[3];
    EXPECT_EQ(r.kind, RECORD_IMAGE);
    EXPECT_STREQ(r.text_utf8, "two.png");
    plat_delete_image(image);
}

TEST(Images, MissingOrBrokenFilesAnswerMinusOneAndDrawNothing) {
    TempDir dir;
    // The files begin like a PNG and a JPEG and then break off into junk, so decoding fails.
    dir.write("broken.png", "\x89PNG\r\n\x1a\n garbage");
    dir.write("broken.jpg", "\xFF\xD8\xFF garbage");
    headless_reset();
    plat_clear_screen();
    EXPECT_EQ(plat_draw_image_file(0, 0, "title.jpg", 0), -1);
    EXPECT_EQ(plat_draw_image_file(0, 0, "broken.jpg", 0), -1);
    EXPECT_EQ(plat_load_image("broken.png", 0), -1);
    EXPECT_EQ(plat_load_image("missing.png", 0), -1);
    EXPECT_EQ(plat_draw_image_mirrored(0, 0, -1, 1), -1);
    EXPECT_EQ(plat_delete_image(-1), -1);
    plat_flip_screen();
    EXPECT_EQ(headless_frame_record_count(), 0);
}

TEST(Frames, ClearStartsTheRecordAndFlipKeepsTheLastFrameAsPng) {
    TempDir dir;
    headless_reset();
    plat_clear_screen();
    plat_draw_box(0, 0, 4, 4, 0x123456, 1);
    plat_flip_screen();
    plat_clear_screen();
    plat_draw_text(0, 0, "x", 0xFFFFFF, font16());
    // After a clear the new drawing is only pending; the frame records still hold the flipped
    // frame's box until the next flip.
    EXPECT_EQ(headless_pending_record_count(), 1);
    EXPECT_EQ(headless_frame_record_count(), 1);
    EXPECT_EQ(headless_frame_records()[0].kind, RECORD_BOX);
    EXPECT_EQ(headless_flip_count(), 1);
    EXPECT_EQ(last_frame_pixel(3, 3), 0x123456u);
    // The saved frame is reloaded and drawn flipped, so the box at x 0 to 3 lands at the right
    // edge and x 0 goes dark.
    ASSERT_EQ(headless_write_frame_png("frame.png"), 0);
    int image = plat_load_image("frame.png", 0);
    ASSERT_GE(image, 0);
    plat_clear_screen();
    plat_draw_image_mirrored(0, 0, image, 1);
    plat_flip_screen();
    EXPECT_EQ(last_frame_pixel(FRAME_WIDTH - 1, 0), 0x123456u);
    EXPECT_EQ(last_frame_pixel(0, 0), 0u);
    plat_delete_image(image);
}

}  // namespace
