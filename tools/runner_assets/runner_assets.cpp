// Writes the game's runner assets into the runtime folder given as the only argument:
// mmd/test00.pmx .. test39.pmx (one low-poly runner per university, the same mesh; the game
// colours materials 1 and 2 with each uniform), mmd/testNN.vmd (its looping run motion) and the
// 2-D runner sprites gazou/hito.png (32 x 32) and gazou/hito16.png (16 x 16).
//
// The runner faces -Z, stands on y = 0 and is about 20 units tall; its left side is +X.
// Materials: 0 skin, 1 shirt, 2 shorts, 3 shoes, 4 hair. The motion is 80 frames long and its
// last pose is its first, so a loop of +2 a frame at 60 frames a second takes 2/3 s.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <png.h>

#include "asset_write.h"

namespace {

// The double-precision pi used for every angle in the mesh, pose and motion code.
constexpr double PI = 3.14159265358979323846;

// ---- the skeleton ----

enum bone_id {
    // The enum order is the bone index order in the written model and must match BONES entry for
    // entry; BONE_COUNT is 18.
    B_ROOT, B_CENTER, B_UPPER, B_NECK, B_HEAD, B_LOWER,
    B_L_LEG, B_L_KNEE, B_L_ANKLE, B_R_LEG, B_R_KNEE, B_R_ANKLE,
    B_L_ARM, B_L_ELBOW, B_L_WRIST, B_R_ARM, B_R_ELBOW, B_R_WRIST, BONE_COUNT
};

// A bone's rest position in model units and the index of its parent, or -1 for none.
struct bone_def {
    const char* name;
    float x, y, z;
    int parent;
};

// Each parent appears earlier in the table than its child, so a bone's parent index is always
// lower than its own. Left bones lie at +X.
const bone_def BONES[BONE_COUNT] = {
    {"全ての親", 0, 0, 0, -1},       {"センター", 0, 10.5f, 0, B_ROOT},
    {"上半身", 0, 11.4f, 0, B_CENTER}, {"首", 0, 16.6f, 0, B_UPPER},
    {"頭", 0, 17.6f, 0, B_NECK},       {"下半身", 0, 11.4f, 0, B_CENTER},
    {"左足", 1.05f, 10.2f, 0, B_LOWER}, {"左ひざ", 1.05f, 5.6f, 0, B_L_LEG},
    {"左足首", 1.05f, 1.0f, 0, B_L_KNEE}, {"右足", -1.05f, 10.2f, 0, B_LOWER},
    {"右ひざ", -1.05f, 5.6f, 0, B_R_LEG}, {"右足首", -1.05f, 1.0f, 0, B_R_KNEE},
    {"左腕", 2.55f, 16.0f, 0, B_UPPER}, {"左ひじ", 2.6f, 13.0f, 0, B_L_ARM},
    {"左手首", 2.65f, 10.5f, 0, B_L_ELBOW}, {"右腕", -2.55f, 16.0f, 0, B_UPPER},
    {"右ひじ", -2.6f, 13.0f, 0, B_R_ARM}, {"右手首", -2.65f, 10.5f, 0, B_R_ELBOW},
};

// Material indexes, in the order the materials and their face lists are written.
enum material_id { M_SKIN, M_SHIRT, M_SHORTS, M_SHOES, M_HAIR, MATERIAL_COUNT };

// ---- mesh building: tubes of elliptic rings ----

struct vec3 {
    double x, y, z;
};
vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 operator*(vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero-length vector comes back unchanged instead of being divided by zero.
vec3 unit(vec3 a) {
    double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1 / l) : a;
}

// A ring's points are centre + u cos a + v sin a, so u and v are the two half axes of the ellipse.
struct ring {
    vec3 centre;
    vec3 u, v;         // half axes
    int bone_a, bone_b;
    float weight_a;    // 1: bone_a only
};

// Vertices are shared by all materials, while each material keeps its own triangle index list.
// build_runner joins those lists in material order.
struct mesh_builder {
    std::vector<pmx_vertex> vertices;
    std::vector<uint32_t> faces[MATERIAL_COUNT];

