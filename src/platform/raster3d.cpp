// Triangle and line rasterizer. Pixel centres sit at +0.5; edges follow the top-left rule so
// triangles sharing an edge never draw a pixel twice. Every row starts its edge and attribute
// values afresh from the triangle's plane equations, which keeps bands independent.
#include "raster3d.h"

#include <algorithm>
#include <cmath>

namespace {

// A convex polygon clipped against one plane gains at most one vertex, so a triangle clipped
// against all six planes has at most 3 + 6 = 9 vertices. Fanned out, that is 7 triangles, the
// RASTER_MAX_CLIPPED of the header.
constexpr int MAX_POLYGON = 9;

// The distance is zero or more on the inside of plane p. The cases follow the outcode bit order: 0
// is x >= -w, 1 is x <= w, 2 is y >= -w, 3 is y <= w, 4 is z >= 0 and 5 is z <= w. For example,
// with w = 1 and x = 1.5, plane 1 gives -0.5, which is outside.
float plane_distance(const clip_vertex& v, int plane) {
    switch (plane) {
    case 0: return v.w + v.x;
    case 1: return v.w - v.x;
    case 2: return v.w + v.y;
    case 3: return v.w - v.y;
    case 4: return v.z;
    default: return v.w - v.z;
    }
}

// A vertex lying exactly on a plane has distance 0 and counts as inside, so it sets no bit.
int outcode_of(const clip_vertex& v) {
    int code = 0;
    for (int p = 0; p < 6; p++)
        if (plane_distance(v, p) < 0) code |= 1 << p;
    return code;
}

// Position and colour are blended in clip space, before the divide by w, so a vertex cut on a
// plane lands where perspective puts it.
clip_vertex lerp(const clip_vertex& a, const clip_vertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t, a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
            a.b + (b.b - a.b) * t};
}

// Sutherland-Hodgman against one plane; answers the new vertex count.
int clip_polygon(const clip_vertex* in, int n, int plane, clip_vertex* out) {
    int m = 0;
    for (int i = 0; i < n; i++) {
        const clip_vertex& a = in[i];
        const clip_vertex& b = in[(i + 1) % n];
        float da = plane_distance(a, plane), db = plane_distance(b, plane);
        // The vertex a is kept when inside. When the edge a-b changes side, the crossing point at
        // t = da / (da - db) is added. For example, da = 0.5 and db = -1.5 give t = 0.25. The
        // differing signs keep da - db from being zero.
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = lerp(a, b, da / (da - db));
    }
    return m;
}

// This divides by w, which must be above zero, and maps x/w from -1..1 to 0..width. y is flipped
// so that +1 is row 0. For example, with width 1024, x/w = 0 gives 512.
screen_vertex project(const clip_vertex& v, int width, int height) {
    float inv = 1.0f / v.w;
    return {(v.x * inv + 1) * 0.5f * float(width), (1 - v.y * inv) * 0.5f * float(height),
            v.z * inv, v.r * 255.0f, v.g * 255.0f, v.b * 255.0f};
}

