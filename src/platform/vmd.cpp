// VMD reader and evaluation. Rotations between keys use normalised linear interpolation
// (no trigonometry), so poses are the same on every machine.
#include "vmd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Bytes are read little-endian whatever the host order, so 01 02 00 00 gives 513.
uint32_t get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float get_f32(const uint8_t* p) {
    uint32_t bits = get_u32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// Each record is laid out as a 15-byte name, a u32 frame at 15, three position floats at 19, four
// rotation floats at 31 and 64 interpolation bytes at 47. Zeroing first leaves every byte of name
// past the 15 copied ones at zero.
void parse_bone_key(const uint8_t* p, vmd_bone_key* k) {
    std::memset(k->name, 0, sizeof k->name);
    std::memcpy(k->name, p, 15);
    k->frame = get_u32(p + 15);
    for (int i = 0; i < 3; i++) k->position[i] = get_f32(p + 19 + 4 * i);
    for (int i = 0; i < 4; i++) k->rotation[i] = get_f32(p + 31 + 4 * i);
    std::memcpy(k->interpolation, p + 47, 64);
}

// The key name ends at its first NUL within 15 bytes, and only the bone name's first 15 bytes
// count. A 20-byte bone name therefore matches a key holding its 15-byte prefix.
bool same_bone_name(const char* key_name, const std::string& bone_cp932) {
    size_t key_len = strnlen(key_name, 15);
    size_t bone_len = std::min<size_t>(bone_cp932.size(), 15);
    return key_len == bone_len && std::memcmp(key_name, bone_cp932.data(), key_len) == 0;
}

// A zero or NaN length fails len > 0, so the rotation becomes the identity, with w last.
void normalise(float q[4]) {
    float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (len > 0) {
        for (int i = 0; i < 4; i++) q[i] /= len;
    } else {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
    }
}

vmd_track_key make_track_key(const vmd_bone_key& k) {
    vmd_track_key t;
    t.frame = float(k.frame);
    std::memcpy(t.position, k.position, sizeof t.position);
    std::memcpy(t.rotation, k.rotation, sizeof t.rotation);
    normalise(t.rotation);
    for (int ch = 0; ch < 4; ch++)
        for (int j = 0; j < 4; j++) t.curve[ch][j] = k.interpolation[ch + 4 * j] / 127.0f;
    return t;
}

void interpolate(const vmd_track_key& a, const vmd_track_key& b, float time, bone_pose* out) {
    // The curve of the later key b shapes the span leading to it. The caller ensures b.frame >
    // a.frame, so t lies in 0..1.
    float t = (time - a.frame) / (b.frame - a.frame);
    for (int i = 0; i < 3; i++) {
        float s = vmd_bezier(b.curve[i], t);
        out->position[i] = a.position[i] + (b.position[i] - a.position[i]) * s;
    }
    float s = vmd_bezier(b.curve[3], t);
    float dot = 0;
    for (int i = 0; i < 4; i++) dot += a.rotation[i] * b.rotation[i];
    // Flipping b when the dot product is negative blends toward the same rotation along the
    // shorter way. Renormalising then makes the straight blend a unit rotation again.
    float sign = dot < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 4; i++)
        out->rotation[i] = a.rotation[i] * (1 - s) + sign * b.rotation[i] * s;
    normalise(out->rotation);
}

void pose_from_key(const vmd_track_key& k, bone_pose* out) {
    std::memcpy(out->position, k.position, sizeof out->position);
    std::memcpy(out->rotation, k.rotation, sizeof out->rotation);
}

}  // namespace

int vmd_read(const uint8_t* data, size_t size, vmd_motion* out) {
    *out = {};
    // The 30-byte header starts with a 25-byte signature. The name field after it is 20 bytes in
    // the newer form and 10 in the older.
    if (!data || size < 30 || size > VMD_MAX_FILE_BYTES) return -1;
    size_t name_bytes;
    if (std::memcmp(data, "Vocaloid Motion Data 0002", 25) == 0) name_bytes = 20;
    else if (std::memcmp(data, "Vocaloid Motion Data file", 25) == 0) name_bytes = 10;
    else return -1;
    size_t at = 30;
    if (size - at < name_bytes + 4) return -1;
    out->model_name.assign(reinterpret_cast<const char*>(data + at), strnlen(reinterpret_cast<const char*>(data + at), name_bytes));
    at += name_bytes;
    uint32_t count = get_u32(data + at);
    at += 4;
    // Dividing the bytes left by the record size bounds the count without any overflowing
    // multiply, so resize never reaches past the data.
    if (count > (size - at) / VMD_BONE_KEY_BYTES) return -1;
    out->bone_keys.resize(count);
    for (uint32_t i = 0; i < count; i++, at += VMD_BONE_KEY_BYTES)
        parse_bone_key(data + at, &out->bone_keys[i]);
    // Morph keys and the camera, light and shadow sections may be missing at the end; when
    // the morph count is there its keys must be too.
    if (size - at >= 4) {
        uint32_t morphs = get_u32(data + at);
        // Morph records are 23 bytes each and are only counted, not kept.
        if (morphs > (size - at - 4) / 23) {
            *out = {};
            return -1;
        }
    } else if (size != at) {
        *out = {};
        return -1;
    }
    return 0;
}

