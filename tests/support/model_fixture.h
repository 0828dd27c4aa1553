// A small PMX model with every weight kind, a texture, two materials and a three-bone chain,
// and a motion for it; the reader and 3-D tests build their files (and broken ones) from these.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "../../tools/runner_assets/asset_write.h"

// Every vertex faces -z with edge scale 1, and its UV comes from its position, so (1, 1) gets UV
// (0.5, 0.25); unused bone slots stay -1 and unused weights stay 0.
inline pmx_vertex fixture_vertex(float x, float y, float z, uint8_t kind) {
    pmx_vertex v{};
    v.position[0] = x; v.position[1] = y; v.position[2] = z;
    v.normal[2] = -1;
    v.uv[0] = x * 0.5f; v.uv[1] = y * 0.25f;
    v.weight_kind = kind;
    for (int i = 0; i < 4; i++) v.bone[i] = -1;
    // The weights per kind are one full weight, a 0.25/0.75 pair, and an even SDEF pair on bones 1
    // and 2 whose C, R0 and R1 each have a different single nonzero axis; any other kind gets four
    // weights summing to 1 that use bone 1 twice.
    switch (kind) {
    case PMX_BDEF1: v.bone[0] = 0; v.weight[0] = 1; break;
    case PMX_BDEF2: v.bone[0] = 0; v.bone[1] = 1; v.weight[0] = 0.25f; v.weight[1] = 0.75f; break;
    case PMX_SDEF:
        v.bone[0] = 1; v.bone[1] = 2; v.weight[0] = 0.5f; v.weight[1] = 0.5f;
        v.sdef_c[1] = 1; v.sdef_r0[0] = 2; v.sdef_r1[2] = 3;
        break;
    default:
        v.bone[0] = 0; v.bone[1] = 1; v.bone[2] = 2; v.bone[3] = 1;
        v.weight[0] = 0.1f; v.weight[1] = 0.2f; v.weight[2] = 0.3f; v.weight[3] = 0.4f;
    }
    v.edge_scale = 1;
    return v;
}

// encoding 0 (UTF-16LE) or 1 (UTF-8); index sizes for vertex, texture, material, bone, morph, rigid.
inline pmx_model fixture_model(uint8_t encoding = 0, int vertex_index = 2, int other_index = 1) {
    // index_size holds the vertex index size first and the five others after it. The four
    // vertices, one per weight kind, make two triangles, and the two materials take three indices
    // each, so together they cover all six.
    pmx_model m{};
    m.version = 2.0f;
    m.text_encoding = encoding;
    m.index_size[0] = uint8_t(vertex_index);
    for (int i = 1; i < 6; i++) m.index_size[i] = uint8_t(other_index);
    m.name = "テスト";
    m.name_en = "test";
    m.comment = "コメント";
    m.vertices = {fixture_vertex(0, 0, 0, PMX_BDEF1), fixture_vertex(1, 0, 0, PMX_BDEF2),
                  fixture_vertex(0, 1, 0, PMX_BDEF4), fixture_vertex(1, 1, 0, PMX_SDEF)};
    m.indices = {0, 2, 1, 1, 2, 3};
    m.textures = {"tex\\肌.png"};
    for (int i = 0; i < 2; i++) {
        pmx_material mat{};
        mat.name = i == 0 ? "肌" : "シャツ";
        mat.diffuse[0] = 0.5f; mat.diffuse[1] = 0.25f * float(i); mat.diffuse[2] = 0.125f; mat.diffuse[3] = 1;
        mat.specular[0] = 0.1f;
        mat.specular_power = 5;
        mat.ambient[1] = 0.3f;
        mat.flags = i == 0 ? PMX_MATERIAL_DOUBLE_SIDED : 0;
        // Only the first material is double-sided and uses texture 0; the second has -1 and a
        // different diffuse green, so the two can be told apart.
        mat.texture = i == 0 ? 0 : -1;
        mat.face_index_count = 3;
        m.materials.push_back(mat);
    }
    const char* names[3] = {"センター", "上半身", "とても長い名前のボーン"};   // the last is over 15 CP932 bytes
    for (int i = 0; i < 3; i++) {
        pmx_bone b{};
        b.name = names[i];
        b.position[1] = float(i) * 2;
        // Bone i's parent is i - 1, which makes a chain whose root has parent -1, with heads at y
        // 0, 2 and 4; the middle and last bones add different flag sets to the shared base.
        b.parent = i - 1;
        b.flags = 0x001A | (i == 1 ? PMX_BONE_IK | PMX_BONE_INHERIT_ROTATION | PMX_BONE_LOCAL_AXES : 0) |
                  (i == 2 ? PMX_BONE_TAIL_IS_BONE | PMX_BONE_FIXED_AXIS | PMX_BONE_EXTERNAL_PARENT : 0);
        m.bones.push_back(b);
    }
    return m;
}

inline vmd_bone_key fixture_key(const std::string& cp932_name, uint32_t frame, float y, float angle_sin,
                                float angle_cos) {
    vmd_bone_key k{};
    // The zeroed key pads shorter names with zeros, and a name longer than the 15-byte field is
    // cut, as the third fixture bone's name is.
    std::memcpy(k.name, cp932_name.data(), std::min<size_t>(15, cp932_name.size()));
    k.frame = frame;
    k.position[1] = y;
    // Only the quaternion's x and w are set, from the two arguments; y and z stay zero.
    k.rotation[0] = angle_sin;
    k.rotation[3] = angle_cos;
    for (int ch = 0; ch < 4; ch++) {
        k.interpolation[ch] = 20;
        k.interpolation[ch + 4] = 20;
        k.interpolation[ch + 8] = 107;
        k.interpolation[ch + 12] = 107;
    }
    return k;
}

inline bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Succeeds only when every byte was written and the close also succeeded; the file is closed
    // even after a short write.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<uint8_t> read_bytes(const std::string& path) {
    std::vector<uint8_t> out;
    read_whole_file(path.c_str(), 1u << 28, &out);
    return out;
}
