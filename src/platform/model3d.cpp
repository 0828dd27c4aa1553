// 3-D models, camera and light over the software frame.
//
// Conventions: left-handed, Y up, row vectors (p' = p M), vertical field of view 60 degrees,
// aspect 4:3, depth 0 at the near plane and 1 at the far plane. The view matrix is laid out as
// Direct3D's look-at: rows 0-2 hold the camera axes as columns, row 3 the translation.
//
// Course positions reach millions of units, where a float has half a unit of precision: the
// camera is kept in double, and every vertex is taken to the camera's frame as (model
// position - camera position) in double before anything is rounded to float.
//
// A fresh platform has the camera at (512, 384, -665.1) looking at (512, 384, 0) (the z = 0
// plane then maps one unit to one frame pixel, Y up), near 10 and far 10000, and the light
// shining along (0, -0.5, 0.866) (from above and behind that camera) with its position at the
// camera. The light is white: a lit colour is ambient + diffuse (N.L) + specular (N.H)^power of
// the material, clamped to 0..1 (a non-finite one is 0), with H for the eye direction of the
// model's position. Textures are not sampled: models draw in their material colours.
//
// Models are skinned on the CPU (BDEF1, BDEF2, BDEF4; SDEF as BDEF2; IK and inherited
// rotations are not applied), lit per vertex and filled at once into the shared frame with its
// depth buffer, so 3-D and 2-D drawing of a frame overlap in call order. The work of a model can
// be shared with one worker thread (model3d_set_thread_count(2)); each vertex and row is then
// computed the same whichever thread does it. One thread is the default: handing over twice per
// model cost more than it saved on a busy machine (see bench/).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core.h"
#include "model3d.h"
#include "plat.h"
#include "pmx.h"
#include "raster3d.h"
#include "vmd.h"

