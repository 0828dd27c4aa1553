// Images: PNG (libpng) and JPEG (libjpeg) decoded to RGBA once, drawn alpha-blended or opaque,
// optionally mirrored left to right.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>
#include <cstring>
#include <memory>
#include <vector>

#include "platform_internal.h"

namespace {

// Four bytes per pixel in R, G, B, A order, rows top to bottom, width * height * 4 bytes in all.
struct image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// A handle is an index here; a deleted image leaves a null slot that the next load reuses, so
// other handles stay valid.
std::vector<std::unique_ptr<image>> images;

// libpng's simplified reader converts any PNG to 8-bit RGBA.
bool read_png(const char* path, image& out) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) return false;
    png.format = PNG_FORMAT_RGBA;
    out.width = (int)png.width, out.height = (int)png.height;
    out.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        // Releases libpng's read state when decoding fails part way.
        png_image_free(&png);
        return false;
    }
    return true;
}

// manager comes first so the pointer libjpeg keeps in info->err can be cast back to the whole
// struct in jpeg_fail.
struct jpeg_failure {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back into read_jpeg.
void jpeg_fail(j_common_ptr info) { longjmp(((jpeg_failure*)info->err)->jump, 1); }

bool read_jpeg(FILE* file, image& out) {
    jpeg_decompress_struct info;
    jpeg_failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpeg_fail;
    std::vector<uint8_t> row;
    // Any libjpeg error in the calls below comes back here; the decompressor is destroyed and the
    // image refused.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Asks for RGB output so each scanline has 3 bytes a pixel, whatever the file's colour space.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = (int)info.output_width, out.height = (int)info.output_height;
    // Alpha is filled with 255 up front; each row then overwrites only the three colour bytes of
    // every pixel.
    out.rgba.assign((size_t)out.width * out.height * 4, 255);
    row.resize((size_t)out.width * 3);
    while (info.output_scanline < info.output_height) {
        int y = (int)info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out.width; x++)
            memcpy(&out.rgba[((size_t)y * out.width + x) * 4], &row[(size_t)x * 3], 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Decodes by the file's first bytes, whatever its name says.
std::unique_ptr<image> read_image(const char* path) {
    if (!path) return nullptr;
    FILE* file = fopen(path, "rb");
    if (!file) return nullptr;
    unsigned char magic[8] = {};
    size_t n = fread(magic, 1, sizeof magic, file);
    auto img = std::make_unique<image>();
    bool ok = false;
    // A PNG is reopened by path, so its file is closed first; a JPEG is read from the same file
    // after rewinding past the signature bytes.
    if (n == 8 && png_sig_cmp(magic, 0, 8) == 0) {
        fclose(file);
        ok = read_png(path, *img);
    } else if (n >= 2 && magic[0] == 0xFF && magic[1] == 0xD8) {
        rewind(file);
        ok = read_jpeg(file, *img);
        fclose(file);
    } else {
        fclose(file);
    }
    // Unknown formats, decode failures and zero-sized images all give null.
    if (!ok || img->width <= 0 || img->height <= 0) return nullptr;
    return img;
}

// Pixels off the frame are skipped one by one; mirrored reads each row from its right end. Without
// transparent every pixel overwrites at alpha 255.
void blit(const image& img, int x, int y, bool mirrored, bool transparent) {
    for (int r = 0; r < img.height; r++) {
        int fy = y + r;
        if ((unsigned)fy >= (unsigned)FRAME_HEIGHT) continue;
        for (int c = 0; c < img.width; c++) {
            int fx = x + c;
            if ((unsigned)fx >= (unsigned)FRAME_WIDTH) continue;
            int sc = mirrored ? img.width - 1 - c : c;
            const uint8_t* p = &img.rgba[((size_t)r * img.width + sc) * 4];
            // RGBA bytes to 0xRRGGBB.
            unsigned colour = (unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2];
            core_blend_pixel(fx, fy, colour, transparent ? p[3] : 255);
        }
    }
}

// The path is stored as CP932 and converted to UTF-8 as well, so a record can be matched by either
// form.
void record_image(int x, int y, int handle, int mirrored, int transparent, const char* path) {
    if (!core_recording) return;
    core_record r{};
    r.kind = RECORD_IMAGE;
    r.x1 = x, r.y1 = y;
    r.handle = handle;
    r.font = -1;
    r.mirrored = mirrored, r.transparent = transparent;
    if (path) {
        snprintf(r.text_cp932, sizeof r.text_cp932, "%s", path);
        cp932_to_utf8(r.text_cp932, r.text_utf8, sizeof r.text_utf8);
    }
    core_record_draw(r);
}

// Null for handles out of range and for deleted images.
image* image_of(int handle) {
    if (handle < 0 || handle >= (int)images.size()) return nullptr;
    return images[handle].get();
}

}  // namespace

// flags is not read.
int plat_load_image(const char* path, int /*flags*/) {
    std::unique_ptr<image> img = read_image(path);
    if (!img) return -1;
    for (size_t i = 0; i < images.size(); i++)
        if (!images[i]) {
            images[i] = std::move(img);
            return (int)i;
        }
    images.push_back(std::move(img));
    return (int)images.size() - 1;
}

int plat_delete_image(int handle) {
    if (!image_of(handle)) return -1;
    images[handle].reset();
    return 0;
}

int plat_draw_image_mirrored(int x, int y, int handle, int transparent) {
    image* img = image_of(handle);
    if (!img) return -1;
    record_image(x, y, handle, 1, transparent, nullptr);
    if (core_draw_pixels) blit(*img, x, y, true, transparent != 0);
    return 0;
}

// Decodes the file on every call and drops it afterwards; the record carries handle -1 and the
// path instead.
int plat_draw_image_file(int x, int y, const char* path, int transparent) {
    std::unique_ptr<image> img = read_image(path);
    if (!img) return -1;
    record_image(x, y, -1, 0, transparent, path);
    if (core_draw_pixels) blit(*img, x, y, false, transparent != 0);
    return 0;
}
