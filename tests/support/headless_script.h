// Test helpers over the headless backend: a script builder, frame queries and a temp folder.
//
//   Script s;
//   s.click(300, 108).key(KEY_RETURN).number(3).text(u8"東西大学", 1);
//   run_with(s, [] { run_menu_screen(); });
//   EXPECT_TRUE(last_frame_has_text(u8"新規スタート"));
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "headless.h"

// Tests write their texts as u8"..." literals (char8_t in C++20): these take them as they are.
inline const char* as_chars(const char8_t* s) { return reinterpret_cast<const char*>(s); }
inline void headless_type_text(int64_t at_ms, const char8_t* s) { headless_type_text(at_ms, as_chars(s)); }
inline void headless_compose_text(int64_t at_ms, const char8_t* s) { headless_compose_text(at_ms, as_chars(s)); }
inline void headless_push_text(const char8_t* s, int state, int after_ms = 100) {
    headless_push_text(as_chars(s), state, after_ms);
}
inline const core_record* headless_find_text(const char8_t* s) { return headless_find_text(as_chars(s)); }
inline const core_record* headless_find_text_containing(const char8_t* s) {
    return headless_find_text_containing(as_chars(s));
}

// Builds a timeline of input. Each action happens at the cursor, which then moves on by gap
// milliseconds (more than the screens' 200 ms debounce and a frame or two).
struct Script {
    int64_t cursor = 100;
    int64_t gap = 400;

    Script& at(int64_t ms) { cursor = ms; return *this; }
    Script& wait(int64_t ms) { cursor += ms; return *this; }
    Script& move(int x, int y) {
        actions.push_back([=, t = cursor] { headless_mouse_move(t, x, y); });
        return step();
    }
    Script& click(int x, int y, int button = PLAT_MOUSE_LEFT) {
        actions.push_back([=, t = cursor] { headless_click(t, x, y, button); });
        return step();
    }
    Script& right_click(int x, int y) { return click(x, y, PLAT_MOUSE_RIGHT); }
    // Presses at the cursor and holds for hold_ms (the cursor moves past the release).
    Script& hold_mouse(int x, int y, int64_t hold_ms, int button = PLAT_MOUSE_LEFT) {
        actions.push_back([=, t = cursor] {
            headless_mouse_move(t, x, y);
            headless_mouse_down(t, button);
            headless_mouse_up(t + hold_ms, button);
        });
        cursor += hold_ms;
        return step();
    }
    Script& key(int key, int hold_ms = 30) {
        actions.push_back([=, t = cursor] { headless_tap_key(t, key, hold_ms); });
        return step();
    }
    Script& hold_key(int key, int64_t hold_ms) {
        actions.push_back([=, t = cursor] { headless_tap_key(t, key, (int)hold_ms); });
        cursor += hold_ms;
        return step();
    }
    Script& type(const char* utf8) {
        std::string s = utf8;
        actions.push_back([=, t = cursor] { headless_type_text(t, s.c_str()); });
        return step();
    }
    Script& type(const char8_t* utf8) { return type(as_chars(utf8)); }
    // An IME composition in progress; compose("") ends it.
    Script& compose(const char* utf8) {
        std::string s = utf8;
        actions.push_back([=, t = cursor] { headless_compose_text(t, s.c_str()); });
        return step();
    }
    Script& compose(const char8_t* utf8) { return compose(as_chars(utf8)); }
    Script& inactive() {
        actions.push_back([t = cursor] { headless_window_active(t, 0); });
        return step();
    }
    Script& active() {
        actions.push_back([t = cursor] { headless_window_active(t, 1); });
        return step();
    }
    Script& close_button() {
        actions.push_back([t = cursor] { headless_close_button(t); });
        return step();
    }
    Script& end_program() {
        actions.push_back([t = cursor] { headless_end_program(t); });
        return step();
    }
    // Queued answers (taken in order, whenever asked).
    Script& number(int value) {
        actions.push_back([=] { headless_push_number(value); });
        return *this;
    }
    Script& text(const char* utf8, int final_state = 1) {
        std::string s = utf8;
        actions.push_back([=] { headless_push_text(s.c_str(), final_state); });
        return *this;
    }
    Script& text(const char8_t* utf8, int final_state = 1) { return text(as_chars(utf8), final_state); }
    Script& random(int value) {
        actions.push_back([=] { headless_push_random(value); });
        return *this;
    }

    // Adds every action to the headless backend (after headless_reset).
    void apply() const {
        for (const auto& a : actions) a();
    }

    std::vector<std::function<void()>> actions;

private:
    Script& step() { cursor += gap; return *this; }
};

// Resets the headless backend, applies the script and runs body.
inline void run_with(const Script& script, const std::function<void()>& body) {
    headless_reset();
    script.apply();
    body();
}

inline const core_record* last_frame_text(const char* utf8) { return headless_find_text(utf8); }
inline const core_record* last_frame_text(const char8_t* utf8) { return headless_find_text(utf8); }
inline bool last_frame_has_text(const char* utf8) { return headless_find_text(utf8) != nullptr; }
inline bool last_frame_has_text(const char8_t* utf8) { return headless_find_text(utf8) != nullptr; }
inline bool last_frame_has_text_containing(const char* utf8) {
    return headless_find_text_containing(utf8) != nullptr;
}
inline bool last_frame_has_text_containing(const char8_t* utf8) {
    return headless_find_text_containing(utf8) != nullptr;
}
// The UTF-8 texts of the last frame in drawing order.
inline std::vector<std::string> last_frame_texts() {
    std::vector<std::string> out;
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_TEXT) out.push_back(r[i].text_utf8);
    return out;
}
// The first text drawn at (x, y) in the last frame, or "".
inline std::string last_frame_text_at(int x, int y) {
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_TEXT && r[i].x1 == x && r[i].y1 == y) return r[i].text_utf8;
    return "";
}
inline uint32_t last_frame_pixel(int x, int y) {
    return headless_frame_pixels()[y * FRAME_WIDTH + x];
}

// The whole content of a file ("" when it cannot be read).
inline std::string file_bytes(const char* path) {
    std::string out;
    if (FILE* f = fopen(path, "rb")) {
        char buffer[65536];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
        fclose(f);
    }
    return out;
}

// Little-endian int32 values as the settings and data files hold them.
inline std::string int32s(std::initializer_list<int32_t> values) {
    std::string out;
    for (int32_t v : values) out.append(reinterpret_cast<const char*>(&v), 4);
    return out;
}

// Makes a fresh folder, changes into it, and on destruction changes back and removes it.
struct TempDir {
    std::filesystem::path old_dir, dir;
    TempDir() {
        old_dir = std::filesystem::current_path();
        char pattern[] = "/tmp/tollibrae_test_XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::current_path(old_dir, ec);
        std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Writes bytes to a file relative to the folder, making its parent folders.
    void write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::path p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        FILE* f = fopen(p.c_str(), "wb");
        if (!f) return;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
};
