// The VMD reader and the motion evaluation: keys bind to bones by their first 15 CP932 bytes,
// curves shape the time between keys, and the runner's motion loops.
#include <gtest/gtest.h>

#include <cmath>

#include "support/model_fixture.h"

namespace {

vmd_motion fixture_motion() {
    pmx_model m = fixture_model();
    vmd_motion motion;
    motion.model_name = cp932_of(m.name);
    // The long name comes to more than 15 bytes in CP932 (the binding test asserts it), so a VMD
    // key can hold only its first 15 bytes.
    std::string centre = cp932_of("センター"), long_name = cp932_of("とても長い名前のボーン");
    // The centre keys are given out of frame order, 30 before 0, so the binding test can see them
    // come back sorted. The last key names a bone the model lacks, at frame 100, the largest frame
    // of the motion.
    motion.bone_keys = {fixture_key(centre, 30, 3, 0, 1), fixture_key(centre, 0, 1, 0, 1),
                        fixture_key(long_name, 10, 0, 0.70710677f, 0.70710677f),
                        fixture_key(cp932_of("ないボーン"), 100, 5, 0, 1)};
    return motion;
}

// The fixture as the reader gives it (with the CP932 bone names).
pmx_model fixture_model_as_read() {
    // A round trip through pmx_write and pmx_read gives the bones their name_cp932 bytes, which
    // vmd_bind matches against. The status returned by pmx_read is not checked here.
    std::vector<uint8_t> bytes = pmx_write(fixture_model());
    pmx_model m;
    pmx_read(bytes.data(), bytes.size(), &m);
    return m;
}

}  // namespace

TEST(VmdReader, ReadsBackWhatWasWritten) {
    vmd_motion written = fixture_motion();
    std::vector<uint8_t> bytes = vmd_write(written);
    vmd_motion m;
    ASSERT_EQ(vmd_read(bytes.data(), bytes.size(), &m), 0);
    EXPECT_EQ(m.model_name, written.model_name);
    ASSERT_EQ(m.bone_keys.size(), 4u);
    EXPECT_EQ(m.bone_keys[0].frame, 30u);
    EXPECT_EQ(m.bone_keys[0].position[1], 3.0f);
    // The 64 interpolation bytes of a key are compared raw, so the reader keeps every curve byte,
    // not only the ones it evaluates.
    EXPECT_EQ(std::memcmp(m.bone_keys[2].interpolation, written.bone_keys[2].interpolation, 64), 0);
    // Writing the read motion again must give the same bytes as the first write, so no field is
    // lost or changed on the way in.
    EXPECT_EQ(vmd_write(m), bytes);
}

TEST(VmdReader, RefusesBrokenFiles) {
    const std::vector<uint8_t> good = vmd_write(fixture_motion());
    // The bone keys end after a 30-byte header, a 20-byte model name, a 4-byte key count at bytes
    // 50 to 53, and four keys starting at byte 54.
    const size_t keys_end = 30 + 20 + 4 + 4 * VMD_BONE_KEY_BYTES;
    struct broken {
        const char* what;
        size_t keep;          // bytes kept
        size_t poke_at;       // 0: none
        uint8_t poke;
    };
    // "no key count" keeps 52 bytes, two short of the count's end. "huge key count" sets the top
    // byte of the little-endian count to 0x7F, so the count is at least 0x7F000000 keys. "morph
    // count past the end" raises the morph count's top byte to 1, so it asks for at least 16777216
    // morph keys.
    const broken cases[] = {
        {"empty", 0, 0, 0},
        {"header only", 30, 0, 0},
        {"no key count", 52, 0, 0},
        {"cut inside the first key", 54 + 50, 0, 0},
        {"cut inside the last key", keys_end - 1, 0, 0},
        {"cut inside the morph count", keys_end + 2, 0, 0},
        {"bad magic", good.size(), 1, 'X'},
        {"huge key count", good.size(), 53, 0x7F},
        {"morph count past the end", good.size(), keys_end + 3, 0x01},
    };
    for (const broken& c : cases) {
        // Each case is a prefix of the good file, with at most one byte overwritten.
        std::vector<uint8_t> b(good.begin(), good.begin() + long(c.keep));
        if (c.poke_at) b[c.poke_at] = c.poke;
        vmd_motion m;
        // A refused file must also leave bone_keys empty: no keys from a partial read reach the
        // caller.
        EXPECT_EQ(vmd_read(b.data(), b.size(), &m), -1) << c.what;
        EXPECT_TRUE(m.bone_keys.empty()) << c.what;
    }
    // The sections after the bone keys may be missing altogether.
    std::vector<uint8_t> keys_only(good.begin(), good.begin() + long(keys_end));
    vmd_motion m;
    // The stream may stop right after the last bone key: the later sections are optional.
    EXPECT_EQ(vmd_read(keys_only.data(), keys_only.size(), &m), 0);
    EXPECT_EQ(m.bone_keys.size(), 4u);
}

// Each byte is set in turn to 0x00, 0x7F and 0xFF. Any file the reader accepts is then bound and
// evaluated. The test passes if nothing crashes, and it is meant to be run under a memory checker.
TEST(VmdReader, SurvivesEveryCorruptedByte) {
    const std::vector<uint8_t> good = vmd_write(fixture_motion());
    for (size_t at = 0; at < good.size(); at++) {
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0xFF)}) {
            std::vector<uint8_t> b = good;
            b[at] = value;
            vmd_motion m;
            // Refused files are skipped; only a corrupted file the reader takes must bind and
            // evaluate without harm.
            if (vmd_read(b.data(), b.size(), &m) != 0) continue;
            vmd_tracks t;
            vmd_bind(m, fixture_model_as_read(), &t);
            bone_pose pose[3];
            vmd_evaluate(t, 15, pose);
        }
    }
}