namespace {

constexpr int MAX_MODELS = 256;
constexpr double TAN_HALF_FOV_INV = 1.7320508075688772;   // 1 / tan(30 degrees)
constexpr double ASPECT = double(FRAME_WIDTH) / double(FRAME_HEIGHT);

// ---- deterministic trigonometry (libm's variants differ between machines) ----

void sin_cos(double a, double* s, double* c) {
    constexpr double PIO2_HI = 1.5707963267341256e+00;
    constexpr double PIO2_LO = 6.077100506506192e-11;
    constexpr double TWO_OVER_PI = 0.6366197723675814;
    double k = std::floor(a * TWO_OVER_PI + 0.5);
    double r = (a - k * PIO2_HI) - k * PIO2_LO;
    double r2 = r * r;
    double sr = r, term = r;
    double cr = 1, cterm = 1;
    for (int i = 1; i <= 9; i++) {
        term *= -r2 / double((2 * i) * (2 * i + 1));
        sr += term;
        cterm *= -r2 / double((2 * i - 1) * (2 * i));
        cr += cterm;
    }
    int q = int(std::fmod(k, 4.0));
    if (q < 0) q += 4;
    switch (q) {
    case 0: *s = sr; *c = cr; break;
    case 1: *s = cr; *c = -sr; break;
    case 2: *s = -sr; *c = -cr; break;
    default: *s = -cr; *c = sr; break;
    }
}

// ---- small matrix types ----

struct mat3d { double m[3][3]; };

mat3d mul(const mat3d& a, const mat3d& b) {
    mat3d r;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// Rotation about X, then Y, then Z, as Direct3D's row-vector matrices.
mat3d rotation_xyz(const double angle[3]) {
    double sx, cx, sy, cy, sz, cz;
    sin_cos(angle[0], &sx, &cx);
    sin_cos(angle[1], &sy, &cy);
    sin_cos(angle[2], &sz, &cz);
    mat3d rx = {{{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}}};
    mat3d ry = {{{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}}};
    mat3d rz = {{{cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1}}};
    return mul(mul(rx, ry), rz);
}

// Bone transform: p' = p r + t.
struct mat34 {
    float r[3][3];
    float t[3];
};

mat34 compose(const mat34& a, const mat34& b) {   // a first, then b
    mat34 out;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            out.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
        out.t[i] = a.t[0] * b.r[0][i] + a.t[1] * b.r[1][i] + a.t[2] * b.r[2][i] + b.t[i];
    }
    return out;
}

void quaternion_matrix(const float q[4], float r[3][3]) {
    float x = q[0], y = q[1], z = q[2], w = q[3];
    r[0][0] = 1 - 2 * (y * y + z * z);
    r[0][1] = 2 * (x * y + z * w);
    r[0][2] = 2 * (x * z - y * w);
    r[1][0] = 2 * (x * y - z * w);
    r[1][1] = 1 - 2 * (x * x + z * z);
    r[1][2] = 2 * (y * z + x * w);
    r[2][0] = 2 * (x * z + y * w);
    r[2][1] = 2 * (y * z - x * w);
    r[2][2] = 1 - 2 * (x * x + y * y);
}

// ---- models ----

struct material_colour {
    float ambient[3], diffuse[4], specular[3];
    int power;
    bool double_sided;
};

struct model {
    pmx_model mesh;
    vmd_motion motion;
    bool has_motion = false;
    vmd_tracks tracks;
    bool attached = false;
    float anim_time = 0;
    bool pose_dirty = true;
    float position[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    std::vector<material_colour> colours;
    std::vector<int> bone_order;          // parents before children
    std::vector<int> bone_parent;         // cycles broken
    std::vector<bone_pose> pose;
    std::vector<mat34> bone_global, skin;
    std::vector<float> skinned;           // 6 per vertex: position, normal
    float bound_centre[3] = {0, 0, 0};    // a sphere holding the model in any pose
    float bound_radius = 0;
};

std::unique_ptr<model> models[MAX_MODELS];

// Scratch of the draw in progress, sized at load for the largest model.
struct vertex_light {
    clip_vertex clip;
    screen_vertex screen;   // when code is 0
    int code;               // raster_outcode
    float n_dot_l, n_dot_h;
    unsigned lit_draw;      // screen.r, g, b hold the colour of lit_material in draw lit_draw
    int lit_material;
};
unsigned draw_serial = 0;
std::vector<vertex_light> scratch_vertices;
std::vector<screen_triangle> scratch_triangles;

// ---- camera and light ----

struct camera_state {
    double eye[3];
    double axis[3][3];      // x, y, z of the camera in world coordinates
    double near_distance, far_distance;
    plat_matrix view;       // as last set or derived
};

const camera_state DEFAULT_CAMERA = {
    {512.0, 384.0, -384.0 * TAN_HALF_FOV_INV},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    10.0, 10000.0,
    {},
};
const plat_vec3 DEFAULT_LIGHT_DIRECTION = {0.0f, -0.5f, 0.8660254f};
const plat_vec3 DEFAULT_LIGHT_POSITION = {512.0f, 384.0f, -665.10754f};

camera_state camera = DEFAULT_CAMERA;
bool camera_view_ready = false;
plat_vec3 light_direction = DEFAULT_LIGHT_DIRECTION;
plat_vec3 light_position = DEFAULT_LIGHT_POSITION;

void derive_view_matrix() {
    plat_matrix& v = camera.view;
    std::memset(&v, 0, sizeof v);
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 3; col++) v.m[row][col] = float(camera.axis[col][row]);
    for (int col = 0; col < 3; col++) {
        const double* a = camera.axis[col];
        v.m[3][col] = float(-(a[0] * camera.eye[0] + a[1] * camera.eye[1] + a[2] * camera.eye[2]));
    }
    v.m[3][3] = 1;
    camera_view_ready = true;
}

struct view_point {
    double x, y, z;   // camera frame
};

view_point to_view(const double rel[3]) {
    const double (*a)[3] = camera.axis;
    return {rel[0] * a[0][0] + rel[1] * a[0][1] + rel[2] * a[0][2],
            rel[0] * a[1][0] + rel[1] * a[1][1] + rel[2] * a[1][2],
            rel[0] * a[2][0] + rel[1] * a[2][1] + rel[2] * a[2][2]};
}

struct projection {
    double xs, ys, zs, zt;   // clip x = xs x, y = ys y, z = zs z + zt, w = z
};

projection current_projection() {
    double n = camera.near_distance, f = camera.far_distance;
    return {TAN_HALF_FOV_INV / ASPECT, TAN_HALF_FOV_INV, f / (f - n), -n * f / (f - n)};
}

// Out-of-range doubles (absurd model scales) become the largest floats, never undefined.
float clamped_float(double v) {
    constexpr double LIMIT = 3.0e38;
    return float(v > LIMIT ? LIMIT : (v < -LIMIT ? -LIMIT : v));
}

clip_vertex to_clip(const view_point& v, const projection& p) {
    return {clamped_float(v.x * p.xs), clamped_float(v.y * p.ys), clamped_float(v.z * p.zs + p.zt),
            clamped_float(v.z), 0, 0, 0};
}

clip_vertex world_to_clip(plat_vec3 point) {
    double rel[3] = {double(point.x) - camera.eye[0], double(point.y) - camera.eye[1],
                     double(point.z) - camera.eye[2]};
    return to_clip(to_view(rel), current_projection());
}

raster_target frame_target() {
    return {core_frame, core_depth, FRAME_WIDTH, FRAME_HEIGHT, 0, FRAME_HEIGHT, 0, 1, 0};
}

// ---- two threads: the caller and one worker ----
// A job is a number of chunks that both threads claim one by one; each chunk's result does
// not depend on which thread ran it. The caller never waits for the worker to wake up: when
// the worker is slow to come, the caller runs every chunk itself. The worker spins a little
// between jobs (a frame hands over twice per model) and sleeps when no frame is drawn.

constexpr int BAND_ROWS_SHIFT = 3;     // rows go to bands in blocks of 8
constexpr int FILL_BANDS = 4;          // interleaved bands of a fill shared by two threads
constexpr size_t VERTEX_CHUNK = 128;
constexpr int SPIN_LIMIT = 20000;

using chunk_function = void (*)(void* context, int chunk, int chunks);

// Never destroyed: the worker may still wait on them while the program exits.
struct worker_sync {
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<uint64_t> state{0};     // job generation << 32 | next chunk to claim
    std::atomic<uint32_t> done{0};      // chunks of the current job finished
    std::atomic<chunk_function> function{nullptr};
    std::atomic<void*> context{nullptr};
    std::atomic<int> chunks{0};
};
worker_sync& worker = *new worker_sync;
bool worker_started = false;
bool worker_running = false;
int thread_count = 1;
uint32_t job_generation = 0;

inline void cpu_relax() { __builtin_ia32_pause(); }

// Claims and runs chunks of job generation until none are left (or another job began).
void run_chunks(uint32_t generation) {
    uint64_t s = worker.state.load(std::memory_order_acquire);
    for (;;) {
        if (uint32_t(s >> 32) != generation) return;
        int chunk = int(uint32_t(s));
        int chunks = worker.chunks.load(std::memory_order_relaxed);
        if (chunk >= chunks) return;
        if (!worker.state.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel)) continue;
        worker.function.load(std::memory_order_relaxed)(worker.context.load(std::memory_order_relaxed),
                                                        chunk, chunks);
        worker.done.fetch_add(1, std::memory_order_release);
        s = worker.state.load(std::memory_order_acquire);
    }
}

