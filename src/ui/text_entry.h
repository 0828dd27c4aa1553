// The one dialog that edits a text of the game (a runner's name or memo, a university's name)
// in the platform's text field: Shift-JIS cut to the field's byte limit on a character
// boundary, characters without a Shift-JIS form refused, the IME's input mode shown, Esc
// cancels with nothing changed.
#pragma once

struct text_entry_page {
    const char* title = nullptr;          // (300, 150), e.g. "<name>の名前変更"
    const char* prompt = nullptr;         // (300, 180)
    const char* notes[3] = {};            // (0, 708), (0, 728), (0, 748); null: none
};

enum text_entry_outcome {
    TEXT_ENTRY_QUIT = -1,      // the field failed or the window closed: game_mode is 1
    TEXT_ENTRY_CANCELLED = 0,  // Esc: target unchanged
    TEXT_ENTRY_CONFIRMED = 1,  // Enter: target holds the text (at most max_bytes and a NUL)
};

// Edits target (a field of max_bytes + 1 bytes or more) until Enter or Esc, then shows
// "少々お待ちください…" for a second (not when the game must end).
text_entry_outcome run_text_entry(char* target, int max_bytes, const text_entry_page& page);
