// The PMX reader: what the writer wrote comes back, and every broken file is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/model_fixture.h"

namespace {

// Reads a whole byte buffer, answering 0 on success and -1 on refusal.
int read_back(const std::vector<uint8_t>& bytes, pmx_model* m) {
    return pmx_read(bytes.data(), bytes.size(), m);
}

// Writes v little-endian over four existing bytes, so -2 becomes FE FF FF FF. The vector must
// already hold at + 4 bytes.
void put_i32_at(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

}  // namespace

TEST(PmxReader, ReadsBackEveryEncodingAndIndexSize) {
    struct layout { uint8_t encoding; int vertex_index, other_index; };
    // Each layout pairs a text encoding with the byte size of vertex indices and of other indices;
    // the last one mixes 2-byte vertex indices with 1-byte others.
    for (layout l : {layout{0, 1, 1}, layout{1, 2, 2}, layout{0, 4, 4}, layout{1, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "encoding " << int(l.encoding) << " vertex index "
                                        << l.vertex_index << " other " << l.other_index);
        pmx_model written = fixture_model(l.encoding, l.vertex_index, l.other_index);
        std::vector<uint8_t> bytes = pmx_write(written);
        pmx_model m;
        ASSERT_EQ(read_back(bytes, &m), 0);
        // Names compare equal to the same strings whatever encoding the file used.
        EXPECT_EQ(m.name, "テスト");
        EXPECT_EQ(m.comment, "コメント");
        ASSERT_EQ(m.vertices.size(), 4u);
        EXPECT_EQ(m.indices, written.indices);
        ASSERT_EQ(m.textures.size(), 1u);
        EXPECT_EQ(m.textures[0], "tex\\肌.png");
        ASSERT_EQ(m.materials.size(), 2u);
        EXPECT_EQ(m.materials[1].name, "シャツ");
        EXPECT_FLOAT_EQ(m.materials[1].diffuse[1], 0.25f);
        EXPECT_EQ(m.materials[0].flags, PMX_MATERIAL_DOUBLE_SIDED);
        // Texture -1 marks a material without a texture; the fixture's only texture is index 0.
        EXPECT_EQ(m.materials[0].texture, 0);
        EXPECT_EQ(m.materials[1].texture, -1);
        ASSERT_EQ(m.bones.size(), 3u);
        // Bone 0 has no parent (-1), and bone 2 hangs from bone 1.
        EXPECT_EQ(m.bones[2].parent, 1);
        EXPECT_EQ(m.bones[0].parent, -1);
        EXPECT_EQ(m.bones[0].name_cp932, "\x83\x5A\x83\x93\x83\x5E\x81\x5B");   // センター in CP932
        // Written again, the model is the same bytes: nothing read was lost or altered.
        EXPECT_EQ(pmx_write(m), bytes);
    }
}

TEST(PmxReader, KeepsEveryWeightKind) {
    pmx_model m;
    ASSERT_EQ(read_back(pmx_write(fixture_model()), &m), 0);
    // The fixture's four vertices use one weight kind each, in the order BDEF1, BDEF2, BDEF4,
    // SDEF; unused bone slots read -1.
    const pmx_vertex& bdef1 = m.vertices[0];
    EXPECT_EQ(bdef1.weight_kind, PMX_BDEF1);
    EXPECT_EQ(bdef1.bone[0], 0);
    EXPECT_EQ(bdef1.bone[1], -1);
    EXPECT_EQ(bdef1.weight[0], 1.0f);
    const pmx_vertex& bdef2 = m.vertices[1];
    EXPECT_EQ(bdef2.weight_kind, PMX_BDEF2);
    EXPECT_EQ(bdef2.weight[0], 0.25f);
    EXPECT_EQ(bdef2.weight[1], 0.75f);
    const pmx_vertex& bdef4 = m.vertices[2];
    EXPECT_EQ(bdef4.weight_kind, PMX_BDEF4);
    EXPECT_EQ(bdef4.bone[3], 1);
    EXPECT_EQ(bdef4.weight[3], 0.4f);
    const pmx_vertex& sdef = m.vertices[3];   // drawn as BDEF2 of its two bones
    EXPECT_EQ(sdef.weight_kind, PMX_SDEF);
    EXPECT_EQ(sdef.bone[0], 1);
    EXPECT_EQ(sdef.bone[1], 2);
    EXPECT_EQ(sdef.weight[1], 0.5f);
    EXPECT_EQ(sdef.sdef_r1[2], 3.0f);
}

TEST(PmxReader, RefusesEveryTruncation) {
    std::vector<uint8_t> bytes = pmx_write(fixture_model());
    // Every prefix shorter than the file, from empty up to one byte short, must be refused. A
    // refused read leaves no vertices behind.
    for (size_t n = 0; n < bytes.size(); n++) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
        pmx_model m;
        ASSERT_EQ(read_back(cut, &m), -1) << "cut at byte " << n << " of " << bytes.size();
        EXPECT_TRUE(m.vertices.empty());
    }
}

TEST(PmxReader, RefusesBrokenFiles) {
    pmx_sections at;
    // The writer reports where each section begins, so the damage lands on the right count
    // wherever earlier sections end.
    const std::vector<uint8_t> good = pmx_write(fixture_model(), &at);
    pmx_model check;
    // The undamaged file must read, so each failure below comes from its damage alone.
    ASSERT_EQ(read_back(good, &check), 0);
    struct broken {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The header damage targets these bytes: byte 3 ends the magic, bytes 4..7 hold the version as
    // a float (0x3F800000 is 1.0), byte 8 counts the global bytes that follow at 9..16, so the
    // name length is at 17. The fixture has 4 vertices, 3 bones and 1 texture, so the values 4, 3
    // and 1 are just out of range. The last material's face count sits in the 4 bytes before the
    // bones section.
    const broken cases[] = {
        {"bad magic", [](auto& b) { b[3] = 'X'; }},
        {"version 1.0", [](auto& b) { put_i32_at(b, 4, 0x3F800000); }},
        {"fewer than 8 globals", [](auto& b) { b[8] = 7; }},
        {"text encoding 2", [](auto& b) { b[9] = 2; }},
        {"5 additional UVs", [](auto& b) { b[10] = 5; }},
        {"index size 3", [](auto& b) { b[11] = 3; }},
        {"name longer than the file", [](auto& b) { put_i32_at(b, 17, 0x7FFFFFF0); }},
        {"negative name length", [](auto& b) { put_i32_at(b, 17, -2); }},
        {"huge vertex count", [&](auto& b) { put_i32_at(b, at.vertices, 0x7FFFFFFF); }},
        {"negative vertex count", [&](auto& b) { put_i32_at(b, at.vertices, -1); }},
        {"unknown weight kind", [&](auto& b) { b[at.vertices + 4 + 32] = 9; }},
        {"vertex bone out of range", [&](auto& b) { b[at.vertices + 4 + 33] = 3; }},
        {"huge face count", [&](auto& b) { put_i32_at(b, at.faces, 0x7FFFFFFF); }},
        {"face count not a multiple of 3", [&](auto& b) { put_i32_at(b, at.faces, 5); }},
        {"face vertex out of range", [&](auto& b) { b[at.faces + 4] = 4; }},
        {"huge texture count", [&](auto& b) { put_i32_at(b, at.textures, 0x40000000); }},
        {"materials use fewer faces", [&](auto& b) { put_i32_at(b, at.bones - 4, 0); }},
        {"material face count not a multiple of 3", [&](auto& b) { put_i32_at(b, at.bones - 4, 4); }},
        {"huge material count", [&](auto& b) { put_i32_at(b, at.materials, 0x01000000); }},
        {"huge bone count", [&](auto& b) { put_i32_at(b, at.bones, 0x7FFFFFFF); }},
        {"huge morph count", [&](auto& b) { put_i32_at(b, at.morphs, 0x7FFFFFFF); }},
        {"huge display frame count", [&](auto& b) { put_i32_at(b, at.display_frames, 1000); }},
        {"huge rigid body count", [&](auto& b) { put_i32_at(b, at.rigid_bodies, 1000); }},
        {"huge joint count", [&](auto& b) { put_i32_at(b, at.joints, 1000); }},
    };
    for (const broken& c : cases) {
        std::vector<uint8_t> b = good;
        c.damage(b);
        pmx_model m;
        EXPECT_EQ(read_back(b, &m), -1) << c.what;
    }
}

// Every byte of the file replaced by values that break counts, lengths and indices: the reader
// answers 0 or -1 and whatever it accepts refers only to what is there.
TEST(PmxReader, SurvivesEveryCorruptedByte) {
    // With one-byte indices, a single overwritten byte can replace a whole index.
    const std::vector<uint8_t> good = pmx_write(fixture_model(0, 1, 1));
    for (size_t at = 0; at < good.size(); at++) {
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x03), uint8_t(0x7F), uint8_t(0x80), uint8_t(0xFF)}) {
            std::vector<uint8_t> b = good;
            b[at] = value;
            pmx_model m;
            // A refused file needs nothing further. An accepted one must refer only to vertices,
            // bones and faces it actually holds.
            if (read_back(b, &m) != 0) continue;
            for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << "byte " << at;
            for (const pmx_vertex& v : m.vertices)
                for (int k = 0; k < 4; k++) ASSERT_LT(v.bone[k], int(m.bones.size())) << "byte " << at;
            for (const pmx_bone& bone : m.bones) ASSERT_LT(bone.parent, int(m.bones.size())) << "byte " << at;
            size_t used = 0;
            // The materials' face counts must add up to exactly the number of indices.
            for (const pmx_material& mat : m.materials) used += size_t(mat.face_index_count);
            ASSERT_EQ(used, m.indices.size()) << "byte " << at;
        }
    }
}