void worker_loop() {
    uint32_t seen = 0;
    for (;;) {
        uint32_t g;
        int spins = 0;
        while ((g = uint32_t(worker.state.load(std::memory_order_acquire) >> 32)) == seen) {
            if (++spins < SPIN_LIMIT) {
                cpu_relax();
                continue;
            }
            std::unique_lock<std::mutex> lock(worker.mutex);
            worker.wake.wait(lock, [&] {
                return uint32_t(worker.state.load(std::memory_order_acquire) >> 32) != seen;
            });
        }
        seen = g;
        run_chunks(g);
    }
}

void start_worker_once() {
    if (worker_started) return;
    worker_started = true;
    if (std::thread::hardware_concurrency() < 2) return;
    std::thread(worker_loop).detach();
    worker_running = true;
}

void run_chunked(chunk_function function, void* context, int chunks) {
    if (thread_count == 1 || chunks <= 1) {
        for (int c = 0; c < chunks; c++) function(context, c, chunks);
        return;
    }
    uint32_t g = ++job_generation;
    worker.function.store(function, std::memory_order_relaxed);
    worker.context.store(context, std::memory_order_relaxed);
    worker.chunks.store(chunks, std::memory_order_relaxed);
    worker.done.store(0, std::memory_order_relaxed);
    worker.state.store(uint64_t(g) << 32, std::memory_order_release);
    { std::lock_guard<std::mutex> lock(worker.mutex); }
    worker.wake.notify_one();
    run_chunks(g);
    for (int spins = 0; worker.done.load(std::memory_order_acquire) != uint32_t(chunks); spins++) {
        if (spins < SPIN_LIMIT) cpu_relax();
        else std::this_thread::yield();
    }
}

struct fill_job {
    const screen_triangle* triangles;
    size_t count;
};

void fill_band(void* context, int band, int bands) {
    const fill_job& job = *static_cast<const fill_job*>(context);
    raster_target target = frame_target();
    target.band_shift = BAND_ROWS_SHIFT;
    target.band_count = bands;
    target.band_index = band;
    for (size_t i = 0; i < job.count; i++) raster_fill_triangle(target, job.triangles[i]);
}

void fill_triangles(const screen_triangle* triangles, size_t count) {
    fill_job job{triangles, count};
    run_chunked(fill_band, &job, thread_count > 1 && count >= 64 ? FILL_BANDS : 1);
}

// ---- model set-up ----

model* find_model(int handle) {
    if (handle < 0 || handle >= MAX_MODELS) return nullptr;
    return models[handle].get();
}

std::string motion_path_for(const char* path) {
    std::string p = path;
    size_t n = p.size();
    if (n >= 4 && p[n - 4] == '.' && std::tolower(static_cast<unsigned char>(p[n - 3])) == 'p' &&
        std::tolower(static_cast<unsigned char>(p[n - 2])) == 'm' &&
        std::tolower(static_cast<unsigned char>(p[n - 1])) == 'x')
        p.resize(n - 4);
    return p + ".vmd";
}

int bone_depth(const std::vector<int>& parent, int b) {
    int depth = 0;
    for (int p = parent[size_t(b)]; p >= 0; p = parent[size_t(p)])
        if (++depth > int(parent.size())) return -1;
    return depth;
}

