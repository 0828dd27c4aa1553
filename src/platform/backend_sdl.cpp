// Real backend over SDL2: one window (1024 x 768, or desktop full screen with the frame
// letterboxed), the message pump, keyboard, mouse and IME text, the clock and the present of the
// software frame at 60 frames a second by our own frame clock. The frame goes to the window
// surface (shared memory under X): copied as it is in a 1024 x 768 window, scaled only in full
// screen, and only the rows that changed since the frame on screen.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "platform_internal.h"

namespace {

SDL_Window* window = nullptr;
SDL_Surface* surface = nullptr;     // the window's, owned by SDL; fetched again after a resize
present_rect placed{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
uint32_t shown[FRAME_WIDTH * FRAME_HEIGHT];   // the frame last sent to the window
bool shown_valid = false;
bool started = false;
bool ended = false;
bool active = true;
bool text_input_on = false;
int window_mode = 0;            // full screen until the game asks for a window
int close_ends = 1;
int run_when_inactive = 0;
bool frame_hold = true;
int64_t frame_deadline_us = 0;
bool random_seeded = false;
char title_utf8[512] = "";
// Presses seen by the last pump: a press released within one pump (a quick tap, or xdotool)
// still reads as held until the next pump.
bool key_latch[256];
int button_latch = 0;

int64_t now_us() {
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - origin).count();
}

// DirectInput scan codes of the SDL (USB) scancodes; the keypad is apart from the main row.
struct key_pair {
    SDL_Scancode sdl;
    int di;
};
const key_pair key_pairs[] = {
    {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_INTERNATIONAL2, 112},
    {SDL_SCANCODE_INTERNATIONAL1, 115}, {SDL_SCANCODE_INTERNATIONAL4, 121},
    {SDL_SCANCODE_INTERNATIONAL5, 123}, {SDL_SCANCODE_INTERNATIONAL3, 125},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

SDL_Scancode sdl_of_di[256];
int di_of_sdl[SDL_NUM_SCANCODES];

void build_key_tables() {
    for (const key_pair& p : key_pairs) {
        sdl_of_di[p.di] = p.sdl;
        di_of_sdl[p.sdl] = p.di;
    }
}

// Window coordinates (points) to frame pixels, through the surface's pixel density.
void window_to_frame(int wx, int wy, int* fx, int* fy) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const int sw = surface ? surface->w : ww, sh = surface ? surface->h : wh;
    present_output_to_frame(placed, (int)((int64_t)wx * sw / std::max(ww, 1)), (int)((int64_t)wy * sh / std::max(wh, 1)),
                            fx, fy);
}

void send_widget_event(int kind, int key, const char* utf8) {
    entry_event e{};
    e.kind = kind, e.key = key;
    if (utf8) SDL_strlcpy(e.utf8, utf8, sizeof e.utf8);
    widgets_take_event(e);
}

// The window surface in 32-bit pixels, placed and cleared to black; false when there is none.
bool fetch_surface() {
    surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    placed = present_letterbox(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

// Sends frame rows first..last of the frame on screen; all of the window after a resize.
void send_rows(int first, int last) {
    bool whole = !surface;
    if (!surface && !fetch_surface()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const uint32_t alpha = surface->format->Amask;
    int out_first = 0, out_last = 0;
    present_write_rows(shown, first, last, placed, static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, alpha,
                       &out_first, &out_last);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_Rect rows{0, out_first, surface->w, out_last - out_first + 1};
    if (whole || rows.h <= 0) SDL_UpdateWindowSurface(window);
    else SDL_UpdateWindowSurfaceRects(window, &rows, 1);
}

// Shows the frame on screen again, e.g. when the window was uncovered.
void repaint() {
    if (shown_valid) send_rows(0, FRAME_HEIGHT - 1);
}

bool needs_repaint(int window_event) {
    return window_event == SDL_WINDOWEVENT_SHOWN || window_event == SDL_WINDOWEVENT_EXPOSED ||
           window_event == SDL_WINDOWEVENT_RESTORED || window_event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: ended = true; break;   // a signal or the session: always the end
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && close_ends) ended = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active = false;
        // A resized window has a new surface; a frame presented before the window was mapped, or
        // a window uncovered, while the game waits for a key without drawing: paint it again.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surface = nullptr;
        if (needs_repaint(e.window.event)) repaint();
        break;
    case SDL_KEYDOWN: {
        int di = di_of_sdl[e.key.keysym.scancode];
        if (di) key_latch[di] = true;
        if (di && (!e.key.repeat || di == KEY_BACK)) send_widget_event(ENTRY_KEY, di, nullptr);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) button_latch |= PLAT_MOUSE_LEFT;
        if (e.button.button == SDL_BUTTON_RIGHT) button_latch |= PLAT_MOUSE_RIGHT;
        if (e.button.button == SDL_BUTTON_MIDDLE) button_latch |= PLAT_MOUSE_MIDDLE;
        break;
    case SDL_TEXTINPUT: send_widget_event(ENTRY_TEXT, 0, e.text.text); break;
    case SDL_TEXTEDITING: send_widget_event(ENTRY_COMPOSE, 0, e.edit.text); break;
    }
}

// Text input runs only while a field or number entry takes it, or keys would also type and an
// IME could swallow Space and Enter.
void sync_text_input() {
    bool want = widgets_want_text_input();
    if (want == text_input_on) return;
    text_input_on = want;
    if (!want) {
        SDL_StopTextInput();
        return;
    }
    int x, y;
    widgets_text_input_rect(&x, &y);
    SDL_Rect area{placed.x + x * placed.w / FRAME_WIDTH, placed.y + y * placed.h / FRAME_HEIGHT, 200, 20};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

// Full screen is desktop full screen in a borderless window over the whole display, so the frame
// covers the display also where no window manager carries out the full-screen request.
SDL_Rect display_bounds() {
    SDL_Rect bounds{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    SDL_GetDisplayBounds(window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0, &bounds);
    return bounds;
}

void apply_window_mode() {
    if (!window) return;
    if (window_mode) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, FRAME_WIDTH, FRAME_HEIGHT);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        const SDL_Rect bounds = display_bounds();
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    surface = nullptr;
    repaint();
}

void seed_random_once() {
    if (random_seeded) return;
    random_seeded = true;
    core_random_seed((uint64_t)std::chrono::system_clock::now().time_since_epoch().count() ^ (uint64_t)now_us());
}

}  // namespace

void plat_sdl_set_frame_hold(int hold) { frame_hold = hold != 0; }

// ---- window and system --------------------------------------------------------------------

int plat_set_graph_mode(int width, int height, int, int) {
    return width == FRAME_WIDTH && height == FRAME_HEIGHT ? 0 : -1;
}

int plat_set_window_title(const char* title) {
    if (!title) return -1;
    cp932_to_utf8(title, title_utf8, sizeof title_utf8);
    if (window) SDL_SetWindowTitle(window, title_utf8);
    return 0;
}

int plat_change_window_mode(int mode) {
    window_mode = mode ? 1 : 0;
    apply_window_mode();
    return 0;
}

int plat_set_close_button_ends(int ends) {
    close_ends = ends != 0;
    return 0;
}

int plat_set_run_when_inactive(int run) {
    run_when_inactive = run != 0;
    return 0;
}

int plat_set_log_file(int) { return 0; }

int plat_init() {
    if (started) return 0;
    build_key_tables();
    seed_random_once();
    // The close button only sends its window event; SDL_QUIT then means a signal or the session.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window surface of the system (shared memory under X), not one made by a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return -1;
    if (window_mode) {
        window = SDL_CreateWindow(title_utf8, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FRAME_WIDTH,
                                  FRAME_HEIGHT, SDL_WINDOW_SHOWN);
    } else {
        const SDL_Rect bounds = display_bounds();
        window = SDL_CreateWindow(title_utf8, bounds.x, bounds.y, bounds.w, bounds.h,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    surface = nullptr;
    shown_valid = false;
    if (!window || !fetch_surface()) {
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_Quit();
        return -1;
    }
    SDL_StopTextInput();
    text_input_on = false;
    started = true;
    ended = false;
    active = true;
    frame_deadline_us = now_us();
    return 0;
}

int plat_end() {
    if (!started) return 0;
    SDL_DestroyWindow(window);
    window = nullptr, surface = nullptr;
    shown_valid = false;
    SDL_Quit();
    started = false;
    ended = true;
    return 0;
}

int plat_process_messages() {
    if (ended) return -1;
    if (!started) return 0;
    SDL_Event e;
    std::fill(std::begin(key_latch), std::end(key_latch), false);
    button_latch = 0;
    while (SDL_PollEvent(&e)) handle_event(e);
    // Without run-when-inactive the program waits while another window has the focus.
    while (!active && !run_when_inactive && !ended)
        if (SDL_WaitEventTimeout(&e, 100)) handle_event(e);
    sync_text_input();
    return ended ? -1 : 0;
}

int plat_is_window_active() { return active ? 1 : 0; }
int plat_is_window_mode() { return window_mode; }

int plat_set_mouse_visible(int visible) {
    if (started) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}

// ---- frame --------------------------------------------------------------------------------

int plat_flip_screen() {
    // A frame the same as the one on screen is not sent again.
    int first = 0, last = 0;
    if (started && (present_take_changes(core_frame, shown, &first, &last) || !shown_valid)) {
        shown_valid = true;
        send_rows(first < 0 ? 0 : first, first < 0 ? FRAME_HEIGHT - 1 : last);
    }
    core_log_flip();
    if (frame_hold) {
        int64_t wait = frame_pacer_wait_us(&frame_deadline_us, now_us());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    return 0;
}

// ---- input --------------------------------------------------------------------------------

int plat_key_down(int key) {
    if (!started || key <= 0 || key >= 256 || !sdl_of_di[key]) return 0;
    return key_latch[key] || SDL_GetKeyboardState(nullptr)[sdl_of_di[key]] ? 1 : 0;
}

int plat_any_input_down(int sources) {
    if (!started) return 0;
    if (sources & PLAT_INPUT_KEYS) {
        int n = 0;
        const Uint8* state = SDL_GetKeyboardState(&n);
        for (int i = 0; i < n; i++)
            if (state[i] && di_of_sdl[i]) return 1;
        for (bool k : key_latch)
            if (k) return 1;
    }
    if ((sources & PLAT_INPUT_MOUSE) && plat_mouse_buttons()) return 1;
    return 0;
}

int plat_mouse_buttons() {
    if (!started) return 0;
    Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    return button_latch | ((b & SDL_BUTTON_LMASK) ? PLAT_MOUSE_LEFT : 0) | ((b & SDL_BUTTON_RMASK) ? PLAT_MOUSE_RIGHT : 0) |
           ((b & SDL_BUTTON_MMASK) ? PLAT_MOUSE_MIDDLE : 0);
}

int plat_mouse_position(int* x, int* y) {
    int wx = 0, wy = 0, fx = 0, fy = 0;
    if (started) {
        SDL_GetMouseState(&wx, &wy);
        window_to_frame(wx, wy, &fx, &fy);
    }
    if (x) *x = fx;
    if (y) *y = fy;
    return 0;
}

int plat_input_number(int x, int y, int max, int min, int esc_allowed) {
    return widget_number_entry(x, y, max, min, esc_allowed);
}

int plat_activate_text_field(int field) { return widget_activate_field(field); }

// ---- timing and chance --------------------------------------------------------------------

int plat_wait_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
}

int64_t plat_now_ms() { return now_us() / 1000; }

int plat_random(int n) {
    seed_random_once();
    return core_random(n);
}