int vmd_read_file(const char* path, vmd_motion* out) {
    std::vector<uint8_t> bytes;
    *out = {};
    if (read_whole_file(path, VMD_MAX_FILE_BYTES, &bytes) != 0) return -1;
    return vmd_read(bytes.data(), bytes.size(), out);
}

// This is a cubic Bézier from (0,0) to (1,1) with control points (x1,y1) and (x2,y2). It finds s
// where x(s) = t, then answers y(s).
float vmd_bezier(const float curve[4], float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float x1 = curve[0], y1 = curve[1], x2 = curve[2], y2 = curve[3];
    if (x1 == y1 && x2 == y2) return t;   // control points on the diagonal: a straight line
    // Bisection on the curve parameter: x(s) rises monotonically for control x in 0..1.
    float lo = 0, hi = 1, s = t;
    // 24 halvings narrow s to within 2^-24, about the precision of a float.
    for (int i = 0; i < 24; i++) {
        s = (lo + hi) * 0.5f;
        float r = 1 - s;
        float x = 3 * r * r * s * x1 + 3 * r * s * s * x2 + s * s * s;
        if (x < t) lo = s;
        else hi = s;
    }
    float r = 1 - s;
    return 3 * r * r * s * y1 + 3 * r * s * s * y2 + s * s * s;
}

// Each bone's keys sit together in keys, at first[b] for count[b] entries. total_time is the
// latest frame of any key, including keys naming bones the model lacks.
void vmd_bind(const vmd_motion& motion, const pmx_model& model, vmd_tracks* out) {
    size_t bones = model.bones.size();
    out->first.assign(bones, 0);
    out->count.assign(bones, 0);
    out->keys.clear();
    out->total_time = 0;
    for (const vmd_bone_key& k : motion.bone_keys) out->total_time = std::max(out->total_time, float(k.frame));
    for (size_t b = 0; b < bones; b++) {
        out->first[b] = int(out->keys.size());
        for (const vmd_bone_key& k : motion.bone_keys)
            if (same_bone_name(k.name, model.bones[b].name_cp932)) out->keys.push_back(make_track_key(k));
        auto begin = out->keys.begin() + out->first[b];
        // The stable sort keeps keys on the same frame in file order.
        std::stable_sort(begin, out->keys.end(),
                         [](const vmd_track_key& x, const vmd_track_key& y) { return x.frame < y.frame; });
        out->count[b] = int(out->keys.size()) - out->first[b];
    }
}

// out must hold one pose per bone of the bound model. A bone with no keys stays at the identity
// pose, and times outside the keys hold the first or last key.
void vmd_evaluate(const vmd_tracks& tracks, float time, bone_pose* out) {
    for (size_t b = 0; b < tracks.first.size(); b++) {
        bone_pose& pose = out[b];
        pose = {{0, 0, 0}, {0, 0, 0, 1}};
        int n = tracks.count[b];
        if (n == 0) continue;
        const vmd_track_key* keys = tracks.keys.data() + tracks.first[b];
        if (n == 1 || time <= keys[0].frame) { pose_from_key(keys[0], &pose); continue; }
        if (time >= keys[n - 1].frame) { pose_from_key(keys[n - 1], &pose); continue; }
        // lo ends on the last key at or before time. For frames 0, 10 and 20 at time 15, lo = 1
        // and hi = 2, giving t = 0.5. With two keys on frame 10 at time 10, lo lands on the later
        // one.
        int lo = 0, hi = n - 1;   // keys[lo].frame <= time < keys[hi].frame
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (keys[mid].frame <= time) lo = mid;
            else hi = mid;
        }
        if (keys[hi].frame == keys[lo].frame) pose_from_key(keys[hi], &pose);
        else interpolate(keys[lo], keys[hi], time, &pose);
    }
}