void order_bones(model& m) {
    size_t n = m.mesh.bones.size();
    m.bone_parent.resize(n);
    for (size_t b = 0; b < n; b++) m.bone_parent[b] = m.mesh.bones[b].parent;
    std::vector<int> depth(n);
    for (size_t b = 0; b < n; b++) {
        depth[b] = bone_depth(m.bone_parent, int(b));
        if (depth[b] < 0) {   // a loop of parents: this bone becomes a root
            m.bone_parent[b] = -1;
            depth[b] = 0;
        }
    }
    for (size_t b = 0; b < n; b++) depth[b] = bone_depth(m.bone_parent, int(b));
    m.bone_order.resize(n);
    for (size_t b = 0; b < n; b++) m.bone_order[b] = int(b);
    std::stable_sort(m.bone_order.begin(), m.bone_order.end(),
                     [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
}

void init_colours(model& m) {
    m.colours.resize(m.mesh.materials.size());
    for (size_t i = 0; i < m.colours.size(); i++) {
        const pmx_material& src = m.mesh.materials[i];
        material_colour& c = m.colours[i];
        std::memcpy(c.ambient, src.ambient, sizeof c.ambient);
        std::memcpy(c.diffuse, src.diffuse, sizeof c.diffuse);
        std::memcpy(c.specular, src.specular, sizeof c.specular);
        float p = src.specular_power;
        c.power = p > 0 ? int(std::min(p, 255.0f) + 0.5f) : 0;
        c.double_sided = (src.flags & PMX_MATERIAL_DOUBLE_SIDED) != 0;
    }
}

// The rest pose's bounding sphere, doubled: limbs swing, but not that far.
void compute_bound(model& m) {
    if (m.mesh.vertices.empty()) return;
    float lo[3], hi[3];
    for (int j = 0; j < 3; j++) lo[j] = hi[j] = m.mesh.vertices[0].position[j];
    for (const pmx_vertex& v : m.mesh.vertices)
        for (int j = 0; j < 3; j++) {
            lo[j] = std::min(lo[j], v.position[j]);
            hi[j] = std::max(hi[j], v.position[j]);
        }
    float r2 = 0;
    for (int j = 0; j < 3; j++) m.bound_centre[j] = (lo[j] + hi[j]) / 2;
    for (const pmx_vertex& v : m.mesh.vertices) {
        float d2 = 0;
        for (int j = 0; j < 3; j++) d2 += (v.position[j] - m.bound_centre[j]) * (v.position[j] - m.bound_centre[j]);
        r2 = std::max(r2, d2);
    }
    m.bound_radius = 2 * std::sqrt(r2);
}

bool is_outside_frustum(const model& m) {
    if (m.mesh.bones.empty() && m.mesh.vertices.empty()) return true;
    double angle[3] = {m.rotation[0], m.rotation[1], m.rotation[2]};
    mat3d rot = rotation_xyz(angle);
    double rel[3];
    for (int j = 0; j < 3; j++) {
        rel[j] = double(m.position[j]) - camera.eye[j];
        for (int i = 0; i < 3; i++) rel[j] += double(m.bound_centre[i]) * double(m.scale[i]) * rot.m[i][j];
    }
    double scale = std::max({std::fabs(m.scale[0]), std::fabs(m.scale[1]), std::fabs(m.scale[2])});
    double r = double(m.bound_radius) * scale;
    view_point v = to_view(rel);
    projection p = current_projection();
    if (v.z + r < camera.near_distance || v.z - r > camera.far_distance) return true;
    // Side planes through the eye: x xs = +-z and y ys = +-z.
    double nx = std::sqrt(p.xs * p.xs + 1), ny = std::sqrt(p.ys * p.ys + 1);
    if ((p.xs * v.x - v.z) / nx > r || (-p.xs * v.x - v.z) / nx > r) return true;
    if ((p.ys * v.y - v.z) / ny > r || (-p.ys * v.y - v.z) / ny > r) return true;
    return false;
}

void size_scratch(const model& m) {
    size_t vertices = m.mesh.vertices.size();
    size_t triangles = m.mesh.indices.size() / 3 * RASTER_MAX_CLIPPED;
    if (scratch_vertices.size() < vertices) scratch_vertices.resize(vertices);
    if (scratch_triangles.size() < triangles) scratch_triangles.resize(triangles);
}

// ---- pose and skinning ----

void compute_pose(model& m) {
    if (m.attached) vmd_evaluate(m.tracks, m.anim_time, m.pose.data());
    else for (bone_pose& p : m.pose) p = {{0, 0, 0}, {0, 0, 0, 1}};
    for (int b : m.bone_order) {
        const pmx_bone& bone = m.mesh.bones[size_t(b)];
        int parent = m.bone_parent[size_t(b)];
        mat34 local;
        quaternion_matrix(m.pose[size_t(b)].rotation, local.r);
        for (int i = 0; i < 3; i++) {
            float rest = bone.position[i] - (parent >= 0 ? m.mesh.bones[size_t(parent)].position[i] : 0);
            local.t[i] = rest + m.pose[size_t(b)].position[i];
        }
        m.bone_global[size_t(b)] = parent >= 0 ? compose(local, m.bone_global[size_t(parent)]) : local;
        mat34 unrest = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                        {-bone.position[0], -bone.position[1], -bone.position[2]}};
        m.skin[b] = compose(unrest, m.bone_global[size_t(b)]);
    }
}

void skin_vertices(model& m, size_t begin, size_t end) {
    for (size_t i = begin; i < end; i++) {
        const pmx_vertex& v = m.mesh.vertices[i];
        float* out = &m.skinned[i * 6];
        float p[3] = {0, 0, 0}, nrm[3] = {0, 0, 0};
        for (int k = 0; k < 4; k++) {
            if (v.bone[k] < 0 || v.weight[k] == 0) continue;
            const mat34& s = m.skin[size_t(v.bone[k])];
            float w = v.weight[k];
            for (int j = 0; j < 3; j++) {
                p[j] += w * (v.position[0] * s.r[0][j] + v.position[1] * s.r[1][j] +
                             v.position[2] * s.r[2][j] + s.t[j]);
                nrm[j] += w * (v.normal[0] * s.r[0][j] + v.normal[1] * s.r[1][j] + v.normal[2] * s.r[2][j]);
            }
        }
        std::memcpy(out, p, sizeof p);
        std::memcpy(out + 3, nrm, sizeof nrm);
    }
}

void copy_rest_pose(model& m, size_t begin, size_t end) {
    for (size_t i = begin; i < end; i++) {
        std::memcpy(&m.skinned[i * 6], m.mesh.vertices[i].position, 12);
        std::memcpy(&m.skinned[i * 6 + 3], m.mesh.vertices[i].normal, 12);
    }
}

// ---- drawing ----

void normalised(float v[3]) {
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0) {
        float inv = 1.0f / len;
        for (int i = 0; i < 3; i++) v[i] *= inv;
    }
}

