// The 3-D layer through the plat_ operations: camera and projection, depth-tested drawing in
// call order, uniform colours, the run animation, and models that fail to load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core.h"
#include "headless.h"
#include "model3d.h"
#include "plat.h"
#include "support/model_fixture.h"
#include "support/model_scene.h"

namespace {

// Runner model used by most tests; each call to runner() loads a fresh copy, and TearDown deletes
// it.
const char* RUNNER = RUNTIME_DIR "/mmd/test00.pmx";
constexpr unsigned BACKGROUND = 0x102030;

// Resets every pixel to BACKGROUND and every depth to 1.0, so nothing drawn earlier can win the
// depth test against what is drawn next. Tests that draw several frames call it before each one.
void clear_frame() {
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i++) {
        core_frame[i] = BACKGROUND;
        core_depth[i] = 1.0f;
    }
}

// Truncates the projected point to a whole pixel. Points off the frame give 0xFFFFFFFF instead of
// reading outside core_frame.
unsigned pixel(plat_vec3 screen) {
    int x = int(screen.x), y = int(screen.y);
    if (x < 0 || y < 0 || x >= FRAME_WIDTH || y >= FRAME_HEIGHT) return 0xFFFFFFFFu;
    return core_frame[y * FRAME_WIDTH + x];
}

// Folds every pixel into one 64-bit value by xor and then multiply, in raster order, so two frames
// that differ anywhere almost surely hash differently. The tests compare these values to ask
// whether whole frames are equal.
uint64_t frame_hash() {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i++) h = (h ^ core_frame[i]) * 1099511628211ull;
    return h;
}

// Colours materials 1 and 2 as the game does for a university's uniform.
void colour_uniform(int model, int material, int r, int g, int b) {
    // Dividing by 255.1 keeps full intensity just under 1 (255 gives about 0.9996). For r = 100,
    // fr is about 0.392, so diffuse red is 0.196, specular 0.392 and ambient 0.098.
    float fr = float(r) / 255.1f, fg = float(g) / 255.1f, fb = float(b) / 255.1f;
    plat_set_material_diffuse(model, material, plat_make_float_color(fr * 0.5f, fg * 0.5f, fb * 0.5f, 1));
    plat_set_material_specular(model, material, plat_make_float_color(fr, fg, fb, 1));
    plat_set_material_ambient(model, material, plat_make_float_color(fr * 0.25f, fg * 0.25f, fb * 0.25f, 1));
}

bool is_shade_of(unsigned got, int r, int g, int b) { return scene_is_shade_of(got, {r, g, b}); }

class Model3d : public testing::Test {
protected:
    // Every test starts from the default camera, one drawing thread and a cleared frame. The
    // default-camera test relies on the view being reset here, not on the order the tests run in.
    void SetUp() override {
        model3d_reset_view();
        model3d_set_thread_count(1);
        clear_frame();
    }
    void TearDown() override {
        // Deletes every handle a test pushed into loaded. A model that is loaded directly is only
        // cleaned up if it is pushed here or deleted by the test.
        for (int m : loaded) plat_delete_model(m);
    }
    // A runner set up as start-up does: turned to run along +X, animation 0 attached.
    int runner(int shirt_r = 100, int shirt_g = 20, int shirt_b = 20) {
        int m = plat_load_model(RUNNER);
        EXPECT_GE(m, 0);
        loaded.push_back(m);
        // -1.5707964 is -π/2 about Y, which turns the model's toes from -Z to +X.
        plat_set_model_rotation(m, {0, -1.5707964f, 0});
        // The first attachment gets index 0, the index later passed to plat_set_animation_time and
        // plat_animation_total_time.
        EXPECT_EQ(plat_attach_animation(m, 0, -1, 0), 0);
        // Material 1 takes the shirt colour and material 2 the fixed blue of the shorts.
        colour_uniform(m, 1, shirt_r, shirt_g, shirt_b);
        colour_uniform(m, 2, 20, 20, 100);
        return m;
    }
    // The race camera: ahead of the runner at (x, 0, z), looking back at it.
    static void race_camera(float x, float z) {
        // Depth range 50 to 10000. OutsideTheView checks points on both sides of these planes.
        plat_set_camera_near_far(50, 10000);
        // The eye sits 150 along +X, 50 up and 100 along +Z from the target.
        plat_set_camera_position_target({x + 150, 50, z + 100}, {x, 0, z});
    }
    std::vector<int> loaded;
};

}  // namespace