    // A vertex uses BDEF1 on bone_a when weight_a is at least 1 or there is no second bone.
    // Otherwise it uses BDEF2, with weight_a on bone_a and the rest on bone_b; 0.5 splits evenly.
    // Unused bone slots stay -1, and the new vertex index is returned.
    int add_vertex(vec3 p, vec3 n, int bone_a, int bone_b, float weight_a) {
        pmx_vertex v{};
        v.position[0] = float(p.x); v.position[1] = float(p.y); v.position[2] = float(p.z);
        n = unit(n);
        v.normal[0] = float(n.x); v.normal[1] = float(n.y); v.normal[2] = float(n.z);
        for (int i = 0; i < 4; i++) v.bone[i] = -1;
        if (weight_a >= 1 || bone_b < 0) {
            v.weight_kind = PMX_BDEF1;
            v.bone[0] = bone_a;
            v.weight[0] = 1;
        } else {
            v.weight_kind = PMX_BDEF2;
            v.bone[0] = bone_a;
            v.bone[1] = bone_b;
            v.weight[0] = weight_a;
            v.weight[1] = 1 - weight_a;
        }
        v.edge_scale = 1;
        vertices.push_back(v);
        return int(vertices.size()) - 1;
    }

    // Reads back the stored float position, so winding tests use the same values that are written
    // out.
    vec3 pos(int i) const {
        const float* p = vertices[size_t(i)].position;
        return {p[0], p[1], p[2]};
    }
    vec3 normal(int i) const {
        const float* n = vertices[size_t(i)].normal;
        return {n[0], n[1], n[2]};
    }

    // Front faces are clockwise on screen: cross(b - a, c - a) points out of the surface.
    void add_triangle(int material, int a, int b, int c) {
        // The winding comes from the normals. When the triangle's geometric normal points against
        // the sum of its vertex normals, b and c are swapped, so callers may pass either order.
        vec3 geometric = cross(pos(b) - pos(a), pos(c) - pos(a));
        vec3 outward = normal(a) + normal(b) + normal(c);
        if (dot(geometric, outward) < 0) std::swap(b, c);
        faces[material].push_back(uint32_t(a));
        faces[material].push_back(uint32_t(b));
        faces[material].push_back(uint32_t(c));
    }

    // Adds sides consecutive vertices and returns the first index. Each normal is the gradient of
    // the ellipse, u·cos/|u|² + v·sin/|v|². It lies in the ring's plane and reduces to the radial
    // direction when the ring is a circle.
    int add_ring(const ring& r, int sides) {
        int first = int(vertices.size());
        double uu = dot(r.u, r.u), vv = dot(r.v, r.v);
        for (int j = 0; j < sides; j++) {
            double a = 2 * PI * j / sides;
            vec3 p = r.centre + r.u * std::cos(a) + r.v * std::sin(a);
            vec3 n = r.u * (std::cos(a) / uu) + r.v * (std::sin(a) / vv);
            add_vertex(p, n, r.bone_a, r.bone_b, r.weight_a);
        }
        return first;
    }

    // Neighbouring rings are joined by quads split into two triangles, and (j + 1) % sides closes
    // each band at the seam. A cap needs at least two rings, since its direction comes from the
    // next ring in.
    void tube(int material, const std::vector<ring>& rings, int sides, bool cap_first, bool cap_last) {
        std::vector<int> starts;
        for (const ring& r : rings) starts.push_back(add_ring(r, sides));
        for (size_t i = 0; i + 1 < rings.size(); i++) {
            for (int j = 0; j < sides; j++) {
                int a = starts[i] + j, b = starts[i] + (j + 1) % sides;
                int c = starts[i + 1] + (j + 1) % sides, d = starts[i + 1] + j;
                add_triangle(material, a, b, c);
                add_triangle(material, a, c, d);
            }
        }
        if (cap_first) cap(material, rings.front(), rings[1], sides);
        if (cap_last) cap(material, rings.back(), rings[rings.size() - 2], sides);
    }

