// PMX 2.0 model reader: the parts the drawing needs (vertices with their bone weights, faces,
// textures, materials, bones). Morphs, display frames, rigid bodies and joints are read past
// and ignored. Every count, length and index is checked against the bytes left, so a broken
// file is refused instead of read out of bounds or allocated without limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum pmx_weight_kind { PMX_BDEF1 = 0, PMX_BDEF2 = 1, PMX_BDEF4 = 2, PMX_SDEF = 3, PMX_QDEF = 4 };

enum {
    PMX_MATERIAL_DOUBLE_SIDED = 0x01,
    PMX_BONE_TAIL_IS_BONE = 0x0001,
    PMX_BONE_IK = 0x0020,
    PMX_BONE_INHERIT_ROTATION = 0x0100,
    PMX_BONE_INHERIT_TRANSLATION = 0x0200,
    PMX_BONE_FIXED_AXIS = 0x0400,
    PMX_BONE_LOCAL_AXES = 0x0800,
    PMX_BONE_EXTERNAL_PARENT = 0x2000,
};

struct pmx_vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t weight_kind;          // pmx_weight_kind as stored; SDEF keeps its two bones
    int bone[4];                  // -1 where unused
    float weight[4];              // BDEF1: 1, 0, 0, 0; BDEF2/SDEF: w, 1 - w, 0, 0
    float sdef_c[3], sdef_r0[3], sdef_r1[3];
    float edge_scale;
};

struct pmx_material {
    std::string name;             // UTF-8
    float diffuse[4];
    float specular[3];
    float specular_power;
    float ambient[3];
    uint8_t flags;                // PMX_MATERIAL_*
    float edge_colour[4];
    float edge_size;
    int texture;                  // -1 none
    int face_index_count;         // indices this material takes, in list order
};

struct pmx_bone {
    std::string name;             // UTF-8
    std::string name_cp932;       // as motion files name it
    float position[3];
    int parent;                   // -1 root
    int deform_layer;
    uint16_t flags;               // PMX_BONE_*
};

struct pmx_model {
    float version;
    uint8_t text_encoding;        // 0 UTF-16LE, 1 UTF-8
    uint8_t additional_uv_count;
    uint8_t index_size[6];        // vertex, texture, material, bone, morph, rigid body
    std::string name, name_en, comment, comment_en;   // UTF-8
    std::vector<pmx_vertex> vertices;
    std::vector<uint32_t> indices;                    // three per face
    std::vector<std::string> textures;                // UTF-8 paths
    std::vector<pmx_material> materials;
    std::vector<pmx_bone> bones;
};

// Largest file the reader takes; larger ones are refused before reading.
constexpr size_t PMX_MAX_FILE_BYTES = 64u << 20;

// 0 and the model, or -1 for anything malformed (out holds nothing useful then).
int pmx_read(const uint8_t* data, size_t size, pmx_model* out);
int pmx_read_file(const char* path, pmx_model* out);

// Reads a whole file of at most max_bytes into out: 0, or -1 when missing, unreadable or larger.
int read_whole_file(const char* path, size_t max_bytes, std::vector<uint8_t>* out);