// This is the 2-D cross product. For a(0,0), b(10,0), c(0,10) it gives 10*10 - 0*0 = 100, which is
// positive: clockwise with y down.
float signed_area(const screen_vertex& a, const screen_vertex& b, const screen_vertex& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// With clockwise winding and y down, a top edge runs right along a row (dy == 0, dx > 0) and a
// left edge runs upward (dy < 0). A pixel centre lying exactly on such an edge is drawn; on any
// other edge it is not.
bool is_top_left(const screen_vertex& from, const screen_vertex& to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

struct edge {
    float a, b, c;   // a x + b y + c, positive inside
    bool top_left;
};

edge make_edge(const screen_vertex& from, const screen_vertex& to) {
    // (to - from) x (p - from), positive for p inside a clockwise (y down) triangle
    edge e;
    e.a = -(to.y - from.y);
    e.b = to.x - from.x;
    e.c = -(e.a * from.x + e.b * from.y);
    e.top_left = is_top_left(from, to);
    return e;
}

struct plane_eq {
    float dx, dy, at;   // value = at + dx (x - x0) + dy (y - y0)
};

// This is Cramer's rule on the value changes from a to b and from a to c, where area is the same
// doubled signed area. For a(0,0), b(10,0), c(0,10) with values 0, 10, 0: dx = (10*10 - 0)/100 = 1
// and dy = (0 - 10*0)/100 = 0.
plane_eq make_plane(const screen_vertex& a, const screen_vertex& b, const screen_vertex& c,
                    float va, float vb, float vc, float area) {
    float db = vb - va, dc = vc - va;
    plane_eq p;
    p.dx = (db * (c.y - a.y) - dc * (b.y - a.y)) / area;
    p.dy = (dc * (b.x - a.x) - db * (c.x - a.x)) / area;
    p.at = va;
    return p;
}

// Interpolation can carry a channel a little (or, on a sliver, far) outside 0..255.
inline uint32_t pack_colour(float r, float g, float b) {
    // Clamping before rounding keeps each channel in 0..255, so each one fits its 8 bits. For
    // example, 254.6 gives 255 and -3 gives 0.
    const int ri = int(raster_channel(r, 255) + 0.5f);
    const int gi = int(raster_channel(g, 255) + 0.5f);
    const int bi = int(raster_channel(b, 255) + 0.5f);
    return uint32_t(ri << 16 | gi << 8 | bi);
}

}  // namespace

int raster_outcode(const clip_vertex& v) { return outcode_of(v); }

screen_vertex raster_project(const clip_vertex& v, int width, int height) {
    return project(v, width, height);
}

float raster_signed_area(const screen_vertex& a, const screen_vertex& b, const screen_vertex& c) {
    return signed_area(a, b, c);
}

int raster_prepare_triangle(const clip_vertex v[3], int cull, int width, int height,
                            screen_triangle* out) {
    int c0 = outcode_of(v[0]), c1 = outcode_of(v[1]), c2 = outcode_of(v[2]);
    // When all three vertices are outside the same plane, nothing of the triangle can be visible.
    if (c0 & c1 & c2) return 0;
    clip_vertex poly_a[MAX_POLYGON], poly_b[MAX_POLYGON];
    int n = 3;
    poly_a[0] = v[0];
    poly_a[1] = v[1];
    poly_a[2] = v[2];
    clip_vertex* cur = poly_a;
    clip_vertex* next = poly_b;
    // Only planes that at least one vertex is outside are clipped against. Every other plane would
    // return the polygon unchanged.
    int crossing = c0 | c1 | c2;
    for (int p = 0; p < 6 && n >= 3; p++) {
        if (!(crossing & (1 << p))) continue;
        n = clip_polygon(cur, n, p, next);
        // The two buffers alternate, so cur always holds the newest polygon.
        std::swap(cur, next);
    }
    if (n < 3) return 0;
    screen_vertex s[MAX_POLYGON];
    for (int i = 0; i < n; i++) {
        // A vertex with w at or below zero cannot be divided by, so the whole triangle is dropped
        // rather than drawn in part.
        if (cur[i].w <= 0) return 0;
        s[i] = project(cur[i], width, height);
    }
    int count = 0;
    // The clipped polygon is convex, so a fan from s[0] covers it with n - 2 triangles.
    for (int i = 1; i + 1 < n; i++) {
        screen_triangle t{{s[0], s[i], s[i + 1]}};
        float area = signed_area(t.v[0], t.v[1], t.v[2]);
        // A negative area is a back face. It is dropped when culling; otherwise it is turned
        // clockwise by swapping two vertices, because the fill draws only positive areas.
        if (area < 0) {
            if (cull == RASTER_CULL_BACK) continue;
            std::swap(t.v[1], t.v[2]);
        } else if (area == 0) {
            continue;
        }
        out[count++] = t;
    }
    return count;
}

void raster_fill_triangle(const raster_target& target, const screen_triangle& t) {
    const screen_vertex& a = t.v[0];
    const screen_vertex& b = t.v[1];
    const screen_vertex& c = t.v[2];
    float area = signed_area(a, b, c);
    // The test is written as !(area > 0) so that a NaN area is refused as well as zero or negative
    // areas.
    if (!(area > 0)) return;
    float min_x = std::min({a.x, b.x, c.x}), max_x = std::max({a.x, b.x, c.x});
    float min_y = std::min({a.y, b.y, c.y}), max_y = std::max({a.y, b.y, c.y});
    // Pixel x has its centre at x + 0.5, so floor(min_x - 0.5) and ceil(max_x - 0.5) take in every
    // centre the triangle could cover. For example, min_x = 3.7 gives 3 and max_x = 10.2 gives 10.
    // The edge test then decides each pixel.
    int x0 = std::max(0, int(std::floor(min_x - 0.5f)));
    int x1 = std::min(target.width - 1, int(std::ceil(max_x - 0.5f)));
    int y0 = std::max(target.row_begin, int(std::floor(min_y - 0.5f)));
    int y1 = std::min(target.row_end - 1, int(std::ceil(max_y - 0.5f)));
    if (x0 > x1 || y0 > y1) return;
    // Rows fall into blocks of 2^band_shift rows. When none of the blocks this box spans belongs
    // to this band, the setup is skipped. For example, with shift 4, count 2 and index 1, rows
    // 0..15 are block 0, and 0 % 2 = 0 is not 1, so the call returns.
    if (target.band_count > 1) {
        int block = y0 >> target.band_shift, last = y1 >> target.band_shift;
        while (block <= last && block % target.band_count != target.band_index) block++;
        if (block > last) return;
    }
    edge e[3] = {make_edge(a, b), make_edge(b, c), make_edge(c, a)};
    plane_eq pz = make_plane(a, b, c, a.z, b.z, c.z, area);
    plane_eq pr = make_plane(a, b, c, a.r, b.r, c.r, area);
    plane_eq pg = make_plane(a, b, c, a.g, b.g, c.g, area);
    plane_eq pb = make_plane(a, b, c, a.b, b.b, c.b, area);
    float start_x = float(x0) + 0.5f;
    for (int y = y0; y <= y1; y++) {
        // Each row starts again from start_x and its own py, so a band's pixels never depend on
        // rows that another thread drew.
        if (((y >> target.band_shift) % target.band_count) != target.band_index) continue;
        float py = float(y) + 0.5f;
        float w[3];
        for (int i = 0; i < 3; i++) w[i] = e[i].a * start_x + e[i].b * py + e[i].c;
        // Attribute planes are measured from vertex a, whose value is the plane's at.
        float rx = start_x - a.x, ry = py - a.y;
        float z = pz.at + pz.dx * rx + pz.dy * ry;
        float r = pr.at + pr.dx * rx + pr.dy * ry;
        float g = pg.at + pg.dx * rx + pg.dy * ry;
        float bl = pb.at + pb.dx * rx + pb.dy * ry;
        uint32_t* colour_row = target.colour + size_t(y) * size_t(target.width);
        float* depth_row = target.depth + size_t(y) * size_t(target.width);
        for (int x = x0; x <= x1; x++) {
            bool inside = true;
            for (int i = 0; i < 3; i++)
                if (w[i] < 0 || (w[i] == 0 && !e[i].top_left)) inside = false;
            // Colour is written only with depth, and only when strictly nearer. A NaN z fails both
            // comparisons and draws nothing.
            if (inside && z < depth_row[x] && z >= 0) {
                depth_row[x] = z;
                colour_row[x] = pack_colour(r, g, bl);
            }
            // Moving one pixel right adds each function's x gradient. Steps add up only within the
            // row.
            for (int i = 0; i < 3; i++) w[i] += e[i].a;
            z += pz.dx;
            r += pr.dx;
            g += pg.dx;
            bl += pb.dx;
        }
    }
}

void raster_line(const raster_target& target, const clip_vertex& a, const clip_vertex& b,
                 uint32_t colour) {
    // This clips the parameter range against the same six planes. t0 rises where a is outside and
    // t1 falls where b is outside. For example, da = -1 and db = 3 give t0 = 0.25. An end pair
    // outside the same plane draws nothing.
    float t0 = 0, t1 = 1;
    for (int p = 0; p < 6; p++) {
        float da = plane_distance(a, p), db = plane_distance(b, p);
        if (da < 0 && db < 0) return;
        if (da < 0) t0 = std::max(t0, da / (da - db));
        else if (db < 0) t1 = std::min(t1, da / (da - db));
    }
    // When t0 > t1, the parts left inside by different planes do not overlap.
    if (t0 > t1) return;
    clip_vertex ca = lerp(a, b, t0), cb = lerp(a, b, t1);
    if (ca.w <= 0 || cb.w <= 0) return;
    screen_vertex sa = project(ca, target.width, target.height);
    screen_vertex sb = project(cb, target.width, target.height);
    float dx = sb.x - sa.x, dy = sb.y - sa.y, dz = sb.z - sa.z;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return;   // NaN input
    // The longer screen extent, rounded up, makes each step move at most one pixel. Zero steps
    // draw just the single point, with inv set to 0.
    int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    float inv = steps > 0 ? 1.0f / float(steps) : 0;
    for (int i = 0; i <= steps; i++) {
        float t = float(i) * inv;
        int x = int(std::floor(sa.x + dx * t));
        int y = int(std::floor(sa.y + dy * t));
        if (x < 0 || x >= target.width || y < target.row_begin || y >= target.row_end) continue;
        // This uses the same row window, band filter and depth rule as the triangle fill.
        if (((y >> target.band_shift) % target.band_count) != target.band_index) continue;
        float z = sa.z + dz * t;
        size_t at = size_t(y) * size_t(target.width) + size_t(x);
        if (z >= 0 && z < target.depth[at]) {
            target.depth[at] = z;
            target.colour[at] = colour;
        }
    }
}
