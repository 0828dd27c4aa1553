// Writers for PMX 2.0 models and VMD motions, the inverse of the readers in src/platform: the
// runner asset tool writes its files with them and the reader tests build their fixtures
// (and broken variants) with them. Header only, so both can include it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform_internal.h"
#include "pmx.h"
#include "vmd.h"

// The CP932 bytes of a UTF-8 text (motion files name bones in CP932).
inline std::string cp932_of(const std::string& utf8) {
    // One byte more than the UTF-8 length gives room for a terminator. The string keeps exactly
    // the n bytes the converter returns.
    std::vector<char> out(utf8.size() + 1);
    int n = utf8_to_cp932(utf8.c_str(), out.data(), int(utf8.size()));
    return std::string(out.data(), size_t(n));
}

// Byte offsets where each section of a written PMX begins (the count that opens it).
struct pmx_sections {
    // Each member is the offset of the 4-byte count that opens its section; end is the total size.
    // Tests can use these offsets to damage one chosen count.
    size_t vertices, faces, textures, materials, bones, morphs, display_frames, rigid_bodies,
        joints, end;
};

namespace asset_write {

// Appends n raw bytes unchanged; the header signature and the index-size block are written this
// way.
inline void put_bytes(std::vector<uint8_t>& out, const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}
inline void put_u8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
// Writes the low byte first: 0x1234 becomes 34 12.
inline void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void put_i32(std::vector<uint8_t>& out, int32_t v) {
    // The value is turned unsigned before shifting so negative values keep their two's-complement
    // bytes: -1 becomes FF FF FF FF.
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(u >> (8 * i)));
}
// Copies the float's bit pattern unchanged, so 2.0f is written as 00 00 00 40.
inline void put_f32(std::vector<uint8_t>& out, float v) {
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    put_i32(out, bits);
}
inline void put_floats(std::vector<uint8_t>& out, const float* v, int n) {
    for (int i = 0; i < n; i++) put_f32(out, v[i]);
}
// Any size other than 1 or 2 writes 4 bytes. Narrow sizes keep only the low bits, so -1 becomes FF
// at size 1 and FF FF at size 2.
inline void put_index(std::vector<uint8_t>& out, int64_t v, int size) {
    if (size == 1) put_u8(out, uint8_t(v));
    else if (size == 2) put_u16(out, uint16_t(v));
    else put_i32(out, int32_t(v));
}

// The lead byte alone chooses the length, and continuation bytes are not checked. A sequence cut
// off at the end of the string stops the inner loop early. Example: E3 81 82 has len 3 and gives
// ((3 << 6 | 1) << 6) | 2 = 0x3042.
inline std::u32string decode_utf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + size_t(k) < s.size(); k++)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out += cp;
        i += size_t(len);
    }
    return out;
}

// Encoding 1 writes the UTF-8 bytes as they are. Any other value writes UTF-16LE. Either way the
// prefix is a byte count, not a character count. Code points above U+FFFF become surrogate pairs:
// U+1F600 minus 0x10000 is 0xF600, giving D83D then DE00.
inline void put_text(std::vector<uint8_t>& out, const std::string& utf8, int encoding) {
    if (encoding == 1) {
        put_i32(out, int32_t(utf8.size()));
        put_bytes(out, utf8.data(), utf8.size());
        return;
    }
    std::vector<uint8_t> bytes;
    for (char32_t cp : decode_utf8(utf8)) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put_u16(bytes, uint16_t(0xD800 + (cp >> 10)));
            put_u16(bytes, uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            put_u16(bytes, uint16_t(cp));
        }
    }
    put_i32(out, int32_t(bytes.size()));
    put_bytes(out, bytes.data(), bytes.size());
}

// The bone index width is index_size[3], and every extra UV is written as four zero floats. Only
// BDEF1, BDEF2 and SDEF are spelled out. Any other weight kind writes four bone indexes and four
// weights.
inline void put_vertex(std::vector<uint8_t>& out, const pmx_model& m, const pmx_vertex& v) {
    int bone = m.index_size[3];
    put_floats(out, v.position, 3);
    put_floats(out, v.normal, 3);
    put_floats(out, v.uv, 2);
    for (int i = 0; i < 4 * m.additional_uv_count; i++) put_f32(out, 0);
    put_u8(out, v.weight_kind);
    switch (v.weight_kind) {
    case PMX_BDEF1:
        put_index(out, v.bone[0], bone);
        break;
    case PMX_BDEF2:
    case PMX_SDEF:
        put_index(out, v.bone[0], bone);
        put_index(out, v.bone[1], bone);
        put_f32(out, v.weight[0]);
        // SDEF is BDEF2's two bones and one weight, followed by the C, R0 and R1 vectors.
        if (v.weight_kind == PMX_SDEF) {
            put_floats(out, v.sdef_c, 3);
            put_floats(out, v.sdef_r0, 3);
            put_floats(out, v.sdef_r1, 3);
        }
        break;
    default:
        for (int i = 0; i < 4; i++) put_index(out, v.bone[i], bone);
        put_floats(out, v.weight, 4);
    }
    put_f32(out, v.edge_scale);
}

// Texture indexes use index_size[1]. The English name and the memo are empty. The sphere texture
// is -1, and the toon flag 0 is followed by a toon texture index of -1. face_index_count must
// match the number of face indexes this material owns, in index order.
inline void put_material(std::vector<uint8_t>& out, const pmx_model& m, const pmx_material& mat) {
    int texture = m.index_size[1];
    put_text(out, mat.name, m.text_encoding);
    put_text(out, "", m.text_encoding);
    put_floats(out, mat.diffuse, 4);
    put_floats(out, mat.specular, 3);
    put_f32(out, mat.specular_power);
    put_floats(out, mat.ambient, 3);
    put_u8(out, mat.flags);
    put_floats(out, mat.edge_colour, 4);
    put_f32(out, mat.edge_size);
    put_index(out, mat.texture, texture);
    put_index(out, -1, texture);   // sphere
    put_u8(out, 0);                // sphere mode
    put_u8(out, 0);                // own toon texture follows
    put_index(out, -1, texture);
    put_text(out, "", m.text_encoding);
    put_i32(out, mat.face_index_count);
}

