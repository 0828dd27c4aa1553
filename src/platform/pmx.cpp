// PMX 2.0 reader. A cursor walks the bytes; every read checks what is left and every count is
// capped by the smallest record it could describe, so nothing is allocated beyond the file size.
#include "pmx.h"

#include "platform_internal.h"

#include <cstdio>
#include <cstring>

namespace {

// Read position over the file bytes: p is the next byte, left the bytes after it, and failed is
// sticky. Once set, every later read fails too, so a reader can chain many reads and check failed
// once at the end.
struct cursor {
    const uint8_t* p;
    size_t left;
    bool failed;
};

// A short read marks the cursor failed and zero-fills out without moving p. The caller then gets 0
// values instead of stale stack bytes. For example, with left 3 and n 4 the read fails, out is
// zeroed, and p and left stay unchanged.
bool take(cursor& c, void* out, size_t n) {
    if (c.failed || c.left < n) {
        c.failed = true;
        if (out) std::memset(out, 0, n);
        return false;
    }
    if (out) std::memcpy(out, c.p, n);
    c.p += n;
    c.left -= n;
    return true;
}

// A null out only advances; it obeys the same bounds and sticky failure as a real read.
bool skip(cursor& c, size_t n) { return take(c, nullptr, n); }

uint8_t read_u8(cursor& c) { uint8_t v; take(c, &v, 1); return v; }
// Little-endian whatever the host: bytes 0x34 0x12 give 0x1234.
uint16_t read_u16(cursor& c) {
    uint8_t b[2];
    take(c, b, 2);
    return uint16_t(b[0] | (b[1] << 8));
}
int32_t read_i32(cursor& c) {
    uint8_t b[4];
    take(c, b, 4);
    return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                   (uint32_t(b[3]) << 24));
}
// Reinterprets the 32 bits as a float; after a failed read the bits are 0, so the value is 0.0f.
float read_f32(cursor& c) {
    int32_t bits = read_i32(c);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
void read_floats(cursor& c, float* out, int n) {
    for (int i = 0; i < n; i++) out[i] = read_f32(c);
}

// Vertex indices of 1 or 2 bytes are unsigned, every other index signed (-1 = none).
int64_t read_index(cursor& c, int size, bool is_vertex) {
    // Widths 1 and 2 differ only in sign: byte 0xFF gives 255 for a vertex index but -1 for any
    // other. Any other width reads 4 signed bytes, and read_header admits only 1, 2 or 4.
    if (size == 1) { uint8_t v = read_u8(c); return is_vertex ? v : int8_t(v); }
    if (size == 2) { uint16_t v = read_u16(c); return is_vertex ? v : int16_t(v); }
    return read_i32(c);
}

// A count of records of at least min_bytes each that must fit in what is left.
int32_t read_count(cursor& c, size_t min_bytes) {
    // Divides instead of multiplying, so a huge count cannot overflow the check. With 100 bytes
    // left and 40-byte records, at most 2 pass and 3 fails. On failure it answers 0, so the
    // caller's resize allocates nothing.
    int32_t n = read_i32(c);
    if (n < 0 || size_t(n) > c.left / (min_bytes ? min_bytes : 1)) c.failed = true;
    return c.failed ? 0 : n;
}

// Standard UTF-8 of one code point in 1 to 4 bytes; U+3042 becomes E3 81 82.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Reads UTF-16LE in byte pairs; an odd trailing byte is dropped. A high surrogate followed by a
// low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Any other unit goes
// to append_utf8 as it stands.
std::string utf16le_to_utf8(const uint8_t* p, size_t n) {
    std::string out;
    for (size_t i = 0; i + 1 < n; i += 2) {
        uint32_t u = p[i] | (p[i + 1] << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
            uint32_t lo = p[i + 2] | (p[i + 3] << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        append_utf8(out, u);
    }
    return out;
}

// The length prefix is checked against what is left before p is taken, so the string only ever
// copies bytes inside the buffer. Encoding 0 is converted from UTF-16LE; the header admits only 0
// or 1, and 1 keeps the bytes as they are.
std::string read_text(cursor& c, int encoding) {
    int32_t n = read_i32(c);
    if (n < 0 || size_t(n) > c.left) {
        c.failed = true;
        return {};
    }
    const uint8_t* p = c.p;
    skip(c, size_t(n));
    if (encoding == 0) return utf16le_to_utf8(p, size_t(n));
    return std::string(reinterpret_cast<const char*>(p), size_t(n));
}

// For texts the model does not keep, such as English names and memos.
void skip_text(cursor& c) {
    int32_t n = read_i32(c);
    if (n < 0) c.failed = true;
    else skip(c, size_t(n));
}

// CP932 is never longer than the UTF-8 it comes from.
std::string bone_name_cp932(const std::string& utf8) {
    // The buffer has one byte beyond max_bytes for the NUL that utf8_to_cp932 writes. Characters
    // without a CP932 form are dropped from the result.
    std::vector<char> out(utf8.size() + 1);
    int n = utf8_to_cp932(utf8.c_str(), out.data(), int(utf8.size()));
    return std::string(out.data(), size_t(n));
}

// Byte widths (1, 2 or 4) of each index kind, taken from the header's globals.
struct sizes {
    int vertex, texture, material, bone, morph, rigid;
};

// Only versions strictly between 1.99 and 2.21 pass. The globals count must be at least 8, and
// globals past the eighth are skipped. Global 0 is the text encoding (0 or 1), global 1 the extra
// UV count (0 to 4), and globals 2 to 7 the index widths.
bool read_header(cursor& c, pmx_model* m, sizes* s) {
    char magic[4];
    take(c, magic, 4);
    if (c.failed || std::memcmp(magic, "PMX ", 4) != 0) return false;
    m->version = read_f32(c);
    if (!(m->version > 1.99f && m->version < 2.21f)) return false;
    uint8_t count = read_u8(c);
    if (count < 8) return false;
    uint8_t g[8];
    take(c, g, 8);
    // count is at least 8 here, so the unsigned subtraction cannot wrap.
    skip(c, count - 8u);
    if (c.failed || g[0] > 1 || g[1] > 4) return false;
    for (int i = 2; i < 8; i++)
        if (g[i] != 1 && g[i] != 2 && g[i] != 4) return false;
    m->text_encoding = g[0];
    m->additional_uv_count = g[1];
    std::memcpy(m->index_size, g + 2, 6);
    *s = {g[2], g[3], g[4], g[5], g[6], g[7]};
    m->name = read_text(c, g[0]);
    m->name_en = read_text(c, g[0]);
    m->comment = read_text(c, g[0]);
    m->comment_en = read_text(c, g[0]);
    return !c.failed;
}

// Unused slots start as bone -1 with weight 0, which check_bone_references relies on. For BDEF2
// and SDEF the second weight is derived: 0.25 stored gives 0.75. BDEF4 and QDEF weights are kept
// as stored. An unknown kind fails the cursor.
void read_weights(cursor& c, const sizes& s, pmx_vertex& v) {
    for (int i = 0; i < 4; i++) { v.bone[i] = -1; v.weight[i] = 0; }
    v.weight_kind = read_u8(c);
    switch (v.weight_kind) {
    case PMX_BDEF1:
        v.bone[0] = int(read_index(c, s.bone, false));
        v.weight[0] = 1;
        break;
    case PMX_BDEF2:
    case PMX_SDEF:
        v.bone[0] = int(read_index(c, s.bone, false));
        v.bone[1] = int(read_index(c, s.bone, false));
        v.weight[0] = read_f32(c);
        v.weight[1] = 1 - v.weight[0];
        if (v.weight_kind == PMX_SDEF) {
            read_floats(c, v.sdef_c, 3);
            read_floats(c, v.sdef_r0, 3);
            read_floats(c, v.sdef_r1, 3);
        }
        break;
    case PMX_BDEF4:
    case PMX_QDEF:
        for (int i = 0; i < 4; i++) v.bone[i] = int(read_index(c, s.bone, false));
        read_floats(c, v.weight, 4);
        break;
    default:
        c.failed = true;
    }
}

bool read_vertices(cursor& c, const sizes& s, pmx_model* m) {
    // Smallest possible vertex: position, normal, UV, extra UVs, weight kind, one bone index
    // (BDEF1) and edge scale. With no extra UVs and 2-byte bones that is 39 bytes.
    size_t min_bytes = 12 + 12 + 8 + 16u * m->additional_uv_count + 1 + s.bone + 4;
    int32_t n = read_count(c, min_bytes);
    m->vertices.resize(size_t(n));
    for (pmx_vertex& v : m->vertices) {
        v = {};
        read_floats(c, v.position, 3);
        read_floats(c, v.normal, 3);
        read_floats(c, v.uv, 2);
        skip(c, 16u * m->additional_uv_count);
        read_weights(c, s, v);
        v.edge_scale = read_f32(c);
        // Stops at the first vertex that ran out of bytes.
        if (c.failed) return false;
    }
    return true;
}

bool read_faces(cursor& c, const sizes& s, pmx_model* m) {
    // The count is of indices, not triangles, so it must be a multiple of 3. Each index must name
    // an existing vertex, which is why vertices are read first.
    int32_t n = read_count(c, size_t(s.vertex));
    if (c.failed || n % 3 != 0) return false;
    m->indices.resize(size_t(n));
    for (uint32_t& index : m->indices) {
        int64_t v = read_index(c, s.vertex, true);
        if (c.failed || v < 0 || v >= int64_t(m->vertices.size())) return false;
        index = uint32_t(v);
    }
    return true;
}

bool read_textures(cursor& c, pmx_model* m) {
    // Each texture path takes at least its 4-byte length prefix.
    int32_t n = read_count(c, 4);
    m->textures.resize(size_t(n));
    for (std::string& t : m->textures) {
        t = read_text(c, m->text_encoding);
        if (c.failed) return false;
    }
    return !c.failed;
}

// -1 means no texture and is allowed.
bool texture_ok(int64_t index, const pmx_model* m) {
    return index >= -1 && index < int64_t(m->textures.size());
}

bool read_materials(cursor& c, const sizes& s, pmx_model* m) {
    size_t min_bytes = 4 + 4 + 16 + 12 + 4 + 12 + 1 + 16 + 4 + 2u * s.texture + 1 + 1 + 1 + 4 + 4;
    // Every field of a material at its smallest size; the toon reference is at least one byte.
    int32_t n = read_count(c, min_bytes);
    m->materials.resize(size_t(n));
    int64_t used = 0;
    for (pmx_material& mat : m->materials) {
        mat.name = read_text(c, m->text_encoding);
        skip_text(c);
        read_floats(c, mat.diffuse, 4);
        read_floats(c, mat.specular, 3);
        mat.specular_power = read_f32(c);
        read_floats(c, mat.ambient, 3);
        mat.flags = read_u8(c);
        read_floats(c, mat.edge_colour, 4);
        mat.edge_size = read_f32(c);
        int64_t texture = read_index(c, s.texture, false);
        int64_t sphere = read_index(c, s.texture, false);
        skip(c, 1);   // sphere mode
        uint8_t shared_toon = read_u8(c);
        // A shared toon is a one-byte number outside this model's texture list, so only a private
        // toon index is range-checked.
        int64_t toon = shared_toon ? read_u8(c) : read_index(c, s.texture, false);
        skip_text(c);  // memo
        mat.face_index_count = read_i32(c);
        if (c.failed || !texture_ok(texture, m) || !texture_ok(sphere, m) ||
            (!shared_toon && !texture_ok(toon, m)) || shared_toon > 1)
            return false;
        if (mat.face_index_count < 0 || mat.face_index_count % 3 != 0) return false;
        mat.texture = int(texture);
        // Materials take face indices in order, and their counts must add up to exactly the index
        // count. With 90 indices, counts 30 and 60 pass and 30 and 63 fail. int64_t keeps the sum
        // of int32 counts from overflowing.
        used += mat.face_index_count;
    }
    return used == int64_t(m->indices.size());
}

bool read_ik(cursor& c, const sizes& s) {
    // Nothing of an IK entry is kept; it is parsed only to move the cursor past it.
    read_index(c, s.bone, false);   // target
    skip(c, 4 + 4);                 // loops, limit angle
    int32_t links = read_count(c, size_t(s.bone) + 1);
    for (int32_t i = 0; i < links && !c.failed; i++) {
        read_index(c, s.bone, false);
        // A link with its flag set carries 24 more bytes.
        if (read_u8(c)) skip(c, 24);
    }
    return !c.failed;
}

bool read_bones(cursor& c, const sizes& s, pmx_model* m) {
    size_t min_bytes = 4 + 4 + 12 + s.bone + 4 + 2 + 12;
    int32_t n = read_count(c, min_bytes);
    m->bones.resize(size_t(n));
    for (pmx_bone& b : m->bones) {
        b.name = read_text(c, m->text_encoding);
        skip_text(c);
        read_floats(c, b.position, 3);
        b.parent = int(read_index(c, s.bone, false));
        b.deform_layer = read_i32(c);
        b.flags = read_u16(c);
        // The tail is either a bone index or a 12-byte offset; neither is kept.
        if (b.flags & PMX_BONE_TAIL_IS_BONE) read_index(c, s.bone, false);
        else skip(c, 12);
        // Inherited rotation or translation adds a parent index and a 4-byte rate.
        if (b.flags & (PMX_BONE_INHERIT_ROTATION | PMX_BONE_INHERIT_TRANSLATION)) {
            read_index(c, s.bone, false);
            skip(c, 4);
        }
        if (b.flags & PMX_BONE_FIXED_AXIS) skip(c, 12);
        if (b.flags & PMX_BONE_LOCAL_AXES) skip(c, 24);
        if (b.flags & PMX_BONE_EXTERNAL_PARENT) skip(c, 4);
        if ((b.flags & PMX_BONE_IK) && !read_ik(c, s)) return false;
        if (c.failed) return false;
        // Converted only after all of the bone's bytes have been read successfully.
        b.name_cp932 = bone_name_cp932(b.name);
    }
    return true;
}

// -1 means no bone and is allowed.
bool bone_ok(int index, const pmx_model* m) {
    return index >= -1 && index < int(m->bones.size());
}

// Runs after the bones are read, since vertex bone indices cannot be range-checked until the bone
// count is known. A parent must be in range and not the bone itself. A vertex slot without a bone
// must carry no weight, and a BDEF1 vertex must name a real bone.
bool check_bone_references(const pmx_model* m) {
    for (size_t i = 0; i < m->bones.size(); i++) {
        int parent = m->bones[i].parent;
        if (!bone_ok(parent, m) || parent == int(i)) return false;
    }
    for (const pmx_vertex& v : m->vertices) {
        for (int i = 0; i < 4; i++) {
            if (!bone_ok(v.bone[i], m)) return false;
            if (v.bone[i] == -1 && v.weight[i] != 0) return false;
        }
        if (v.bone[0] < 0 && v.weight_kind == PMX_BDEF1) return false;
    }
    return true;
}

// Morphs, display frames, rigid bodies and joints: walked so a truncated file is still refused.
bool skip_morphs(cursor& c, const sizes& s, int encoding) {
    int32_t n = read_count(c, 4 + 4 + 1 + 1 + 4);
    for (int32_t i = 0; i < n && !c.failed; i++) {
        skip_text(c);
        skip_text(c);
        skip(c, 1);
        uint8_t type = read_u8(c);
        size_t each;
        switch (type) {
        // Each offset entry has a fixed size chosen by the morph type; an unknown type refuses the
        // file.
        case 0: each = size_t(s.morph) + 4; break;
        case 1: each = size_t(s.vertex) + 12; break;
        case 2: each = size_t(s.bone) + 28; break;
        case 3: case 4: case 5: case 6: case 7: each = size_t(s.vertex) + 16; break;
        case 8: each = size_t(s.material) + 113; break;
        case 9: each = size_t(s.morph) + 4; break;
        case 10: each = size_t(s.rigid) + 25; break;
        default: return false;
        }
        // read_count caps offsets at left divided by each, so the product below cannot overflow.
        int32_t offsets = read_count(c, each);
        skip(c, size_t(offsets) * each);
    }
    (void)encoding;
    return !c.failed;
}

bool skip_display_frames(cursor& c, const sizes& s) {
    int32_t n = read_count(c, 4 + 4 + 1 + 4);
    for (int32_t i = 0; i < n && !c.failed; i++) {
        skip_text(c);
        skip_text(c);
        skip(c, 1);
        // An element is at least a type byte and a 1-byte index.
        int32_t elements = read_count(c, 2);
        for (int32_t e = 0; e < elements && !c.failed; e++) {
            uint8_t type = read_u8(c);
            if (type > 1) return false;
            // Type 0 holds a bone index and type 1 a morph index.
            skip(c, size_t(type == 0 ? s.bone : s.morph));
        }
    }
    return !c.failed;
}

bool skip_rigid_bodies_and_joints(cursor& c, const sizes& s) {
    // A rigid body is its two names plus fixed fields; the 8 in the count check covers the two
    // name prefixes. Joints below follow the same pattern.
    size_t rigid_bytes = size_t(s.bone) + 1 + 2 + 1 + 36 + 20 + 1;
    int32_t n = read_count(c, 8 + rigid_bytes);
    for (int32_t i = 0; i < n && !c.failed; i++) {
        skip_text(c);
        skip_text(c);
        skip(c, rigid_bytes);
    }
    size_t joint_bytes = 1 + 2u * s.rigid + 96;
    n = read_count(c, 8 + joint_bytes);
    for (int32_t i = 0; i < n && !c.failed; i++) {
        skip_text(c);
        skip_text(c);
        skip(c, joint_bytes);
    }
    return !c.failed;
}

}  // namespace

// Answers 0 or -1. The size is checked against max_bytes before anything is allocated. An empty
// file succeeds with an empty vector because fread is skipped. The file is closed on every path
// after a successful open.
int read_whole_file(const char* path, size_t max_bytes, std::vector<uint8_t>* out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    int result = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size >= 0 && size_t(size) <= max_bytes && std::fseek(f, 0, SEEK_SET) == 0) {
            out->resize(size_t(size));
            if (size == 0 || std::fread(out->data(), 1, size_t(size), f) == size_t(size))
                result = 0;
        }
    }
    std::fclose(f);
    return result;
}

// out is cleared first. The order matters: faces need the vertex count, materials need the index
// and texture counts, and the bone check needs both bones and vertices. && stops at the first
// refusal, and any failure clears out again, so a caller never sees half a model. The final
// sections are read only to confirm the file is complete.
int pmx_read(const uint8_t* data, size_t size, pmx_model* out) {
    *out = {};
    if (!data || size > PMX_MAX_FILE_BYTES) return -1;
    cursor c{data, size, false};
    sizes s{};
    bool ok = read_header(c, out, &s) && read_vertices(c, s, out) && read_faces(c, s, out) &&
              read_textures(c, out) && read_materials(c, s, out) && read_bones(c, s, out) &&
              check_bone_references(out) && skip_morphs(c, s, out->text_encoding) &&
              skip_display_frames(c, s) && skip_rigid_bodies_and_joints(c, s);
    if (!ok || c.failed) {
        *out = {};
        return -1;
    }
    return 0;
}

int pmx_read_file(const char* path, pmx_model* out) {
    std::vector<uint8_t> bytes;
    *out = {};
    if (read_whole_file(path, PMX_MAX_FILE_BYTES, &bytes) != 0) return -1;
    return pmx_read(bytes.data(), bytes.size(), out);
}