// What every vertex of one draw shares.
struct vertex_setup {
    mat3d world;              // scale, then rotation
    float normal_m[3][3];     // inverse scale, then rotation (renormalised per vertex)
    double offset[3];         // model position - eye
    float to_light[3];
    float half[3];            // between light and eye, seen from the model's position
    projection proj;
};

vertex_setup make_vertex_setup(const model& m) {
    vertex_setup v;
    double angle[3] = {m.rotation[0], m.rotation[1], m.rotation[2]};
    mat3d rot = rotation_xyz(angle);
    for (int i = 0; i < 3; i++) {
        double inv = m.scale[i] != 0 ? 1.0 / double(m.scale[i]) : 0.0;
        for (int j = 0; j < 3; j++) {
            v.world.m[i][j] = double(m.scale[i]) * rot.m[i][j];
            v.normal_m[i][j] = float(inv * rot.m[i][j]);
        }
    }
    for (int i = 0; i < 3; i++) v.offset[i] = double(m.position[i]) - camera.eye[i];
    v.to_light[0] = -light_direction.x;
    v.to_light[1] = -light_direction.y;
    v.to_light[2] = -light_direction.z;
    normalised(v.to_light);
    // One eye direction for the whole model (a distant viewer, as fixed-function lighting
    // does): the runners are small against their distance from the camera.
    float to_eye[3] = {clamped_float(-v.offset[0]), clamped_float(-v.offset[1]), clamped_float(-v.offset[2])};
    normalised(to_eye);
    for (int i = 0; i < 3; i++) v.half[i] = v.to_light[i] + to_eye[i];
    normalised(v.half);
    v.proj = current_projection();
    return v;
}

void transform_vertices(const model& m, const vertex_setup& setup, size_t begin, size_t end) {
    const mat3d& world = setup.world;
    const float (*normal_m)[3] = setup.normal_m;
    const float* to_light = setup.to_light;
    for (size_t i = begin; i < end; i++) {
        const float* s = &m.skinned[i * 6];
        double rel[3];
        for (int j = 0; j < 3; j++)
            rel[j] = double(s[0]) * world.m[0][j] + double(s[1]) * world.m[1][j] +
                     double(s[2]) * world.m[2][j] + setup.offset[j];
        vertex_light& out = scratch_vertices[i];
        out.clip = to_clip(to_view(rel), setup.proj);
        out.code = raster_outcode(out.clip);
        if (out.code == 0) out.screen = raster_project(out.clip, FRAME_WIDTH, FRAME_HEIGHT);
        out.lit_draw = 0;
        float n[3];
        for (int j = 0; j < 3; j++)
            n[j] = s[3] * normal_m[0][j] + s[4] * normal_m[1][j] + s[5] * normal_m[2][j];
        normalised(n);
        const float* half = setup.half;
        out.n_dot_l = n[0] * to_light[0] + n[1] * to_light[1] + n[2] * to_light[2];
        out.n_dot_h = n[0] * half[0] + n[1] * half[1] + n[2] * half[2];
    }
}

struct vertex_job {
    model* m;
    vertex_setup setup;
    bool skin;        // the pose changed: skin before transforming
};