// The fields after the flags depend on the flags, so a reader must test them in the same order.
// Every optional field is filled with -1 or zeros: the tail bone, the inherit parent and rate, the
// axes, the external key, and an IK with no links.
inline void put_bone(std::vector<uint8_t>& out, const pmx_model& m, const pmx_bone& b) {
    int bone = m.index_size[3];
    const float zero[6] = {0, 0, 0, 0, 0, 0};
    put_text(out, b.name, m.text_encoding);
    put_text(out, "", m.text_encoding);
    put_floats(out, b.position, 3);
    put_index(out, b.parent, bone);
    put_i32(out, b.deform_layer);
    put_u16(out, b.flags);
    if (b.flags & PMX_BONE_TAIL_IS_BONE) put_index(out, -1, bone);
    else put_floats(out, zero, 3);
    if (b.flags & (PMX_BONE_INHERIT_ROTATION | PMX_BONE_INHERIT_TRANSLATION)) {
        put_index(out, -1, bone);
        put_f32(out, 0);
    }
    if (b.flags & PMX_BONE_FIXED_AXIS) put_floats(out, zero, 3);
    if (b.flags & PMX_BONE_LOCAL_AXES) put_floats(out, zero, 6);
    if (b.flags & PMX_BONE_EXTERNAL_PARENT) put_i32(out, 0);
    if (b.flags & PMX_BONE_IK) {
        put_index(out, -1, bone);
        put_i32(out, 0);
        put_f32(out, 0);
        put_i32(out, 0);   // no links
    }
}

}  // namespace asset_write

// Serialises the model as PMX 2.0 with its own encoding and index sizes; sections (if given)
// receives where each section starts. Morphs, display frames, rigid bodies, joints: none.
inline std::vector<uint8_t> pmx_write(const pmx_model& m, pmx_sections* sections = nullptr) {
    using namespace asset_write;
    std::vector<uint8_t> out;
    pmx_sections s{};
    // Fixed header: the signature "PMX ", version 2.0, then 8 as the count of setting bytes that
    // follow: encoding, additional UVs and the six index sizes.
    put_bytes(out, "PMX ", 4);
    put_f32(out, 2.0f);
    put_u8(out, 8);
    put_u8(out, m.text_encoding);
    put_u8(out, m.additional_uv_count);
    put_bytes(out, m.index_size, 6);
    put_text(out, m.name, m.text_encoding);
    put_text(out, m.name_en, m.text_encoding);
    put_text(out, m.comment, m.text_encoding);
    put_text(out, m.comment_en, m.text_encoding);
    // Each offset is taken just before its count is written, so it points at that count.
    s.vertices = out.size();
    put_i32(out, int32_t(m.vertices.size()));
    for (const pmx_vertex& v : m.vertices) put_vertex(out, m, v);
    s.faces = out.size();
    put_i32(out, int32_t(m.indices.size()));
    // Face indexes are written with index_size[0]; an index above what that width holds is
    // truncated.
    for (uint32_t i : m.indices) put_index(out, i, m.index_size[0]);
    s.textures = out.size();
    put_i32(out, int32_t(m.textures.size()));
    for (const std::string& t : m.textures) put_text(out, t, m.text_encoding);
    s.materials = out.size();
    put_i32(out, int32_t(m.materials.size()));
    for (const pmx_material& mat : m.materials) put_material(out, m, mat);
    s.bones = out.size();
    put_i32(out, int32_t(m.bones.size()));
    for (const pmx_bone& b : m.bones) put_bone(out, m, b);
    // The last four sections are written as a count of zero with no entries.
    s.morphs = out.size();
    put_i32(out, 0);
    s.display_frames = out.size();
    put_i32(out, 0);
    s.rigid_bodies = out.size();
    put_i32(out, 0);
    s.joints = out.size();
    put_i32(out, 0);
    s.end = out.size();
    if (sections) *sections = s;
    return out;
}

// Serialises the motion as VMD ("0002" header), with empty morph, camera, light and shadow
// sections after the bone keys.
inline std::vector<uint8_t> vmd_write(const vmd_motion& motion) {
    using namespace asset_write;
    std::vector<uint8_t> out;
    // The 25-character signature is zero-padded to 30 bytes. The model name is cut to 20 bytes,
    // and a name of 20 or more bytes gets no terminator.
    char header[30] = {};
    std::memcpy(header, "Vocaloid Motion Data 0002", 25);
    put_bytes(out, header, 30);
    char name[20] = {};
    std::memcpy(name, motion.model_name.data(), std::min<size_t>(20, motion.model_name.size()));
    put_bytes(out, name, 20);
    put_i32(out, int32_t(motion.bone_keys.size()));
    // Each key takes 111 bytes: 15 for the name, 4 for the frame, 12 for the position, 16 for the
    // rotation and 64 for the interpolation.
    for (const vmd_bone_key& k : motion.bone_keys) {
        put_bytes(out, k.name, 15);
        put_i32(out, int32_t(k.frame));
        put_floats(out, k.position, 3);
        put_floats(out, k.rotation, 4);
        put_bytes(out, k.interpolation, 64);
    }
    for (int section = 0; section < 4; section++) put_i32(out, 0);   // morph, camera, light, shadow
    return out;
}
