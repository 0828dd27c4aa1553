// VMD motion reader and evaluation: bone keys with their Bezier curves, bound to a model's bones
// by the first 15 CP932 bytes of the bone name, evaluated to one local pose per bone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pmx.h"

constexpr size_t VMD_BONE_KEY_BYTES = 111;
constexpr size_t VMD_MAX_FILE_BYTES = 64u << 20;

struct vmd_bone_key {
    char name[16];              // CP932, NUL-padded, at most 15 bytes
    uint32_t frame;             // 30 a second
    float position[3];          // offset from the rest position
    float rotation[4];          // quaternion x, y, z, w
    uint8_t interpolation[64];  // as stored; channel i (X, Y, Z, rotation) at i, i+4, i+8, i+12
};

struct vmd_motion {
    std::string model_name;     // CP932
    std::vector<vmd_bone_key> bone_keys;
};

int vmd_read(const uint8_t* data, size_t size, vmd_motion* out);   // 0, or -1 when malformed
int vmd_read_file(const char* path, vmd_motion* out);

// One key of one bone, curve control points scaled to 0..1: curve[channel] = x1, y1, x2, y2.
struct vmd_track_key {
    float frame;
    float position[3];
    float rotation[4];
    float curve[4][4];
};

struct vmd_tracks {
    std::vector<int> first, count;     // per model bone, into keys
    std::vector<vmd_track_key> keys;   // per bone sorted by frame
    float total_time;                  // the largest key frame of the motion
};

struct bone_pose {
    float position[3];
    float rotation[4];
};

// Keys of bones the model does not have are dropped; bones without keys stay at rest.
void vmd_bind(const vmd_motion& motion, const pmx_model& model, vmd_tracks* out);
// Local pose of every bone at time (frames); out has one entry per model bone.
void vmd_evaluate(const vmd_tracks& tracks, float time, bone_pose* out);
// The curve's y at x = t (0..1), control points (x1, y1), (x2, y2) in 0..1.
float vmd_bezier(const float curve[4], float t);
