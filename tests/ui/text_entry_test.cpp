// The one text-entry dialog: what it shows, what typing leaves in the target, Esc and a closing
// window.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"
#include "ui/text_entry.h"

namespace {

// Test texts are ASCII: the game's own texts are Shift-JIS bytes.
const text_entry_page NAME_PAGE = {.title = "R1 rename", .prompt = "6 characters at most",
                                   .notes = {nullptr, "a note"}};

TEST(TextEntry, TypedTextIsCutOnACharacterBoundaryAndCharactersWithoutShiftJisAreRefused) {
    struct Case {
        const char8_t* typed;
        const char* stored;   // CP932
    } cases[] = {
        {u8"A😀B", "AB"},
        {u8"Aあいうえおか", "A\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8"},   // 11 bytes: か would split
        {u8"", ""},                                                           // an empty name
    };
    ensure_game_fonts();
    for (const Case& c : cases) {
        char name[16] = "OLD";
        Script s;
        s.key(KEY_BACK).key(KEY_BACK).key(KEY_BACK);   // the field opens holding the old name
        if (*c.typed) s.type(c.typed);
        s.key(KEY_RETURN);
        text_entry_outcome outcome;
        run_with(s, [&] { outcome = run_text_entry(name, 12, NAME_PAGE); });
        EXPECT_EQ(outcome, TEXT_ENTRY_CONFIRMED);
        EXPECT_STREQ(name, c.stored) << as_chars(c.typed);
    }
}

TEST(TextEntry, ShowsItsPageWhileTypingAndWaitsAfterwards) {
    ensure_game_fonts();
    char name[16] = "R1";
    Script s;
    s.type(u8"新");
    s.at(20000).key(KEY_RETURN);
    run_with(s, [&] {
        headless_set_grace_ms(100000);
        run_text_entry(name, 12, NAME_PAGE);
    });
    EXPECT_TRUE(last_frame_has_text(u8"少々お待ちください…"));
    EXPECT_GE(headless_now_ms(), 21000);
    // The frame before the last one: the page with the field.
    Script again;
    again.at(5000).end_program();
    run_with(again, [&] { run_text_entry(name, 12, NAME_PAGE); });
    EXPECT_EQ(last_frame_text_at(300, 150), "R1 rename");
    EXPECT_EQ(last_frame_text_at(300, 180), "6 characters at most");
    EXPECT_EQ(last_frame_text_at(0, 728), "a note");
    EXPECT_EQ(last_frame_text_at(0, 708), "");
}

TEST(TextEntry, EscAndAClosingWindowLeaveTheTargetAsItWas) {
    ensure_game_fonts();
    char name[16] = "OLD";
    Script esc;
    esc.type(u8"NEW").key(KEY_ESCAPE);
    run_with(esc, [&] { EXPECT_EQ(run_text_entry(name, 12, NAME_PAGE), TEXT_ENTRY_CANCELLED); });
    EXPECT_STREQ(name, "OLD");

    game_mode = MODE_SEASON;
    Script closing;
    closing.type(u8"NEW").end_program();
    run_with(closing, [&] { EXPECT_EQ(run_text_entry(name, 12, NAME_PAGE), TEXT_ENTRY_QUIT); });
    EXPECT_STREQ(name, "OLD");
    EXPECT_EQ(game_mode, MODE_QUIT);
}

TEST(TextEntry, AStoredTextWithoutItsNulStartsTheFieldBoundedToTheField) {
    ensure_game_fonts();
    char name[16];
    memset(name, 'A', sizeof name);
    Script s;
    s.key(KEY_RETURN);
    run_with(s, [&] { run_text_entry(name, 12, NAME_PAGE); });
    EXPECT_STREQ(name, "AAAAAAAAAAAA");
}

}  // namespace