void vertex_chunk(void* context, int chunk, int) {
    vertex_job& job = *static_cast<vertex_job*>(context);
    size_t n = job.m->mesh.vertices.size();
    size_t begin = size_t(chunk) * VERTEX_CHUNK, end = std::min(n, begin + VERTEX_CHUNK);
    if (job.skin) {
        if (job.m->mesh.bones.empty()) copy_rest_pose(*job.m, begin, end);
        else skin_vertices(*job.m, begin, end);
    }
    transform_vertices(*job.m, job.setup, begin, end);
}

void process_vertices(model& m) {
    vertex_job job{&m, make_vertex_setup(m), m.pose_dirty};
    if (m.pose_dirty && !m.mesh.bones.empty()) compute_pose(m);
    m.pose_dirty = false;
    draw_serial++;
    if (draw_serial == 0) draw_serial = 1;
    run_chunked(vertex_chunk, &job, int((m.mesh.vertices.size() + VERTEX_CHUNK - 1) / VERTEX_CHUNK));
}

float integer_power(float base, int exponent) {
    float result = 1;
    while (exponent > 0) {
        if (exponent & 1) result *= base;
        base *= base;
        exponent >>= 1;
    }
    return result;
}

clip_vertex lit_vertex(const vertex_light& v, const material_colour& c) {
    clip_vertex out = v.clip;
    float diffuse = v.n_dot_l > 0 ? v.n_dot_l : 0;
    float specular = 0;
    if (diffuse > 0 && v.n_dot_h > 0 && c.power > 0) specular = integer_power(v.n_dot_h, c.power);
    float rgb[3];
    for (int j = 0; j < 3; j++) {
        rgb[j] = raster_channel(c.ambient[j] + c.diffuse[j] * diffuse + c.specular[j] * specular, 1);
    }
    out.r = rgb[0];
    out.g = rgb[1];
    out.b = rgb[2];
    return out;
}

const screen_vertex& lit_screen_vertex(vertex_light& v, int material, const material_colour& c) {
    if (v.lit_draw != draw_serial || v.lit_material != material) {
        clip_vertex lit = lit_vertex(v, c);
        v.screen.r = lit.r * 255.0f;
        v.screen.g = lit.g * 255.0f;
        v.screen.b = lit.b * 255.0f;
        v.lit_draw = draw_serial;
        v.lit_material = material;
    }
    return v.screen;
}

// Triangles wholly inside the view (nearly all) are culled before they are lit and need no
// clipping; the rest go through the clipper, which gives the same pixels for the same input.
size_t prepare_material(const model& m, int material, size_t first, size_t end,
                        screen_triangle* out) {
    const material_colour& c = m.colours[size_t(material)];
    int cull = c.double_sided ? RASTER_CULL_NONE : RASTER_CULL_BACK;
    size_t count = 0;
    for (size_t i = first; i + 3 <= end; i += 3) {
        vertex_light& a = scratch_vertices[m.mesh.indices[i]];
        vertex_light& b = scratch_vertices[m.mesh.indices[i + 1]];
        vertex_light& d = scratch_vertices[m.mesh.indices[i + 2]];
        if (a.code & b.code & d.code) continue;
        if ((a.code | b.code | d.code) == 0) {
            float area = raster_signed_area(a.screen, b.screen, d.screen);
            if (area == 0 || (area < 0 && cull == RASTER_CULL_BACK)) continue;
            screen_triangle& t = out[count++];
            t.v[0] = lit_screen_vertex(a, material, c);
            t.v[1] = lit_screen_vertex(area < 0 ? d : b, material, c);
            t.v[2] = lit_screen_vertex(area < 0 ? b : d, material, c);
            continue;
        }
        clip_vertex corner[3] = {lit_vertex(a, c), lit_vertex(b, c), lit_vertex(d, c)};
        count += size_t(raster_prepare_triangle(corner, cull, FRAME_WIDTH, FRAME_HEIGHT, &out[count]));
    }
    return count;
}

size_t prepare_triangles(const model& m) {
    size_t count = 0, first = 0;
    for (size_t mat = 0; mat < m.mesh.materials.size(); mat++) {
        size_t end = first + size_t(m.mesh.materials[mat].face_index_count);
        if (m.colours[mat].diffuse[3] > 0)
            count += prepare_material(m, int(mat), first, end, &scratch_triangles[count]);
        first = end;
    }
    return count;
}

void record_model(int handle, const model& m) {
    core_record r{};
    r.kind = RECORD_MODEL;
    r.handle = handle;
    for (int i = 0; i < 3; i++) {
        r.v[i] = m.position[i];
        r.v[3 + i] = m.rotation[i];
        r.v[6 + i] = m.scale[i];
    }
    plat_vec3 s = plat_world_to_screen({m.position[0], m.position[1], m.position[2]});
    auto to_pixel = [](float v) { return v > 1e9f ? 1000000000 : (v < -1e9f ? -1000000000 : int(v)); };
    r.x1 = std::isfinite(s.x) ? to_pixel(s.x) : 0;   // far off screen when behind the camera
    r.y1 = std::isfinite(s.y) ? to_pixel(s.y) : 0;
    core_record_draw(r);
}

