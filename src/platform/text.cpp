// Text: IPAGothic through FreeType, one face and glyph cache per font handle. Strings are CP932;
// a bad byte draws one replacement glyph. The cell of a px font is px high from y.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform_internal.h"

namespace {

// Offsets and advance are in pixels. coverage is row-major, width by rows, and holds only 0 or 255
// as rendered here. A glyph whose load or render fails keeps its zero size and draws nothing.
struct glyph {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<uint8_t> coverage;
};

// Both caches fill lazily through glyph_of. Code points below 128 use the array and ready flags,
// and others use the map.
struct font {
    FT_Face face = nullptr;
    int px = 0;
    bool bold = false;
    int baseline = 0;   // from the top of the cell
    glyph ascii[128];
    bool ascii_ready[128] = {};
    std::unordered_map<uint32_t, glyph> others;
};

// The library is started once. library_failed makes later calls fail at once without repeating the
// fontconfig lookup.
FT_Library library = nullptr;
bool library_failed = false;
std::string face_path;
// A handle is an index here. A deleted font leaves a null slot that the next plat_create_font
// reuses.
std::vector<std::unique_ptr<font>> fonts;
// plat_create_font answers -1 on failure, so a failed default stays -1 and is not retried. Only -2
// triggers creation.
int default_font = -2;   // -2 not made yet

bool start_library() {
    if (library) return true;
    if (library_failed) return false;
    // Only the face's file name is wanted: fontconfig is let go of at once.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse((const FcChar8*)"IPAGothic");
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    // The file string belongs to match, so it is copied into face_path before match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) face_path = (const char*)file;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    FcFini();
    // A missing match and a FreeType start failure are both recorded as a lasting failure.
    if (face_path.empty() || FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        library_failed = true;
        return false;
    }
    return true;
}

// Out-of-range handles and deleted slots, whose unique_ptr is empty, both give null.
font* font_of(int handle) {
    if (handle < 0 || handle >= (int)fonts.size()) return nullptr;
    return fonts[handle].get();
}

void render_glyph(font& f, uint32_t cp, glyph& g) {
    FT_UInt index = FT_Get_Char_Index(f.face, cp);
    if (FT_Load_Glyph(f.face, index, FT_LOAD_TARGET_LIGHT) != 0) return;
    FT_GlyphSlot slot = f.face->glyph;
    // The advance is in 26.6 fixed point. Adding 32 and shifting by 6 rounds to the nearest pixel:
    // 608 gives 640 >> 6 = 10. It is taken before emboldening, so bold text keeps the same
    // spacing.
    g.advance = (int)((slot->advance.x + 32) >> 6);
    // The strength px * 64 / 20 is in 64ths of a pixel, which is about px / 20 pixels. For 16 px
    // it is 51/64.
    if (f.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, f.px * 64 / 20);
    // Light hinting keeps '_' at 12 and 16 px; the pixels are solid, as the game's default
    // (not anti-aliased) font type draws them.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = (int)bm.width;
    g.rows = (int)bm.rows;
    g.coverage.resize((size_t)g.width * g.rows);
    for (int r = 0; r < g.rows; r++)
        for (int c = 0; c < g.width; c++) {
            // A mono bitmap packs 8 pixels per byte, most significant bit first. Casting the pitch
            // to ptrdiff_t keeps a negative pitch working as a signed row step.
            const unsigned char* row = bm.buffer + (ptrdiff_t)r * bm.pitch;
            g.coverage[(size_t)r * g.width + c] = (row[c >> 3] >> (7 - (c & 7))) & 1 ? 255 : 0;
        }
}

const glyph& glyph_of(font& f, uint32_t cp) {
    if (cp < 128) {
        if (!f.ascii_ready[cp]) {
            render_glyph(f, cp, f.ascii[cp]);
            f.ascii_ready[cp] = true;
        }
        return f.ascii[cp];
    }
    // References into an unordered_map stay valid when later glyphs are inserted. The returned
    // glyph lives until the font is deleted.
    auto it = f.others.find(cp);
    if (it != f.others.end()) return it->second;
    glyph& g = f.others[cp];
    render_glyph(f, cp, g);
    return g;
}

void blit_glyph(const glyph& g, int pen_x, int baseline_y, unsigned colour) {
    int x0 = pen_x + g.left;
    // Columns are clipped to the frame once for all rows. Rows are clipped one by one, and the
    // unsigned compare also rejects negative y.
    int c_begin = std::max(0, -x0), c_end = std::min(g.width, FRAME_WIDTH - x0);
    unsigned sr = (colour >> 16) & 0xFF, sg = (colour >> 8) & 0xFF, sb = colour & 0xFF;
    for (int r = 0; r < g.rows; r++) {
        int y = baseline_y - g.top + r;
        if ((unsigned)y >= (unsigned)FRAME_HEIGHT) continue;
        const uint8_t* row = &g.coverage[(size_t)r * g.width];
        uint32_t* out = core_frame + y * FRAME_WIDTH;
        for (int c = c_begin; c < c_end; c++) {
            unsigned a = row[c];
            if (a == 0) continue;
            if (a == 255) {
                // Full coverage writes the colour with its top byte dropped. Partial coverage
                // blends d + (s - d) * a / 255, so d = 0, s = 255 and a = 128 give 128.
                out[x0 + c] = colour & 0xFFFFFF;
                continue;
            }
            uint32_t d = out[x0 + c];
            int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
            dr += ((int)sr - dr) * (int)a / 255;
            dg += ((int)sg - dg) * (int)a / 255;
            db += ((int)sb - db) * (int)a / 255;
            out[x0 + c] = (uint32_t)dr << 16 | (uint32_t)dg << 8 | (uint32_t)db;
        }
    }
}

// A hollow half-width box: the glyph of a byte that is not CP932.
void draw_replacement(const font& f, int x, int y, unsigned colour) {
    // The outline is inset one pixel on every side. At 16 px it is 8 wide, and its top and bottom
    // run over columns 1..6.
    int w = f.px / 2, h = f.px;
    for (int i = 1; i < w - 1; i++) core_blend_pixel(x + i, y + 1, colour, 255), core_blend_pixel(x + i, y + h - 2, colour, 255);
    for (int j = 1; j < h - 1; j++) core_blend_pixel(x + 1, y + j, colour, 255), core_blend_pixel(x + w - 2, y + j, colour, 255);
}

void record_text(int x, int y, const char* text, unsigned colour, int handle, int px) {
    if (!core_recording) return;
    core_record r{};
    r.kind = RECORD_TEXT;
    r.x1 = x, r.y1 = y;
    r.colour = colour;
    r.font = handle, r.font_size = px;
    r.handle = -1;
    // The text is cut at a CP932 character boundary to fit the record. The -1 leaves the zeroed
    // last byte as the terminator.
    int n = cp932_cut_length(text, (int)sizeof r.text_cp932 - 1);
    memcpy(r.text_cp932, text, n);
    cp932_to_utf8(r.text_cp932, r.text_utf8, sizeof r.text_utf8);
    core_record_draw(r);
}

void draw_string(int x, int y, const char* text, unsigned colour, font& f) {
    const unsigned char* s = (const unsigned char*)text;
    int pen_x = x, cell_y = y;
    while (*s) {
        // A newline returns the pen to x and moves down one cell of px rows.
        if (*s == '\n') {
            pen_x = x, cell_y += f.px, s++;
            continue;
        }
        int length;
        uint32_t cp = cp932_decode(s, &length);
        s += length;
        // An undecodable byte draws the box and advances half a cell. For example, at 16 px it
        // advances 8.
        if (cp == CP932_INVALID) {
            draw_replacement(f, pen_x, cell_y, colour);
            pen_x += f.px / 2;
            continue;
        }
        const glyph& g = glyph_of(f, cp);
        blit_glyph(g, pen_x, cell_y + f.baseline, colour);
        pen_x += g.advance;
    }
}

}  // namespace