TEST_F(Model3d, DefaultCameraShowsTheZeroPlaneAsFramePixels) {
    // Under the default camera, a point on z = 0 projects to its own x and to 768 - y: world (100,
    // 700) lands at frame (100, 68).
    plat_vec3 s = plat_world_to_screen({100, 700, 0});
    EXPECT_NEAR(s.x, 100, 0.01);
    EXPECT_NEAR(s.y, 68, 0.01);
    // The centre of the frame is inside the view.
    EXPECT_EQ(plat_is_outside_view({512, 384, 0}), 0);
    plat_vec3 d = plat_get_light_direction();
    EXPECT_LT(d.y, 0);   // the default light shines down and away from the default camera
    EXPECT_GT(d.z, 0);
    // The university page draws the runner at (320, -70, 600) scaled 20 under this camera:
    // it stands in the lower left of the page, above the colour buttons at y 688.
    plat_vec3 feet = plat_world_to_screen({320, -70, 600});
    // The runner is about 20 units tall, so at scale 20 its head is 400 units above its feet.
    plat_vec3 head = plat_world_to_screen({320, -70 + 20 * 20, 600});
    EXPECT_GT(head.y, 300);
    EXPECT_LT(feet.y, 688);
    EXPECT_GT(feet.x, 300);
    EXPECT_LT(feet.x, 500);
}

TEST_F(Model3d, CameraStaysPreciseMillionsOfUnitsDownTheCourse) {
    plat_vec3 near_start[3], far_down[3];
    const float offsets[3][3] = {{0, 0, 0}, {-150, 20, -50}, {-1000, 0, -500}};
    for (int pass = 0; pass < 2; pass++) {
        float x = pass == 0 ? 1000.0f : 6500000.0f;   // 6.5 million: float steps of 0.5
        race_camera(x, -50);
        for (int i = 0; i < 3; i++) {
            // Offsets are whole numbers, so x plus an offset stays exact even where floats step by
            // 0.5. Any difference between the two passes then comes from the projection, not from
            // the points themselves.
            plat_vec3 p = {x + offsets[i][0], offsets[i][1], -50 + offsets[i][2]};
            (pass == 0 ? near_start : far_down)[i] = plat_world_to_screen(p);
        }
    }
    // Offset 0 is the target itself, which the camera centres at (512, 384).
    EXPECT_NEAR(far_down[0].x, 512, 1e-3);
    EXPECT_NEAR(far_down[0].y, 384, 1e-3);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(far_down[i].x, near_start[i].x, 1e-3) << i;
        EXPECT_NEAR(far_down[i].y, near_start[i].y, 1e-3) << i;
        EXPECT_NEAR(far_down[i].z, near_start[i].z, 1e-6) << i;
    }
}

TEST_F(Model3d, OutsideTheView) {
    race_camera(1000, -50);   // camera at (1150, 50, 50) looking towards -X
    struct sample { plat_vec3 p; int outside; };
    // The view direction (-150, -50, -100) is about 187 long. Measured along it, (1140, 48, 47) is
    // only about 10 units from the eye, (-20000, 0, -50) about 17000 and (-5000, 0, -2000) about
    // 6000, which settles their answers against near 50 and far 10000.
    const sample samples[] = {
        {{1000, 0, -50}, 0},          // the target
        {{1300, 0, -50}, 1},          // behind the camera
        {{1140, 48, 47}, 1},          // nearer than the near plane (50)
        {{-20000, 0, -50}, 1},        // beyond the far plane (10000)
        {{1000, 0, -5000}, 1},        // far off to the side
        {{-5000, 0, -2000}, 0},       // down the road, inside
    };
    for (const sample& s : samples)
        EXPECT_EQ(plat_is_outside_view(s.p), s.outside) << s.p.x << ", " << s.p.y << ", " << s.p.z;
}