void record_camera(const double target[3]) {
    core_record r{};
    r.kind = RECORD_CAMERA;
    for (int i = 0; i < 3; i++) {
        r.v[i] = float(camera.eye[i]);
        r.v[3 + i] = float(target[i]);
    }
    core_record_draw(r);
}

void record_light() {
    core_record r{};
    r.kind = RECORD_LIGHT;
    r.v[0] = light_direction.x;
    r.v[1] = light_direction.y;
    r.v[2] = light_direction.z;
    r.v[3] = light_position.x;
    r.v[4] = light_position.y;
    r.v[5] = light_position.z;
    core_record_draw(r);
}

bool is_finite(plat_vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int set_material(int handle, int material, plat_float_color colour, int which) {
    model* m = find_model(handle);
    if (!m || material < 0 || material >= int(m->colours.size())) return -1;
    material_colour& c = m->colours[size_t(material)];
    float rgb[3] = {colour.r, colour.g, colour.b};
    float* dst = which == 0 ? c.ambient : which == 1 ? c.diffuse : c.specular;
    std::memcpy(dst, rgb, sizeof rgb);
    if (which == 1) c.diffuse[3] = colour.a;
    return 0;
}

}  // namespace

void model3d_reset_view() {
    camera = DEFAULT_CAMERA;
    camera_view_ready = false;
    light_direction = DEFAULT_LIGHT_DIRECTION;
    light_position = DEFAULT_LIGHT_POSITION;
}

void model3d_set_thread_count(int threads) {
    if (threads <= 1) {
        thread_count = 1;
        return;
    }
    start_worker_once();
    if (worker_running) thread_count = 2;
}

int plat_load_model(const char* path) {
    if (!path) return -1;
    int handle = -1;
    for (int i = 0; i < MAX_MODELS && handle < 0; i++)
        if (!models[i]) handle = i;
    if (handle < 0) return -1;
    auto m = std::make_unique<model>();
    if (pmx_read_file(path, &m->mesh) != 0) return -1;
    m->has_motion = vmd_read_file(motion_path_for(path).c_str(), &m->motion) == 0;
    order_bones(*m);
    init_colours(*m);
    compute_bound(*m);
    m->pose.resize(m->mesh.bones.size());
    m->bone_global.resize(m->mesh.bones.size());
    m->skin.resize(m->mesh.bones.size());
    m->skinned.resize(m->mesh.vertices.size() * 6);
    size_scratch(*m);
    models[handle] = std::move(m);
    return handle;
}

int plat_delete_model(int handle) {
    if (!find_model(handle)) return -1;
    models[handle].reset();
    return 0;
}

int plat_draw_model(int handle) {
    model* m = find_model(handle);
    if (!m) return -1;
    record_model(handle, *m);
    if (!core_draw_pixels || is_outside_frustum(*m)) return 0;
    process_vertices(*m);
    size_t count = prepare_triangles(*m);
    fill_triangles(scratch_triangles.data(), count);
    return 0;
}

int plat_set_model_position(int handle, plat_vec3 position) {
    model* m = find_model(handle);
    if (!m) return -1;
    m->position[0] = position.x;
    m->position[1] = position.y;
    m->position[2] = position.z;
    return 0;
}

plat_vec3 plat_get_model_position(int handle) {
    model* m = find_model(handle);
    if (!m) return {0, 0, 0};
    return {m->position[0], m->position[1], m->position[2]};
}

int plat_set_model_rotation(int handle, plat_vec3 radians) {
    model* m = find_model(handle);
    if (!m) return -1;
    m->rotation[0] = radians.x;
    m->rotation[1] = radians.y;
    m->rotation[2] = radians.z;
    return 0;
}

int plat_set_model_scale(int handle, plat_vec3 scale) {
    model* m = find_model(handle);
    if (!m) return -1;
    m->scale[0] = scale.x;
    m->scale[1] = scale.y;
    m->scale[2] = scale.z;
    return 0;
}

// Only animation 0 exists: the motion file beside the model (or beside source_model).
int plat_attach_animation(int handle, int anim_index, int source_model, int name_check) {
    (void)name_check;
    model* m = find_model(handle);
    if (!m || anim_index != 0) return -1;
    model* source = source_model < 0 ? m : find_model(source_model);
    if (!source || !source->has_motion) return -1;
    vmd_bind(source->motion, m->mesh, &m->tracks);
    m->attached = true;
    m->anim_time = 0;
    m->pose_dirty = true;
    return 0;
}

float plat_animation_total_time(int handle, int attachment) {
    model* m = find_model(handle);
    if (!m || !m->attached || attachment != 0) return 0;
    return m->tracks.total_time;
}

