// A page of a few lines that waits for the player: failures, refusals, confirmations.
#pragma once

#include <initializer_list>

struct message_line {
    int x, y;
    const char* text;   // null: the line is left out
};

enum message_wait {
    WAIT_KEY,           // any key ("Hit Any Key")
    WAIT_KEY_OR_QUIT,   // any key; a closing window ends the game
    WAIT_ENTER,         // a key, then Enter pressed and let go ("Hit Enter Key")
};

// Clears the screen, draws the lines in grey (font_normal), flips and waits. Answers 0 when the
// program must end (game_mode is then 1), else 1.
int show_message_page(std::initializer_list<message_line> lines, message_wait wait);