TEST_F(Model3d, SavedViewMatrixRestoresTheCamera) {
    plat_set_camera_position_target({300, 200, -400}, {320, -70, 600});
    // The saved matrix must bring back the first camera after race_camera has replaced it, both in
    // projected positions and byte for byte.
    plat_matrix saved = plat_get_view_matrix();
    plat_vec3 before = plat_world_to_screen({320, 0, 600});
    race_camera(50000, -100);
    plat_set_view_matrix(saved);
    plat_vec3 after = plat_world_to_screen({320, 0, 600});
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_EQ(std::memcmp(&saved, &(const plat_matrix&)plat_get_view_matrix(), sizeof saved), 0);
    plat_vec3 dir = {-0.3f, -0.58f, 0.58f}, pos = {1, 1000, -50};
    // The light setters are read back unchanged and compared exactly, not within a tolerance.
    plat_set_light_direction(dir);
    plat_set_light_position(pos);
    EXPECT_EQ(plat_get_light_direction().x, dir.x);
    EXPECT_EQ(plat_get_light_position().y, pos.y);
}

TEST_F(Model3d, ShirtShowsTheUniformColourAtTheChest) {
    int m = runner(100, 40, 10);
    plat_set_model_position(m, {20000, 0, -50});
    race_camera(20000, -50);
    plat_set_light_direction({-0.3f, -0.58f, 0.58f});
    EXPECT_EQ(plat_draw_model(m), 0);
    // On the unscaled runner, y 13.5 falls on the shirt and y 10.3 on the shorts.
    unsigned chest = pixel(plat_world_to_screen({20000, 13.5f, -50}));
    EXPECT_TRUE(is_shade_of(chest, 100, 40, 10)) << std::hex << chest;
    unsigned shorts = pixel(plat_world_to_screen({20000, 10.3f, -50}));
    EXPECT_TRUE(is_shade_of(shorts, 20, 20, 100)) << std::hex << shorts;
    // The chest lies straight above the target, which projects to column 512. A depth below the
    // cleared 1.0 there shows that the model wrote depth as well as colour.
    EXPECT_LT(core_depth[int(plat_world_to_screen({20000, 13.5f, -50}).y) * FRAME_WIDTH + 512], 1.0f);
    // Material indices outside the model are refused with -1.
    EXPECT_EQ(plat_set_material_diffuse(m, 5, plat_make_float_color(1, 1, 1, 1)), -1);
    EXPECT_EQ(plat_set_material_diffuse(m, -1, plat_make_float_color(1, 1, 1, 1)), -1);
}

TEST_F(Model3d, NearerModelHidesFartherWhateverTheDrawingOrder) {
    int near_model = runner(100, 0, 0), far_model = runner(0, 0, 100);
    race_camera(20000, -50);
    plat_set_model_position(near_model, {20000, 0, -50});
    // The far model's offset (-100, -66.6) is two thirds of the eye's horizontal offset from the
    // target (-150, -100), so the camera sees it behind the near runner.
    plat_set_model_position(far_model, {19900, 0, -50 - 66.6f});   // on the same line of sight
    plat_vec3 chest = plat_world_to_screen({20000, 13.5f, -50});
    // Drawing near-then-far and far-then-near must both leave the near runner's red at the chest,
    // so depth, not drawing order, decides which runner shows.
    for (int order = 0; order < 2; order++) {
        clear_frame();
        plat_draw_model(order == 0 ? near_model : far_model);
        plat_draw_model(order == 0 ? far_model : near_model);
        EXPECT_TRUE(is_shade_of(pixel(chest), 100, 0, 0)) << "order " << order;
    }
}