int plat_set_animation_time(int handle, int attachment, float time) {
    model* m = find_model(handle);
    if (!m || !m->attached || attachment != 0 || !std::isfinite(time)) return -1;
    if (time != m->anim_time) m->pose_dirty = true;
    m->anim_time = time;
    return 0;
}

int plat_set_material_ambient(int model, int material, plat_float_color colour) {
    return set_material(model, material, colour, 0);
}

int plat_set_material_diffuse(int model, int material, plat_float_color colour) {
    return set_material(model, material, colour, 1);
}

int plat_set_material_specular(int model, int material, plat_float_color colour) {
    return set_material(model, material, colour, 2);
}

int plat_set_camera_near_far(float near_distance, float far_distance) {
    if (!(near_distance > 0) || !(far_distance > near_distance) || !std::isfinite(far_distance))
        return -1;
    camera.near_distance = near_distance;
    camera.far_distance = far_distance;
    return 0;
}

int plat_set_camera_position_target(plat_vec3 position, plat_vec3 target) {
    if (!is_finite(position) || !is_finite(target)) return -1;
    double eye[3] = {position.x, position.y, position.z};
    double at[3] = {target.x, target.y, target.z};
    double z[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    double len = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    std::memcpy(camera.eye, eye, sizeof eye);
    if (len > 0) {
        for (double& c : z) c /= len;
        double x[3] = {z[2], 0, -z[0]};   // up x z with up = +Y
        double xl = std::sqrt(x[0] * x[0] + x[2] * x[2]);
        if (xl > 1e-12) {
            x[0] /= xl;
            x[2] /= xl;
        } else {   // looking straight up or down: keep the previous right axis
            std::memcpy(x, camera.axis[0], sizeof x);
        }
        double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
        std::memcpy(camera.axis[0], x, sizeof x);
        std::memcpy(camera.axis[1], y, sizeof y);
        std::memcpy(camera.axis[2], z, sizeof z);
    }
    derive_view_matrix();
    record_camera(at);
    return 0;
}

plat_matrix plat_get_view_matrix() {
    if (!camera_view_ready) derive_view_matrix();
    return camera.view;
}

int plat_set_view_matrix(plat_matrix view) {
    for (int col = 0; col < 3; col++)
        for (int row = 0; row < 3; row++) camera.axis[col][row] = view.m[row][col];
    for (int i = 0; i < 3; i++) {
        camera.eye[i] = -(double(view.m[3][0]) * camera.axis[0][i] +
                          double(view.m[3][1]) * camera.axis[1][i] +
                          double(view.m[3][2]) * camera.axis[2][i]);
    }
    camera.view = view;
    camera_view_ready = true;
    double target[3];
    for (int i = 0; i < 3; i++) target[i] = camera.eye[i] + camera.axis[2][i];
    record_camera(target);
    return 0;
}

int plat_is_outside_view(plat_vec3 point) {
    clip_vertex c = world_to_clip(point);
    return (c.x < -c.w || c.x > c.w || c.y < -c.w || c.y > c.w || c.z < 0 || c.z > c.w) ? 1 : 0;
}

// Behind the camera the answer is the mirrored projection; plat_is_outside_view says 1 there.
plat_vec3 plat_world_to_screen(plat_vec3 point) {
    double rel[3] = {double(point.x) - camera.eye[0], double(point.y) - camera.eye[1],
                     double(point.z) - camera.eye[2]};
    view_point v = to_view(rel);
    projection p = current_projection();
    double w = v.z != 0 ? v.z : 1e-9;
    double sx = (v.x * p.xs / w + 1) * 0.5 * FRAME_WIDTH;
    double sy = (1 - v.y * p.ys / w) * 0.5 * FRAME_HEIGHT;
    double sz = (v.z * p.zs + p.zt) / w;
    return {clamped_float(sx), clamped_float(sy), clamped_float(sz)};
}

int plat_draw_line_3d(plat_vec3 from, plat_vec3 to, unsigned colour) {
    core_record r{};
    r.kind = RECORD_LINE_3D;
    r.v[0] = from.x; r.v[1] = from.y; r.v[2] = from.z;
    r.v[3] = to.x; r.v[4] = to.y; r.v[5] = to.z;
    r.colour = colour;
    core_record_draw(r);
    if (!core_draw_pixels) return 0;
    raster_target target = frame_target();
    raster_line(target, world_to_clip(from), world_to_clip(to), colour & 0xFFFFFFu);
    return 0;
}

plat_vec3 plat_get_light_direction() { return light_direction; }
plat_vec3 plat_get_light_position() { return light_position; }

int plat_set_light_direction(plat_vec3 direction) {
    if (!is_finite(direction) || (direction.x == 0 && direction.y == 0 && direction.z == 0)) return -1;
    light_direction = direction;
    record_light();
    return 0;
}

int plat_set_light_position(plat_vec3 position) {
    if (!is_finite(position)) return -1;
    light_position = position;
    record_light();
    return 0;
}