// The face name and the trailing arguments are ignored. Sizes 1..512 are accepted, and a thickness
// of 3 or more selects bold.
int plat_create_font(const char* /*face*/, int size, int thickness, int, int, int, int, int) {
    if (size <= 0 || size > 512 || !start_library()) return -1;
    auto f = std::make_unique<font>();
    // On failure the unique_ptr frees the font, and no face needs closing.
    if (FT_New_Face(library, face_path.c_str(), 0, &f->face) != 0) return -1;
    if (FT_Set_Pixel_Sizes(f->face, 0, size) != 0) {
        FT_Done_Face(f->face);
        return -1;
    }
    f->px = size;
    f->bold = thickness >= 3;
    int asc = f->face->ascender, desc = -f->face->descender;
    // Rounding down keeps the underscore of 12 px inside the cell.
    f->baseline = asc + desc > 0 ? (int)((double)size * asc / (asc + desc)) : size;
    // The first empty slot is reused before the list grows.
    for (size_t i = 0; i < fonts.size(); i++)
        if (!fonts[i]) {
            fonts[i] = std::move(f);
            return (int)i;
        }
    fonts.push_back(std::move(f));
    return (int)fonts.size() - 1;
}

// The slot becomes null, so later calls with this handle get -1 from font_of. Deleting the default
// font lets text_default_font make a new one.
int plat_delete_font(int handle) {
    font* f = font_of(handle);
    if (!f) return -1;
    FT_Done_Face(f->face);
    fonts[handle].reset();
    if (handle == default_font) default_font = -2;
    return 0;
}

int text_default_font() {
    if (default_font == -2) default_font = plat_create_font(nullptr, 16, -1, -1, -1, -1, 0, -1);
    return default_font;
}

int text_font_size(int handle) {
    font* f = font_of(handle);
    return f ? f->px : 0;
}

int plat_draw_text(int x, int y, const char* text, unsigned colour, int handle) {
    font* f = font_of(handle);
    if (!f || !text) return -1;
    // The text is recorded even when pixel drawing is off.
    record_text(x, y, text, colour, handle, f->px);
    if (core_draw_pixels) draw_string(x, y, text, colour, *f);
    return 0;
}

int plat_draw_text_default_font(int x, int y, const char* text, unsigned colour) {
    return plat_draw_text(x, y, text, colour, text_default_font());
}

int plat_draw_formatted(int x, int y, unsigned colour, int handle, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the output at 2047 bytes plus the terminator.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return plat_draw_text(x, y, buffer, colour, handle);
}

int plat_draw_formatted_default_font(int x, int y, unsigned colour, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return plat_draw_text(x, y, buffer, colour, text_default_font());
}