TEST_F(Model3d, LinesAreDepthTestedAgainstModels) {
    int m = runner();
    plat_set_model_position(m, {20000, 0, -50});
    race_camera(20000, -50);   // the eye at (20150, 50, 50)
    plat_draw_model(m);
    // Short lines across the line of sight to the chest, one behind the runner, one before it.
    const float chest[3] = {20000, 13.5f, -50}, eye[3] = {20150, 50, 50};
    // t = 0 is the chest, t = 1 the eye, and negative t lies past the chest, away from the camera.
    // At -0.5 the point is 75 units behind the chest along x; at 0.3 it is 30% of the way to the
    // eye.
    auto on_sight = [&](float t) {
        return plat_vec3{chest[0] + t * (eye[0] - chest[0]), chest[1] + t * (eye[1] - chest[1]),
                         chest[2] + t * (eye[2] - chest[2])};
    };
    // Counts green pixels in the 3×3 block around the projection, so the rounding of the line's
    // pixels does not decide the result.
    auto green_near = [](plat_vec3 at) {
        plat_vec3 s = plat_world_to_screen(at);
        int found = 0;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                found += pixel({s.x + float(dx), s.y + float(dy), 0}) == 0x00FF00u;
        return found;
    };
    plat_vec3 behind = on_sight(-0.5f), before = on_sight(0.3f);
    // Each line runs 10 units along z across the line of sight, so its projection passes over the
    // chest pixel whether it lies behind the runner or in front of it.
    plat_draw_line_3d({behind.x, behind.y, behind.z - 5}, {behind.x, behind.y, behind.z + 5}, 0x00FF00);
    EXPECT_EQ(green_near(behind), 0);
    // The hidden line must not have overwritten the shirt colour at the chest itself.
    EXPECT_TRUE(is_shade_of(pixel(plat_world_to_screen(on_sight(0))), 100, 20, 20));
    plat_draw_line_3d({before.x, before.y, before.z - 5}, {before.x, before.y, before.z + 5}, 0x00FF00);
    EXPECT_GT(green_near(before), 0);
}

TEST_F(Model3d, RunAnimationLoopsAndMoves) {
    int m = runner();
    // The run lasts 80 time units. Setting time 80 must give the same pose, and so the same frame
    // hash, as time 0, while time 20 must differ.
    EXPECT_EQ(plat_animation_total_time(m, 0), 80.0f);
    plat_set_model_position(m, {0, 0, -50});
    race_camera(0, -50);
    uint64_t hashes[3];
    const float times[3] = {0, 20, 80};
    for (int i = 0; i < 3; i++) {
        clear_frame();
        plat_set_animation_time(m, 0, times[i]);
        plat_draw_model(m);
        hashes[i] = frame_hash();
    }
    EXPECT_EQ(hashes[0], hashes[2]);   // the last pose is the first
    EXPECT_NE(hashes[0], hashes[1]);
}

