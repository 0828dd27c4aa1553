// Number entry and text fields driven by scripted keys and typed text, and by the queues.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_script.h"

namespace {

// One scripted run of plat_input_number: the range and Esc rule it is given, the script that
// answers it and the value it must return.
struct NumberCase {
    const char* name;
    int max, min, esc_allowed;
    std::function<void(Script&)> input;
    int expected;
};

TEST(NumberEntry, AnswersInRangeOnEnterAndOutsideOnEscOrEnd) {
    // Out-of-range typing is held to the range, and a minus sign is ignored when min is 0. Esc
    // answers max + 1 (50 gives 51). A used-up script or an ended program answers min − 1: min 1
    // gives 0 and min −5000 gives −5001.
    const NumberCase cases[] = {
        {"typed", 50, 0, 1, [](Script& s) { s.type("42").key(KEY_RETURN); }, 42},
        {"keys", 50, 0, 1, [](Script& s) { s.key(KEY_4).key(KEY_NUMPAD2).key(KEY_NUMPADENTER); }, 42},
        {"above max is held to max", 50, 0, 1, [](Script& s) { s.type("9999999999999").key(KEY_RETURN); }, 50},
        {"below min is held to min", 100, -5, 0, [](Script& s) { s.type("-70").key(KEY_RETURN); }, -5},
        {"minus only where min < 0", 100, 0, 0, [](Script& s) { s.type("-7").key(KEY_RETURN); }, 7},
        {"backspace", 500, 0, 1, [](Script& s) { s.type("123").key(KEY_BACK).key(KEY_RETURN); }, 12},
        {"full width digits", 50, 0, 1, [](Script& s) { s.type(u8"１２").key(KEY_RETURN); }, 12},
        {"enter on nothing waits", 50, 0, 1, [](Script& s) { s.key(KEY_RETURN).type("5").key(KEY_RETURN); }, 5},
        {"esc", 50, 0, 1, [](Script& s) { s.type("3").key(KEY_ESCAPE); }, 51},
        {"esc not allowed", 50, 0, 0, [](Script& s) { s.key(KEY_ESCAPE).type("3").key(KEY_RETURN); }, 3},
        {"script runs out", 50, 1, 1, [](Script& s) { s.type("3"); }, 0},
        {"program ends", 1000000, -5000, 0, [](Script& s) { s.type("3").end_program(); }, -5001},
    };
    for (const NumberCase& c : cases) {
        Script s;
        c.input(s);
        run_with(s, [&] {
            // The entry draws over the last flipped frame, so each case first gives it an empty
            // one.
            plat_clear_screen();
            plat_flip_screen();
            EXPECT_EQ(plat_input_number(100, 230, c.max, c.min, c.esc_allowed), c.expected) << c.name;
        });
    }
}

TEST(NumberEntry, DrawsOverTheLastFrameAndQueuesAnswerFirst) {
    int font = plat_create_font(nullptr, 16, -1, -1, -1, -1, 0, -1);
    Script s;
    s.number(77);
    s.type("12");
    run_with(s, [&] {
        // A queued number answers at once, ahead of the typed text, and its request is still
        // recorded.
        EXPECT_EQ(plat_input_number(1, 2, 100, 0, 1), 77);
        headless_number_request r = headless_last_number_request();
        EXPECT_EQ(r.x, 1);
        EXPECT_EQ(r.max, 100);
        plat_clear_screen();
        plat_draw_text(100, 200, "prompt", 0xC8C8C8, font);
        plat_flip_screen();
        EXPECT_EQ(plat_input_number(100, 230, 100, 0, 1), -1);   // nothing confirms: the end
        EXPECT_TRUE(last_frame_has_text("prompt"));
        const core_record* typed = last_frame_text("12");
        ASSERT_NE(typed, nullptr);
        // The typed digits are drawn 2 px below the y the entry was given.
        EXPECT_EQ(typed->y1, 232);
        EXPECT_EQ(headless_number_request_count(), 2);
    });
    plat_delete_font(font);
}

// Runs an active field until it leaves typing or the program must end; answers its state.
int run_field(int field) {
    // State 0 means still typing; the loop also stops when the message pump says the program must
    // end.
    while (plat_text_field_state(field) == 0) {
        plat_clear_screen();
        plat_draw_text_field(280, 417, field);
        plat_flip_screen();
        if (plat_process_messages() == -1) break;
    }
    return plat_text_field_state(field);
}

std::string field_text(int field) {
    char out[256];
    plat_get_text_field(field, out, sizeof out);
    return out;
}

struct FieldCase {
    const char* name;
    int max_bytes, esc_allowed;
    const char* initial;   // CP932
    std::function<void(Script&)> input;
    int state;
    const char* text;      // CP932
};

TEST(TextField, CutsRefusesAndEndsWithEnterOrEsc) {
    // The first case fits "a" and five two-byte kana in 11 bytes, and the sixth would make 13.
    // Characters with no CP932 form are dropped, and Esc ends with state 2 while keeping the typed
    // text.
    const FieldCase cases[] = {
        {"cut on a character boundary", 12, 1, "", [](Script& s) { s.type(u8"aあいうえおか").key(KEY_RETURN); },
         1, "a\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8"},
        {"emoji refused", 12, 1, "", [](Script& s) { s.type(u8"A😀B").key(KEY_RETURN); }, 1, "AB"},
        {"wave dash has a CP932 form", 12, 1, "", [](Script& s) { s.type(u8"〜～").key(KEY_RETURN); }, 1,
         "\x81\x60\x81\x60"},
        {"esc cancels", 12, 1, "ab", [](Script& s) { s.type("c").key(KEY_ESCAPE); }, 2, "abc"},
        {"esc not allowed", 12, 0, "", [](Script& s) { s.key(KEY_ESCAPE).type("x").key(KEY_RETURN); }, 1, "x"},
        {"backspace takes a whole character", 12, 1, "a\x82\xa0", [](Script& s) { s.key(KEY_BACK).key(KEY_RETURN); },
         1, "a"},
        {"enter belongs to the composition", 12, 1, "", [](Script& s) {
             // The first Return goes to the open composition and does not end the field; the field
             // ends on the second Return, after the second kanji is typed.
             s.type(u8"東").compose(u8"きょう").key(KEY_RETURN).compose("").type(u8"京").key(KEY_RETURN);
         }, 1, "\x93\x8c\x8b\x9e"},
        {"a commit ends the composition", 12, 1, "", [](Script& s) {
             // Typing committed text closes the composition, so the next Return ends the field.
             s.compose(u8"とう").type(u8"東").key(KEY_RETURN);
         }, 1, "\x93\x8c"},
        {"program ends while typing", 12, 1, "", [](Script& s) { s.type("q"); }, 0, "q"},
    };
    for (const FieldCase& c : cases) {
        Script s;
        c.input(s);
        run_with(s, [&] {
            int field = plat_create_text_field(c.max_bytes, c.esc_allowed, 0, 0, 0, 0);
            ASSERT_GE(field, 0);
            plat_set_text_field(field, c.initial);
            plat_activate_text_field(field);
            EXPECT_EQ(run_field(field), c.state) << c.name;
            EXPECT_EQ(field_text(field), c.text) << c.name;
            plat_delete_text_field(field);
        });
    }
}

TEST(TextField, QueuedAnswerFollowsTheFieldRulesAndShowsTheFieldFirst) {
    Script s;
    // The queued answer goes through the same rules: the emoji is dropped and the 12-byte limit
    // keeps six two-byte kanji, dropping the seventh at 14 bytes.
    s.text(u8"東京😀大学大学院研究科", 1);
    run_with(s, [] {
        int field = plat_create_text_field(12, 1, 0, 0, 0, 0);
        plat_set_text_field(field, "abc");
        plat_activate_text_field(field);
        EXPECT_EQ(run_field(field), 1);
        EXPECT_TRUE(last_frame_has_text("abc"));   // drawn while the answer was pending
        EXPECT_EQ(field_text(field), "\x93\x8c\x8b\x9e\x91\xe5\x8a\x77\x91\xe5\x8a\x77");
        char small[6];
        plat_get_text_field(field, small, sizeof small);   // 5 bytes fit: cut before the third
        EXPECT_STREQ(small, "\x93\x8c\x8b\x9e");
        plat_delete_text_field(field);
        // A deleted handle answers -1 like any bad handle.
        EXPECT_EQ(plat_text_field_state(field), -1);
    });
}

TEST(TextField, SetTextIsCutAndBadHandlesFail) {
    headless_reset();
    int field = plat_create_text_field(3, 1, 0, 0, 0, 0);
    // With a 3-byte limit, "a" and one two-byte kana fit, and the second kana is cut.
    plat_set_text_field(field, "a\x82\xa0\x82\xa2");
    EXPECT_EQ(field_text(field), "a\x82\xa0");
    EXPECT_EQ(plat_text_field_state(-1), -1);
    EXPECT_EQ(plat_activate_text_field(99), -1);
    EXPECT_EQ(plat_get_text_field(-1, nullptr, 0), -1);
    EXPECT_EQ(plat_draw_text_field(0, 0, -1), -1);
    plat_delete_text_field(field);
}

}  // namespace
