// The z-buffered triangle and line rasterizer under the 3-D models. Vertices arrive in clip
// space (Direct3D style: -w <= x, y <= w and 0 <= z <= w are inside); triangles are clipped,
// projected to frame pixels and culled once, then filled band by band, so a frame split over
// threads by rows is byte for byte the frame of one thread.
#pragma once

#include <cmath>
#include <cstdint>

struct raster_target {
    uint32_t* colour;    // 0x00RRGGBB
    float* depth;        // 0 near .. 1 far; a pixel is drawn when nearer than what is there
    int width, height;
    int row_begin, row_end;   // the rows this call may write
    // Of those, only rows with (y >> band_shift) % band_count == band_index (bands of threads).
    int band_shift, band_count, band_index;
};

struct clip_vertex {
    float x, y, z, w;
    float r, g, b;       // 0..1
};

struct screen_vertex {
    float x, y, z;       // pixels (centres at +0.5), depth 0..1
    float r, g, b;       // 0..255
};

struct screen_triangle {
    screen_vertex v[3];  // clockwise on screen (positive area with y down)
};

enum { RASTER_CULL_NONE = 0, RASTER_CULL_BACK = 1 };

// A colour channel held to 0..top, a non-finite one (a damaged model's) to 0: every colour is
// held so before it is interpolated or converted, as a NaN or huge float has no int.
inline float raster_channel(float v, float top) {
    if (!std::isfinite(v) || v < 0) return 0;
    return v > top ? top : v;
}

// Largest number of triangles one clipped triangle becomes.
constexpr int RASTER_MAX_CLIPPED = 7;

// Bits of the clip planes (x >= -w, x <= w, y >= -w, y <= w, z >= 0, z <= w) a vertex is outside.
int raster_outcode(const clip_vertex& v);
// Frame pixel position, depth and 0..255 colour of a vertex in front of the camera.
screen_vertex raster_project(const clip_vertex& v, int width, int height);
// Twice the area, positive for a triangle clockwise on screen (a front face).
float raster_signed_area(const screen_vertex& a, const screen_vertex& b, const screen_vertex& c);

// Clips, projects and culls one triangle (front faces are clockwise on screen; without
// culling back faces are turned round); writes up to RASTER_MAX_CLIPPED triangles.
int raster_prepare_triangle(const clip_vertex v[3], int cull, int width, int height,
                            screen_triangle* out);
void raster_fill_triangle(const raster_target& target, const screen_triangle& t);
// One depth-tested line of one colour, end point included.
void raster_line(const raster_target& target, const clip_vertex& a, const clip_vertex& b,
                 uint32_t colour);