TEST_F(Model3d, FramesDoNotDependOnTheThreadCount) {
    int models[6];
    // Six overlapping runners with different shirts and poses: x steps 30 back per model, z cycles
    // over -50, -90 and -130, and animation times run 0, 12, … 60.
    for (int i = 0; i < 6; i++) {
        models[i] = runner(20 * i, 100 - 10 * i, 50);
        plat_set_model_position(models[i], {float(-30 * i), 0, float(-50 - 40 * (i % 3))});
        plat_set_model_scale(models[i], {3, 3, 3});
        plat_set_animation_time(models[i], 0, float(12 * i));
    }
    race_camera(0, -50);
    uint64_t hashes[2];
    for (int threads = 1; threads <= 2; threads++) {
        model3d_set_thread_count(threads);
        clear_frame();
        // Models are drawn from the last to the first, then a row of lines on the ground; one and
        // two threads must give identical frames.
        for (int i = 5; i >= 0; i--) plat_draw_model(models[i]);
        for (int x = -2000; x <= 2000; x += 100) plat_draw_line_3d({float(x), 0, -500}, {float(x), 0, 0}, 0x646464);
        hashes[threads - 1] = frame_hash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(Model3d, ModelsThatFailToLoadDoNothing) {
    char dir[] = "/tmp/model3d_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string folder = dir;
    // The file starts with the PMX magic but ends three bytes later, so it cannot be parsed.
    ASSERT_TRUE(write_bytes(folder + "/broken.pmx", {'P', 'M', 'X', ' ', 1, 2, 3}));
    ASSERT_TRUE(write_bytes(folder + "/alone.pmx", read_bytes(RUNNER)));   // no motion beside it
    // missing.pmx is never written.
    EXPECT_EQ(plat_load_model((folder + "/missing.pmx").c_str()), -1);
    EXPECT_EQ(plat_load_model((folder + "/broken.pmx").c_str()), -1);
    // Handle -1, the answer of a failed load, is refused by every call: each answers -1, or 0 for
    // the total time.
    EXPECT_EQ(plat_draw_model(-1), -1);
    EXPECT_EQ(plat_delete_model(-1), -1);
    EXPECT_EQ(plat_set_model_position(-1, {1, 2, 3}), -1);
    EXPECT_EQ(plat_attach_animation(-1, 0, -1, 0), -1);
    EXPECT_EQ(plat_animation_total_time(-1, 0), 0.0f);
    EXPECT_EQ(plat_set_material_ambient(-1, 1, plat_make_float_color(1, 1, 1, 1)), -1);
    int alone = plat_load_model((folder + "/alone.pmx").c_str());
    ASSERT_GE(alone, 0);
    // With no motion beside the copied model, attaching fails with -1. That -1 is then used as the
    // attachment index, which the time calls refuse.
    int attachment = plat_attach_animation(alone, 0, -1, 0);
    EXPECT_EQ(attachment, -1);
    EXPECT_EQ(plat_animation_total_time(alone, attachment), 0.0f);
    EXPECT_EQ(plat_set_animation_time(alone, attachment, 10), -1);
    EXPECT_EQ(plat_draw_model(alone), 0);   // drawn in its rest pose
    // alone is deleted here rather than through loaded; afterwards its handle draws as -1.
    plat_delete_model(alone);
    EXPECT_EQ(plat_draw_model(alone), -1);
    for (const char* f : {"/broken.pmx", "/alone.pmx"}) unlink((folder + f).c_str());
    rmdir(dir);
}

TEST_F(Model3d, DrawLogRecordsModelsLinesCameraAndLight) {
    // Empties the headless record list, so only the calls below are counted.
    headless_reset();
    int m = runner();
    plat_clear_screen();
    plat_set_camera_position_target({1150, 50, 50}, {1000, 0, -50});
    plat_set_light_direction({-0.3f, -0.58f, 0.58f});
    plat_draw_line_3d({0, 0, -500}, {5000, 0, -500}, plat_rgb(100, 100, 100));
    plat_set_model_position(m, {1000, 0, -50});
    plat_set_model_scale(m, {3, 3, 3});
    plat_draw_model(m);
    // Exactly four records: camera, light, line and model. The other calls here, including clear
    // screen, position, scale and the runner's set-up, add none.
    ASSERT_EQ(headless_pending_record_count(), 4);
    const core_record* r = headless_pending_records();
    // The checked slots show the camera eye in v[0] onward and the target's z in v[5].
    EXPECT_EQ(r[0].kind, RECORD_CAMERA);
    EXPECT_EQ(r[0].v[0], 1150.0f);
    EXPECT_EQ(r[0].v[5], -50.0f);
    EXPECT_EQ(r[1].kind, RECORD_LIGHT);
    EXPECT_EQ(r[1].v[1], -0.58f);
    EXPECT_EQ(r[2].kind, RECORD_LINE_3D);
    EXPECT_EQ(r[2].v[3], 5000.0f);
    EXPECT_EQ(r[2].colour, plat_rgb(100, 100, 100));
    // For the model record, v[0] holds its x position, v[4] its Y rotation and v[8] its z scale,
    // while x1 and y1 give where its origin projects.
    EXPECT_EQ(r[3].kind, RECORD_MODEL);
    EXPECT_EQ(r[3].handle, m);
    EXPECT_EQ(r[3].v[0], 1000.0f);
    EXPECT_EQ(r[3].v[4], -1.5707964f);
    EXPECT_EQ(r[3].v[8], 3.0f);
    EXPECT_EQ(r[3].x1, 512);   // the camera looks at the model's feet
    EXPECT_EQ(r[3].y1, 384);
    // Without pixels the calls are still recorded and the frame is left alone.
    headless_set_draw_pixels(0);
    clear_frame();
    uint64_t cleared = frame_hash();
    plat_draw_model(m);
    plat_draw_line_3d({0, 0, -50}, {5000, 0, -50}, 0xFFFFFF);
    EXPECT_EQ(headless_pending_record_count(), 6);
    EXPECT_EQ(frame_hash(), cleared);
    headless_set_draw_pixels(1);
}

TEST_F(Model3d, FortyRunnersShowTheirShirtColoursAtTheirChests) {
    headless_reset();
    int models[SCENE_MODELS];
    ASSERT_EQ(scene_load(RUNTIME_DIR, models), SCENE_MODELS);
    // Pushed into loaded so TearDown deletes the whole scene.
    for (int m : models) loaded.push_back(m);
    scene_draw(models);
    for (int i = 0; i < SCENE_MODELS; i++) {
        // Each runner's chest, projected, must show a shade of that runner's own shirt colour, so
        // every runner in the crowd is checked one by one.
        unsigned got = pixel(plat_world_to_screen(scene_chest(i)));
        EXPECT_TRUE(scene_is_shade_of(got, scene_shirt(i))) << "runner " << i << " " << std::hex << got;
    }
}

TEST_F(Model3d, NonFiniteAndHugeNumbersAreHarmless) {
    const float nan = std::nanf(""), inf = INFINITY;
    // The setters refuse a NaN eye, a zero near plane, a near plane beyond the far one and a zero
    // light direction with -1.
    EXPECT_EQ(plat_set_camera_position_target({nan, 0, 0}, {0, 0, 0}), -1);
    EXPECT_EQ(plat_set_camera_near_far(0, 100), -1);
    EXPECT_EQ(plat_set_camera_near_far(100, 50), -1);
    EXPECT_EQ(plat_set_light_direction({0, 0, 0}), -1);
    race_camera(0, -50);
    // The frame is still the one cleared in SetUp. Lines with NaN or infinite ends must leave it
    // unchanged.
    uint64_t before = frame_hash();
    plat_draw_line_3d({nan, 0, 0}, {0, 0, 0}, 0xFFFFFF);
    plat_draw_line_3d({-inf, 0, -50}, {inf, 0, -50}, 0xFFFFFF);
    EXPECT_EQ(frame_hash(), before);
    // Huge but finite ends only have to be handled without hanging or crashing; the frame is not
    // checked afterwards.
    plat_draw_line_3d({-1e30f, 0, -50}, {1e30f, 0, -50}, 0xFFFFFF);   // clipped to the view
    // A model whose file holds NaN and enormous coordinates loads and draws nothing bad.
    char dir[] = "/tmp/model3d_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/odd.pmx";
    // Three fixture vertices get a NaN position, a 1e30 coordinate and an infinite normal. The
    // reader accepts them, and both draws, at scale 1e20 and at 30, must answer 0.
    pmx_model odd = fixture_model();
    odd.vertices[0].position[0] = nan;
    odd.vertices[1].position[1] = 1e30f;
    odd.vertices[2].normal[2] = inf;
    ASSERT_TRUE(write_bytes(path, pmx_write(odd)));
    int m = plat_load_model(path.c_str());
    ASSERT_GE(m, 0);
    loaded.push_back(m);
    plat_set_model_position(m, {0, 0, -50});
    plat_set_model_scale(m, {1e20f, 1e20f, 1e20f});
    EXPECT_EQ(plat_draw_model(m), 0);
    plat_set_model_scale(m, {30, 30, 30});
    EXPECT_EQ(plat_draw_model(m), 0);
    unlink(path.c_str());
    rmdir(dir);
}

TEST_F(Model3d, NonFiniteColoursDrawAsZeroAndHugeOnesClamped) {
    struct colour_case {
        const char* what;
        float diffuse;
        unsigned drawn;
    };
    const colour_case cases[] = {
        {"NaN", std::nanf(""), 0x000000}, {"infinity", INFINITY, 0x000000},
        {"1e30", 1e30f, 0xFFFFFF},        {"-1e30", -1e30f, 0x000000},
    };
    char dir[] = "/tmp/model3d_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/colour.pmx";
    // The fixture's quad at 100 times its size under the default camera, lit by diffuse alone:
    // world (400..500, 300..400) on the zero plane, one triangle of each material.
    const plat_vec3 inside[2] = {{433, 333, 0}, {467, 367, 0}};
    for (const colour_case& c : cases) {
        pmx_model odd = fixture_model();
        for (pmx_material& mat : odd.materials) {
            for (int i = 0; i < 3; i++) mat.diffuse[i] = c.diffuse;
            std::memset(mat.ambient, 0, sizeof mat.ambient);
            std::memset(mat.specular, 0, sizeof mat.specular);
            // Ambient and specular are zeroed so diffuse alone sets the colour, and the
            // double-sided flag keeps either face of the quad drawn.
            mat.flags = PMX_MATERIAL_DOUBLE_SIDED;
        }
        // The same path is rewritten for each case, and every loaded copy goes into loaded.
        ASSERT_TRUE(write_bytes(path, pmx_write(odd))) << c.what;
        int m = plat_load_model(path.c_str());
        ASSERT_GE(m, 0) << c.what;
        loaded.push_back(m);
        plat_set_model_position(m, {400, 300, 0});
        plat_set_model_scale(m, {100, 100, 100});
        clear_frame();
        EXPECT_EQ(plat_draw_model(m), 0) << c.what;
        for (const plat_vec3& p : inside) {
            const unsigned got = pixel(plat_world_to_screen(p));
            EXPECT_EQ(got, c.drawn) << c.what << " " << std::hex << got;
        }
    }
    unlink(path.c_str());
    rmdir(dir);
}

TEST_F(Model3d, BoneParentLoopsDoNotHang) {
    char dir[] = "/tmp/model3d_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/loop.pmx";
    pmx_model looped = fixture_model();
    // The fixture's bone 2 already has parent 1, so this makes a two-bone cycle. The reader
    // accepts it, unlike a bone that is its own parent, and drawing must still return.
    looped.bones[1].parent = 2;   // 1 -> 2 -> 1
    ASSERT_TRUE(write_bytes(path, pmx_write(looped)));
    int m = plat_load_model(path.c_str());
    ASSERT_GE(m, 0);
    loaded.push_back(m);
    plat_set_model_position(m, {0, 0, -50});
    race_camera(0, -50);
    EXPECT_EQ(plat_draw_model(m), 0);
    unlink(path.c_str());
    rmdir(dir);
}