    // A flat fan closing the tube at end, facing away from its neighbour ring.
    void cap(int material, const ring& end, const ring& neighbour, int sides) {
        // The cap gets its own centre and rim vertices, all with the single normal out. This keeps
        // the end flat-shaded without bending the tube's side normals.
        vec3 out = unit(end.centre - neighbour.centre);
        int centre = add_vertex(end.centre, out, end.bone_a, end.bone_b, end.weight_a);
        ring flat = end;
        int first = int(vertices.size());
        for (int j = 0; j < sides; j++) {
            double a = 2 * PI * j / sides;
            add_vertex(flat.centre + flat.u * std::cos(a) + flat.v * std::sin(a), out, end.bone_a,
                       end.bone_b, end.weight_a);
        }
        for (int j = 0; j < sides; j++) add_triangle(material, centre, first + j, first + (j + 1) % sides);
    }
};

// A horizontal ring at height y with radii rx along X and rz along Z. By default it is bound fully
// to bone a.
ring vring(double x, double y, double z, double rx, double rz, int a, int b = -1, float wa = 1) {
    return {{x, y, z}, {rx, 0, 0}, {0, 0, rz}, a, b, wa};
}

// The lowest shirt ring is shared half and half between the upper and lower body. The shirt is
// capped only at the top and the shorts only at the bottom. The shirt starts at 11.0, below the
// shorts' top at 11.5, so the two overlap and leave no gap when the body twists.
void build_torso(mesh_builder& m) {
    m.tube(M_SHIRT, {vring(0, 11.0, 0, 1.7, 1.0, B_UPPER, B_LOWER, 0.5f), vring(0, 12.0, 0, 1.75, 1.05, B_UPPER),
                     vring(0, 13.0, 0, 1.85, 1.1, B_UPPER), vring(0, 14.0, 0, 2.0, 1.15, B_UPPER),
                     vring(0, 15.0, 0, 2.1, 1.15, B_UPPER), vring(0, 15.9, 0, 2.1, 1.1, B_UPPER),
                     vring(0, 16.5, 0, 1.5, 0.85, B_UPPER)},
           16, false, true);
    m.tube(M_SHORTS, {vring(0, 11.5, 0, 1.72, 1.02, B_LOWER), vring(0, 10.6, 0, 1.8, 1.1, B_LOWER),
                      vring(0, 9.9, 0, 1.75, 1.05, B_LOWER)},
           16, false, true);
}

// side is +1 for the left leg at +X and -1 for the right. The skin starts at 8.3, above the
// shorts' lowest ring at 8.0, so the join is hidden. The rings at the hip, knee and ankle are
// blended 0.5 between their two bones.
void build_leg(mesh_builder& m, double side, int leg, int knee, int ankle) {
    double x = 1.05 * side;
    m.tube(M_SHORTS, {vring(x, 10.2, 0, 0.92, 0.92, leg, B_LOWER, 0.5f), vring(x, 9.0, 0, 0.88, 0.88, leg),
                      vring(x, 8.0, 0, 0.82, 0.82, leg)},
           12, false, false);
    m.tube(M_SKIN, {vring(x, 8.3, 0, 0.7, 0.7, leg), vring(x, 7.0, 0, 0.62, 0.62, leg),
                    vring(x, 6.2, 0, 0.54, 0.54, leg), vring(x, 5.6, 0, 0.5, 0.5, leg, knee, 0.5f),
                    vring(x, 5.0, 0, 0.5, 0.5, knee), vring(x, 4.0, 0, 0.52, 0.52, knee),
                    vring(x, 3.0, 0, 0.45, 0.45, knee), vring(x, 2.0, 0, 0.36, 0.36, knee),
                    vring(x, 1.2, 0, 0.3, 0.3, knee, ankle, 0.5f)},
           12, false, true);
    // Shoe rings are vertical ellipses stacked along Z and bound only to the ankle. They run from
    // 0.55 at the heel to -2.0 at the toe, because the runner faces -Z.
    auto zring = [&](double z, double rx, double ry, double y) {
        return ring{{x, y, z}, {rx, 0, 0}, {0, ry, 0}, ankle, -1, 1};
    };
    m.tube(M_SHOES, {zring(0.55, 0.38, 0.4, 0.55), zring(-0.3, 0.45, 0.52, 0.52), zring(-1.2, 0.45, 0.42, 0.42),
                     zring(-2.0, 0.35, 0.3, 0.32)},
           8, true, true);
}

// The sleeve is capped at the shoulder and left open at its lower end, where the skin tube starts
// inside it at 15.2. The skin is capped at the hand.
void build_arm(mesh_builder& m, double side, int arm, int elbow, int wrist) {
    double x = 2.55 * side;
    m.tube(M_SHIRT, {vring(x, 16.4, 0, 0.66, 0.66, arm, B_UPPER, 0.5f), vring(x, 15.5, 0, 0.62, 0.62, arm),
                     vring(x, 14.8, 0, 0.6, 0.6, arm)},
           12, true, false);
    m.tube(M_SKIN, {vring(x, 15.2, 0, 0.52, 0.52, arm), vring(x, 14.0, 0, 0.47, 0.47, arm),
                    vring(x, 13.0, 0, 0.43, 0.43, arm, elbow, 0.5f), vring(x, 12.2, 0, 0.4, 0.4, elbow),
                    vring(x, 11.2, 0, 0.35, 0.35, elbow), vring(x, 10.5, 0, 0.31, 0.31, elbow, wrist, 0.5f),
                    vring(x, 9.8, 0, 0.34, 0.26, wrist), vring(x, 9.2, 0, 0.26, 0.2, wrist)},
           12, false, true);
}

void build_head(mesh_builder& m) {
    m.tube(M_SKIN, {vring(0, 16.3, 0, 0.5, 0.5, B_NECK), vring(0, 17.1, 0, 0.46, 0.46, B_NECK),
                    vring(0, 17.9, 0, 0.46, 0.46, B_NECK, B_HEAD, 0.5f)},
           12, false, false);
    // The head: a slightly tall ball; the upper back rings are hair.
    const double cy = 18.9, rx = 1.2, ry = 1.4, rz = 1.3;
    const int rings = 9, sides = 16;
    std::vector<int> starts;
    for (int i = 0; i < rings; i++) {
        // phi runs from π/10 to 9π/10, so no ring sits on a pole. i = 0 is nearest the chin, and
        // the two poles are closed by fans below.
        double phi = PI * (i + 1) / (rings + 1);   // from the chin up
        double y = cy - ry * std::cos(phi), s = std::sin(phi);
        ring r = {{0, y, 0}, {rx * s, 0, 0}, {0, 0, rz * s}, B_HEAD, -1, 1};
        int first = int(m.vertices.size());
        for (int j = 0; j < sides; j++) {
            double a = 2 * PI * j / sides;
            vec3 p = r.centre + r.u * std::cos(a) + r.v * std::sin(a);
            vec3 n = {(p.x) / (rx * rx), (p.y - cy) / (ry * ry), (p.z) / (rz * rz)};
            m.add_vertex(p, n, B_HEAD, -1, 1);
        }
        starts.push_back(first);
    }
    // A quad's material is chosen at its middle angle j + 0.5. Rings 6 and up are hair all round,
    // and rings 3 to 5 are hair where sin(a) > -0.2, which is the back and sides. The rest is
    // skin.
    auto material_at = [&](int i, int j) {
        double a = 2 * PI * (j + 0.5) / sides;
        bool back = std::sin(a) > -0.2;   // z > 0 is the back of the head
        return (i >= 6 || (i >= 3 && back)) ? M_HAIR : M_SKIN;
    };
    for (int i = 0; i + 1 < rings; i++)
        for (int j = 0; j < sides; j++) {
            int a = starts[size_t(i)] + j, b = starts[size_t(i)] + (j + 1) % sides;
            int c = starts[size_t(i) + 1] + (j + 1) % sides, d = starts[size_t(i) + 1] + j;
            int mat = material_at(i, j);
            m.add_triangle(mat, a, b, c);
            m.add_triangle(mat, a, c, d);
        }
    // The bottom fan is skin and the top fan hair, matching the rings they close.
    int bottom = m.add_vertex({0, cy - ry, 0}, {0, -1, 0}, B_HEAD, -1, 1);
    int top = m.add_vertex({0, cy + ry, 0}, {0, 1, 0}, B_HEAD, -1, 1);
    for (int j = 0; j < sides; j++) {
        m.add_triangle(M_SKIN, bottom, starts[0] + j, starts[0] + (j + 1) % sides);
        m.add_triangle(M_HAIR, top, starts[size_t(rings) - 1] + j, starts[size_t(rings) - 1] + (j + 1) % sides);
    }
}

// Diffuse is 0.6 and ambient 0.35 of the given colour. The edge colour stays black apart from
// alpha 1, the edge size stays 0, and a texture of -1 means none.
pmx_material make_material(const char* name, float r, float g, float b, float power, float specular) {
    pmx_material m{};
    m.name = name;
    m.diffuse[0] = r * 0.6f; m.diffuse[1] = g * 0.6f; m.diffuse[2] = b * 0.6f; m.diffuse[3] = 1;
    m.specular[0] = m.specular[1] = m.specular[2] = specular;
    m.specular_power = power;
    m.ambient[0] = r * 0.35f; m.ambient[1] = g * 0.35f; m.ambient[2] = b * 0.35f;
    m.flags = 0x02 | 0x04 | 0x08;
    m.edge_colour[3] = 1;
    m.texture = -1;
    return m;
}

pmx_model build_runner() {
    mesh_builder mb;
    build_torso(mb);
    build_leg(mb, 1, B_L_LEG, B_L_KNEE, B_L_ANKLE);
    build_leg(mb, -1, B_R_LEG, B_R_KNEE, B_R_ANKLE);
    build_arm(mb, 1, B_L_ARM, B_L_ELBOW, B_L_WRIST);
    build_arm(mb, -1, B_R_ARM, B_R_ELBOW, B_R_WRIST);
    build_head(mb);

    pmx_model m{};
    m.version = 2.0f;
    m.text_encoding = 0;
    m.additional_uv_count = 0;
    // Face indexes take 2 bytes and the other index kinds 1. The mesh must stay under 65536
    // vertices or put_index would wrap them. The 18 bones, and -1 written as FF, fit the 1-byte
    // bone index.
    uint8_t sizes[6] = {2, 1, 1, 1, 1, 1};
    std::memcpy(m.index_size, sizes, 6);
    m.name = "ランナー";
    m.name_en = "Runner";
    m.comment = "Tollibrae の走者モデル";
    m.comment_en = "Tollibrae runner model";
    m.vertices = mb.vertices;
    pmx_material mats[MATERIAL_COUNT] = {
        make_material("肌", 1.0f, 0.78f, 0.62f, 8, 0.08f),
        make_material("シャツ", 0.95f, 0.95f, 0.95f, 10, 0.3f),
        make_material("パンツ", 0.2f, 0.25f, 0.7f, 10, 0.3f),
        make_material("靴", 0.25f, 0.25f, 0.28f, 12, 0.2f),
        make_material("髪", 0.08f, 0.06f, 0.05f, 16, 0.15f),
    };
    // Face lists are appended in material order, and each face_index_count tells the reader how
    // many of the following indexes belong to that material.
    for (int i = 0; i < MATERIAL_COUNT; i++) {
        mats[i].face_index_count = int(mb.faces[i].size());
        m.indices.insert(m.indices.end(), mb.faces[i].begin(), mb.faces[i].end());
        m.materials.push_back(mats[i]);
    }
    for (const bone_def& d : BONES) {
        pmx_bone b{};
        b.name = d.name;
        b.position[0] = d.x; b.position[1] = d.y; b.position[2] = d.z;
        b.parent = d.parent;
        // The extra 0x0004 bit goes to the bones whose parent index is at most 1: the root, the
        // centre, and the upper and lower body.
        b.flags = 0x0002 | 0x0008 | 0x0010 | (d.parent <= B_ROOT + 1 ? 0x0004 : 0);
        m.bones.push_back(b);
    }
    return m;
}

// ---- the run motion ----

constexpr int CYCLE_FRAMES = 80;
// Keys fall on frames 0, 5, …, 80, which is 17 frames. Each frame keys the 17 bones from B_CENTER
// up, so there are 289 keys; the root is never keyed.
constexpr int KEY_STEP = 5;

struct quat {
    double x, y, z, w;
};
// h is half the angle in radians: 90° gives h = π/4, so w = sin h ≈ 0.707 along the axis.
quat axis_angle(vec3 axis, double degrees) {
    double h = degrees * PI / 360, s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}
// The Hamilton product. Applied to vectors, a * b rotates by b first and then by a.
quat operator*(quat a, quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
const vec3 AX = {1, 0, 0}, AY = {0, 1, 0}, AZ = {0, 0, 1};

struct bone_key_value {
    vec3 offset;
    quat rotation;
};

// The pose at phase p (0..2 pi). Positive X turns swing a hanging limb forward (to -Z).
bone_key_value pose_of(int bone, double p) {
    // Left and right limbs take opposite signs of s, so they are half a cycle apart. Each arm
    // swings against the leg on its own side. Bones with no case, such as the wrists, keep the
    // identity pose.
    double s = std::sin(p), c = std::cos(p);
    // k runs from 0 to 1, so the bend runs from -12° at cos_phase -1 to -82° at cos_phase 1. The
    // right knee uses -c, which gives it the opposite part of the cycle.
    auto knee_bend = [](double cos_phase) {   // most bent while the leg swings forward
        double k = (1 + cos_phase) / 2;
        return -(12 + 70 * k * k);
    };
    bone_key_value v = {{0, 0, 0}, {0, 0, 0, 1}};
    switch (bone) {
    // cos(2p) bobs the centre twice a cycle, between -0.4 and 0.1 units.
    case B_CENTER: v.offset = {0, 0.25 * std::cos(2 * p) - 0.15, 0}; break;
    case B_UPPER: v.rotation = axis_angle(AX, -10) * axis_angle(AY, 7 * s); break;
    case B_LOWER: v.rotation = axis_angle(AY, -6 * s); break;
    case B_NECK: v.rotation = axis_angle(AX, 6); break;
    case B_HEAD: v.rotation = axis_angle(AX, 4) * axis_angle(AY, -4 * s); break;
    case B_L_LEG: v.rotation = axis_angle(AX, 38 * s); break;
    case B_R_LEG: v.rotation = axis_angle(AX, -38 * s); break;
    case B_L_KNEE: v.rotation = axis_angle(AX, knee_bend(c)); break;
    case B_R_KNEE: v.rotation = axis_angle(AX, knee_bend(-c)); break;
    case B_L_ANKLE: v.rotation = axis_angle(AX, 12 * s); break;
    case B_R_ANKLE: v.rotation = axis_angle(AX, -12 * s); break;
    case B_L_ARM: v.rotation = axis_angle(AZ, 8) * axis_angle(AX, -34 * s); break;
    case B_R_ARM: v.rotation = axis_angle(AZ, -8) * axis_angle(AX, 34 * s); break;
    case B_L_ELBOW: v.rotation = axis_angle(AX, 80 - 12 * s); break;
    case B_R_ELBOW: v.rotation = axis_angle(AX, 80 + 12 * s); break;
    default: break;
    }
    return v;
}

// Fills the 16-byte row, then writes four copies of it. Copy r is shifted r bytes to the left and
// padded with zeros at the end. Both control points lie on the diagonal, at (20, 20) and (107,
// 107), so every channel is a straight line.
void linear_interpolation(uint8_t out[64]) {
    uint8_t row[16];
    for (int ch = 0; ch < 4; ch++) {
        row[ch] = 20;        // x1
        row[ch + 4] = 20;    // y1
        row[ch + 8] = 107;   // x2
        row[ch + 12] = 107;  // y2
    }
    for (int r = 0; r < 4; r++)
        for (int j = 0; j < 16; j++) out[16 * r + j] = j + r < 16 ? row[j + r] : 0;
}

vmd_motion build_run_motion(const pmx_model& model) {
    vmd_motion motion;
    motion.model_name = cp932_of(model.name);
    for (int frame = 0; frame <= CYCLE_FRAMES; frame += KEY_STEP) {
        // Frame 80 takes the phase of frame 0, so the last key equals the first and the loop
        // closes without a jump.
        double phase = 2 * PI * (frame % CYCLE_FRAMES) / CYCLE_FRAMES;   // the last key is the first
        for (int b = B_CENTER; b < BONE_COUNT; b++) {
            vmd_bone_key k{};
            std::string name = cp932_of(BONES[b].name);
            // The CP932 bone name is cut to 15 bytes, the width of the key's name field.
            std::memcpy(k.name, name.data(), std::min<size_t>(15, name.size()));
            k.frame = uint32_t(frame);
            bone_key_value v = pose_of(b, phase);
            k.position[0] = float(v.offset.x); k.position[1] = float(v.offset.y); k.position[2] = float(v.offset.z);
            k.rotation[0] = float(v.rotation.x); k.rotation[1] = float(v.rotation.y);
            k.rotation[2] = float(v.rotation.z); k.rotation[3] = float(v.rotation.w);
            linear_interpolation(k.interpolation);
            motion.bone_keys.push_back(k);
        }
    }
    return motion;
}

// ---- the sprites: a runner facing left (the 2-D views mirror it), 4 x 4 supersampled ----

struct rgba {
    // There is no alpha field: a pixel's alpha comes from how many of its samples a stroke covers.
    uint8_t r, g, b;
};
const rgba SKIN = {240, 190, 150}, SHIRT = {240, 240, 240}, SHORTS = {40, 60, 170},
           SHOE = {60, 60, 70}, HAIR = {30, 22, 18};

struct stroke {
    double x1, y1, x2, y2, radius;   // a capsule; a circle when both ends are equal
    rgba colour;
};

// In a 32 x 32 frame; the small sprite halves it.
const stroke FIGURE[] = {
    {20, 21, 25, 25, 1.6, SKIN},     {25, 25, 29, 22, 1.4, SKIN},    {29, 22, 30, 19.5, 1.2, SHOE},   // back leg
    {17, 11, 21, 15, 1.4, SKIN},     {21, 15, 24, 12, 1.2, SKIN},                                    // back arm
    {15.5, 10.5, 17.5, 17, 3.4, SHIRT},
    {17.5, 17.5, 18, 20.5, 3.3, SHORTS},
    {17, 21, 12, 25, 1.8, SKIN},     {12, 25, 10, 29.5, 1.5, SKIN},  {10, 29.8, 6.5, 30.2, 1.3, SHOE}, // front leg
    {15, 11, 12, 15.5, 1.4, SKIN},   {12, 15.5, 8.5, 13, 1.2, SKIN},                                 // front arm
    {14.5, 5.5, 14.5, 5.5, 3.3, SKIN},
    {15.5, 3.8, 16.3, 4.6, 2.6, HAIR},
};

// Projects the point onto the segment and clamps t to 0..1. A zero-length segment uses t = 0, so
// the capsule becomes a circle.
double segment_distance(double px, double py, const stroke& s) {
    double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double ex = s.x1 + dx * t - px, ey = s.y1 + dy * t - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Each pixel takes 16 samples at the centres of a 4 × 4 grid, mapped into the 32-unit figure by
// dividing by scale; at size 16 one pixel spans two units. A sample takes the last stroke in
// FIGURE that covers it, so later strokes lie on top. Colour is the mean of the covered samples,
// and alpha is covered × 255 / 16: 8 samples give 127. Uncovered pixels stay at all zeros.
std::vector<uint8_t> draw_sprite(int size) {
    double scale = size / 32.0;
    std::vector<uint8_t> pixels(size_t(size * size * 4), 0);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++) {
                    double px = (x + (sx + 0.5) / 4) / scale, py = (y + (sy + 0.5) / 4) / scale;
                    const stroke* top = nullptr;
                    for (const stroke& s : FIGURE)
                        if (segment_distance(px, py, s) <= s.radius) top = &s;
                    if (!top) continue;
                    covered++;
                    r += top->colour.r;
                    g += top->colour.g;
                    b += top->colour.b;
                }
            uint8_t* p = &pixels[size_t((y * size + x) * 4)];
            if (covered) {
                p[0] = uint8_t(r / covered);
                p[1] = uint8_t(g / covered);
                p[2] = uint8_t(b / covered);
                p[3] = uint8_t(covered * 255 / 16);
            }
        }
    return pixels;
}

// ---- files ----

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close result counts as well, since a failed flush on close means the file is incomplete.
    return std::fclose(f) == 0 && ok;
}