// The bad references are put into the model before writing, so the file is otherwise well formed
// and only the reference checks can refuse it.
TEST(PmxReader, RefusesBadReferencesBuiltIntoTheModel) {
    struct broken {
        const char* what;
        std::function<void(pmx_model&)> damage;
    };
    const broken cases[] = {
        {"parent out of range", [](pmx_model& m) { m.bones[1].parent = 7; }},
        {"bone its own parent", [](pmx_model& m) { m.bones[1].parent = 1; }},
        {"texture out of range", [](pmx_model& m) { m.materials[1].texture = 1; }},
        {"BDEF1 without a bone", [](pmx_model& m) { m.vertices[0].bone[0] = -1; }},
        {"BDEF4 weight on no bone", [](pmx_model& m) { m.vertices[2].bone[3] = -1; }},
    };
    for (const broken& c : cases) {
        pmx_model model = fixture_model();
        c.damage(model);
        pmx_model m;
        EXPECT_EQ(read_back(pmx_write(model), &m), -1) << c.what;
    }
}

TEST(PmxReader, MissingFileIsRefused) {
    pmx_model m;
    EXPECT_EQ(pmx_read_file("/nonexistent/folder/model.pmx", &m), -1);
}

TEST(RunnerModel, GeneratedModelIsTheRunner) {
    std::vector<uint8_t> bytes = read_bytes(RUNTIME_DIR "/mmd/test00.pmx");
    pmx_model m;
    ASSERT_EQ(read_back(bytes, &m), 0);
    // The shipped runner reads and writes back to identical bytes.
    EXPECT_EQ(pmx_write(m), bytes);
    size_t triangles = m.indices.size() / 3;
    EXPECT_GE(triangles, 1000u);
    EXPECT_LE(triangles, 2000u);
    ASSERT_GE(m.materials.size(), 3u);
    EXPECT_EQ(m.materials[0].name, "肌");
    EXPECT_EQ(m.materials[1].name, "シャツ");
    EXPECT_EQ(m.materials[2].name, "パンツ");
    for (const pmx_material& mat : m.materials) EXPECT_GT(mat.face_index_count, 0) << mat.name;
    // The bounds start from ±1e9 so that the first vertex sets them.
    float low = 1e9f, high = -1e9f, front = 1e9f, back = -1e9f;
    for (const pmx_vertex& v : m.vertices) {
        low = std::min(low, v.position[1]);
        high = std::max(high, v.position[1]);
        front = std::min(front, v.position[2]);
        back = std::max(back, v.position[2]);
    }
    EXPECT_NEAR(low, 0.0f, 0.1f);          // stands on y = 0
    EXPECT_NEAR(high, 20.0f, 1.0f);        // about 20 units tall
    EXPECT_LT(front, -1.5f);               // toes point to -Z
    EXPECT_LT(back, 1.5f);
    // All forty university models are the same runner.
    for (int i = 1; i < 40; i++) {
        char path[256];
        // Files test01 to test39 must be byte-identical to test00.
        std::snprintf(path, sizeof path, RUNTIME_DIR "/mmd/test%02d.pmx", i);
        EXPECT_EQ(read_bytes(path), bytes) << path;
    }
}