TEST(VmdMotion, BindsKeysByTheFirst15BytesOfTheBoneName) {
    pmx_model model = fixture_model_as_read();
    ASSERT_GT(model.bones[2].name_cp932.size(), 15u);
    vmd_tracks t;
    vmd_bind(fixture_motion(), model, &t);
    // t.first[0] indexes the first key of bone 0 in t.keys; after sorting, that is the frame-0
    // key.
    EXPECT_EQ(t.count[0], 2);    // センター, sorted by frame
    EXPECT_EQ(t.keys[size_t(t.first[0])].frame, 0.0f);
    EXPECT_EQ(t.count[1], 0);    // 上半身 has no keys
    EXPECT_EQ(t.count[2], 1);    // the long name, cut to 15 bytes in the file
    // total_time is the largest key frame of the whole motion, including keys that bound to no
    // bone.
    EXPECT_EQ(t.total_time, 100.0f);   // the largest frame, also of a bone the model lacks
}

TEST(VmdMotion, EvaluatesBetweenAndBeyondTheKeys) {
    vmd_tracks t;
    vmd_bind(fixture_motion(), fixture_model_as_read(), &t);
    bone_pose pose[3];
    struct sample { float time, centre_y; };
    // Before the first key the pose holds that key's value (time -5 gives y = 1). After the last
    // key it holds the last value (time 99 gives 3). At time 15 the position is halfway between 1
    // and 3, so it should be 2 if the fixture's curve is near-linear, within 0.02.
    for (sample s : {sample{-5, 1}, sample{0, 1}, sample{15, 2}, sample{30, 3}, sample{99, 3}}) {
        vmd_evaluate(t, s.time, pose);
        EXPECT_NEAR(pose[0].position[1], s.centre_y, 0.02f) << "time " << s.time;
        EXPECT_EQ(pose[1].rotation[3], 1.0f);   // unkeyed bones stay at rest
        EXPECT_NEAR(pose[2].rotation[0], 0.70710677f, 1e-6f);
    }
}

TEST(VmdMotion, BezierCurves) {
    // The points (20,20) and (107,107), out of 127, lie on the diagonal, so this curve maps each x
    // to itself.
    const float linear[4] = {20 / 127.0f, 20 / 127.0f, 107 / 127.0f, 107 / 127.0f};
    const float ease[4] = {0.6f, 0.0f, 0.4f, 1.0f};
    for (float x : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(vmd_bezier(linear, x), x, 1e-3f);
    // The ease curve's control points mirror each other about the centre, so x = 0.5 gives y =
    // 0.5.
    EXPECT_NEAR(vmd_bezier(ease, 0.5f), 0.5f, 1e-3f);
    EXPECT_LT(vmd_bezier(ease, 0.2f), 0.1f);   // slow start
    EXPECT_GT(vmd_bezier(ease, 0.8f), 0.9f);   // slow end
    float last = 0;
    // The curve is checked to rise without dipping over 101 evenly spaced samples from 0 to 1.
    for (int i = 0; i <= 100; i++) {
        float y = vmd_bezier(ease, float(i) / 100);
        EXPECT_GE(y, last);
        last = y;
    }
}

TEST(RunnerModel, RunMotionLoops) {
    std::vector<uint8_t> bytes = read_bytes(RUNTIME_DIR "/mmd/test00.vmd");
    vmd_motion motion;
    ASSERT_EQ(vmd_read(bytes.data(), bytes.size(), &motion), 0);
    // The runtime motion must also survive a byte-exact round trip.
    EXPECT_EQ(vmd_write(motion), bytes);
    pmx_model model;
    ASSERT_EQ(pmx_read_file(RUNTIME_DIR "/mmd/test00.pmx", &model), 0);
    vmd_tracks t;
    vmd_bind(motion, model, &t);
    EXPECT_EQ(t.total_time, 80.0f);
    size_t bound = 0;
    for (int n : t.count) bound += size_t(n);
    // The key counts of all bones add up to the file's key count, so no key of the runtime motion
    // goes unbound.
    EXPECT_EQ(bound, motion.bone_keys.size());   // every key names a bone of the runner
    std::vector<bone_pose> first(model.bones.size()), last(model.bones.size()), mid(model.bones.size());
    vmd_evaluate(t, 0, first.data());
    vmd_evaluate(t, 80, last.data());
    vmd_evaluate(t, 40, mid.data());
    bool moves = false;
    for (size_t b = 0; b < model.bones.size(); b++) {
        // The pose at frame 0 and the pose at frame 80 (total_time) must match byte for byte, so
        // the loop has no jump. Frame 40 must differ from frame 0 by more than 0.05 in some
        // rotation component, so the motion really moves.
        EXPECT_EQ(std::memcmp(&first[b], &last[b], sizeof(bone_pose)), 0) << model.bones[b].name;
        for (int i = 0; i < 4; i++) moves |= std::fabs(first[b].rotation[i] - mid[b].rotation[i]) > 0.05f;
    }
    EXPECT_TRUE(moves);
}