bool write_png(const std::string& path, int size, const std::vector<uint8_t>& rgba_pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    // Uses libpng's simplified write with a row stride of size × 4 bytes. It returns nonzero on
    // success.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba_pixels.data(), size * 4, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: runner_assets RUNTIME_DIR\n");
        return 2;
    }
    std::string root = argv[1];
    // Results are not checked, so folders that already exist are fine. A folder that cannot be
    // made shows up as a failed file write below.
    mkdir(root.c_str(), 0755);
    mkdir((root + "/mmd").c_str(), 0755);
    mkdir((root + "/gazou").c_str(), 0755);

    // The model and motion are serialised once and the same bytes are written to every file.
    pmx_model runner = build_runner();
    std::vector<uint8_t> pmx = pmx_write(runner);
    std::vector<uint8_t> vmd = vmd_write(build_run_motion(runner));
    pmx_model check;
    vmd_motion check_motion;
    // Both buffers are parsed back with the game's readers before any file is written. A result
    // other than 0 stops the tool, so nothing is written from a model that does not read.
    if (pmx_read(pmx.data(), pmx.size(), &check) != 0 || vmd_read(vmd.data(), vmd.size(), &check_motion) != 0) {
        std::fprintf(stderr, "runner_assets: the written model does not read back\n");
        return 1;
    }
    for (int i = 0; i < 40; i++) {
        char name[64];
        // %02d gives test00 to test39, the 40 file names the game loads.
        std::snprintf(name, sizeof name, "/mmd/test%02d", i);
        if (!write_file(root + name + ".pmx", pmx) || !write_file(root + name + ".vmd", vmd)) {
            std::fprintf(stderr, "runner_assets: cannot write %s%s\n", root.c_str(), name);
            return 1;
        }
    }
    if (!write_png(root + "/gazou/hito.png", 32, draw_sprite(32)) ||
        !write_png(root + "/gazou/hito16.png", 16, draw_sprite(16))) {
        std::fprintf(stderr, "runner_assets: cannot write the sprites\n");
        return 1;
    }
    // Each triangle takes three indexes, so the triangle count is the index count divided by 3.
    std::printf("runner: %zu vertices, %zu triangles, %zu bones\n", runner.vertices.size(),
                runner.indices.size() / 3, runner.bones.size());
    return 0;
}
