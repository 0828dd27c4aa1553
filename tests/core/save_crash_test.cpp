// A save killed at any moment leaves one whole pair, the one before it or its own, and the next
// start removes whatever it left behind. A child process saves in a loop, each save stamped
// with its number in both files; the test kills it with SIGKILL at random moments, then does
// what the program does at start-up and loads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/save_file.h"
#include "core/state.h"
#include "support/headless_script.h"
#include "support/saved_game.h"

namespace fs = std::filesystem;

namespace {

// Save n holds year n + 1 in save.dat and n in base 20 in the first growth types of save2.dat.
void stamp(int n) {
    current_year = n + 1;
    for (int i = 0, rest = n; i < 4; i++, rest /= GROWTH_TYPE_COUNT)
        growth_types[i] = rest % GROWTH_TYPE_COUNT;
}
int stamp_of_save() { return current_year - 1; }
int stamp_of_save2() {
    int n = 0;
    for (int i = 3; i >= 0; i--) n = n * GROWTH_TYPE_COUNT + growth_types[i];
    return n;
}

std::set<std::string> entries_of(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
    return names;
}

// Saves n, n + 1, ... and writes a byte to the pipe after each save it has finished.
[[noreturn]] void save_forever(int first, int done_pipe) {
    for (int n = first;; n++) {
        stamp(n);
        save_game();
        if (write(done_pipe, "s", 1) != 1) _exit(1);
    }
}

TEST(SaveCrash, AKilledSaveLeavesOneWholePairAndTheNextStartTidiesUp) {
    std::mt19937 rng(17);
    for (int exchange : {1, 0}) {
        SCOPED_TRACE(exchange ? "folders exchanged" : "two renames");
        TempDir dir;
        fs::create_directories("save");
        fs::create_directories("settei");
        dir.write("save/notes.txt", "the player's own");
        headless_reset();
        fill_saved_game();
        holiday_active = 1;   // no notice: the child only saves
        save_by_exchange = exchange;
        stamp(0);
        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(save_game(), 1);
        const std::chrono::duration<double> one_save = std::chrono::steady_clock::now() - start;
        std::uniform_real_distribution<double> moment(0.0, 1.2 * one_save.count());
        int last = 0;
        for (int kill_round = 0; kill_round < 8; kill_round++) {
            int done[2];
            ASSERT_EQ(pipe(done), 0);
            pid_t child = fork();
            if (child == 0) save_forever(last + 1, done[1]);
            // Every other kill comes after a finished save, all at a random moment of a save.
            char byte;
            if (kill_round % 2 == 1) {
                ASSERT_EQ(read(done[0], &byte, 1), 1);
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(moment(rng)));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(done[0]);
            close(done[1]);

            finish_interrupted_save();
            EXPECT_EQ(entries_of("."), (std::set<std::string>{"save", "settei"})) << kill_round;
            EXPECT_EQ(entries_of("save"), (std::set<std::string>{"save.dat", "save2.dat", "notes.txt"}))
                << kill_round;
            EXPECT_EQ(file_bytes("save/notes.txt"), "the player's own") << kill_round;
            ASSERT_EQ(load_game(), 1) << kill_round;
            ASSERT_EQ(stamp_of_save(), stamp_of_save2()) << "a mixed pair after kill " << kill_round;
            EXPECT_GE(stamp_of_save(), last + kill_round % 2) << kill_round;
            last = stamp_of_save();
        }
    }
    save_by_exchange = 1;
}

// The states a crash can leave between writing the new pair and removing the old one; the
// pairs are sparse files of the right sizes, told apart by their first byte.
void make_pair(const char* folder, char mark) {
    fs::create_directories(folder);
    for (const char* name : {"save.dat", "save2.dat"}) {
        const fs::path path = fs::path(folder) / name;
        FILE* f = fopen(path.c_str(), "wb");
        fputc(mark, f);
        fclose(f);
        fs::resize_file(path, std::string(name) == "save.dat" ? SAVE_FILE_BYTES : SAVE2_FILE_BYTES);
    }
}

char mark_of(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    const int c = fgetc(f);
    fclose(f);
    return (char)c;
}

TEST(SaveCrash, TheNextStartPutsTheNewestWholePairInPlaceAndThePlayersFilesInSave) {
    struct state_case {
        const char* what;
        char save, next, old;   // the pair in save/, save.tmp/, save.old/ ('-' none, 'p' torn)
        char want;              // the pair in save/ afterwards
        const char* notes_in;   // where the player's file stands when the start finds it
    };
    const state_case cases[] = {
        {"written, not yet in place", 'A', 'p', '-', 'A', "save"},
        {"exchanged, old pair not yet removed", 'B', 'A', '-', 'B', "save.tmp"},
        {"between the two renames", '-', 'B', 'A', 'B', "save.old"},
        {"between the two renames, new pair torn", '-', 'p', 'A', 'A', "save.old"},
        {"after the two renames", 'B', '-', 'A', 'B', "save.old"},
        {"first save torn", '-', 'p', '-', 0, nullptr},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.save != '-') make_pair("save", c.save);
        if (c.next != '-') make_pair("save.tmp", c.next);
        if (c.next == 'p') fs::resize_file("save.tmp/save.dat", 1000);
        if (c.old != '-') make_pair("save.old", c.old);
        if (c.notes_in) dir.write(std::string(c.notes_in) + "/notes.txt", "the player's own");
        finish_interrupted_save();
        EXPECT_EQ(mark_of("save/save.dat"), c.want);
        EXPECT_EQ(mark_of("save/save2.dat"), c.want);
        if (c.notes_in) {
            EXPECT_EQ(file_bytes("save/notes.txt"), "the player's own");
        }
        EXPECT_FALSE(fs::exists("save.tmp"));
        EXPECT_FALSE(fs::exists("save.old"));
    }
}

// A leftover folder still holding a file of the player's whose name save/ holds too steps aside
// as save.kept/ (or the next free save.kept.N/): the start finds it so after a crash, a save finds
// it so where the start was not run. Every later save then succeeds by either way, save/ keeps the
// newer file and the older one is kept.
TEST(SaveCrash, ALeftoverFolderWithAPlayersFileOfATakenNameIsKeptAside) {
    struct clash_case {
        const char* what;
        const char* leftover;   // the folder the crash left
        int exchange;
        int saves;              // 0: the start tidies up
        const char* kept;       // where the older file ends up
    };
    const clash_case cases[] = {
        {"the start, after an exchange", "save.tmp", 1, 0, "save.kept"},
        {"the start, after two renames", "save.old", 0, 0, "save.kept"},
        {"three exchanges", "save.tmp", 1, 3, "save.kept"},
        {"three saves by renames", "save.old", 0, 3, "save.kept"},
        {"save.kept/ taken", "save.tmp", 1, 1, "save.kept.2"},
    };
    for (const clash_case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fill_saved_game();
        save_by_exchange = c.exchange;
        make_pair("save", 'B');
        make_pair(c.leftover, 'A');
        dir.write("save/notes.txt", "new");
        dir.write(std::string(c.leftover) + "/notes.txt", "old");
        dir.write(std::string(c.leftover) + "/photos/1.png", "a folder of the player's");
        if (std::string(c.kept) != "save.kept") dir.write("save.kept/notes.txt", "older still");
        if (c.saves == 0) finish_interrupted_save();
        for (int n = 0; n < c.saves; ++n) {
            stamp(n);
            EXPECT_EQ(save_game(), 1) << n;
            EXPECT_EQ(file_bytes("save/notes.txt"), "new") << n;
        }
        EXPECT_EQ(file_bytes("save/notes.txt"), "new");
        EXPECT_EQ(file_bytes("save/photos/1.png"), "a folder of the player's");
        EXPECT_EQ(file_bytes((std::string(c.kept) + "/notes.txt").c_str()), "old");
        EXPECT_EQ(entries_of(c.kept), (std::set<std::string>{"notes.txt"}));
        EXPECT_FALSE(fs::exists("save.tmp"));
        EXPECT_FALSE(fs::exists("save.old"));
        if (c.saves == 0) {
            EXPECT_EQ(mark_of("save/save.dat"), 'B');
        }
        if (c.saves > 0) {
            ASSERT_EQ(load_game(), 1);
            EXPECT_EQ(stamp_of_save(), c.saves - 1);
        }
    }
    save_by_exchange = 1;
}

// A leftover save.tmp or save.old that is not a folder of its own, a link or a file, steps aside
// to save.kept as it is and is never followed: the folder a link points to keeps every byte, no
// link takes the place of save/, and every save writes into a folder of its own.
TEST(SaveCrash, ALeftoverLinkOrFileStepsAsideAsItIsAndWhatItPointsToIsUntouched) {
    enum leftover_kind { LINK_TO_PAIR, DANGLING_LINK, PLAIN_FILE };
    struct leftover_case {
        const char* what;
        const char* leftover;
        leftover_kind kind;
        bool save_present;
        int exchange;
        bool start;   // the start meets it; else the first save does
        int saves;
    };
    const leftover_case cases[] = {
        {"save.old to a pair, exchanges", "save.old", LINK_TO_PAIR, true, 1, true, 3},
        {"save.tmp to a pair, exchanges", "save.tmp", LINK_TO_PAIR, true, 1, true, 3},
        {"save.old to a pair, renames", "save.old", LINK_TO_PAIR, true, 0, true, 3},
        {"save.tmp to a pair, renames", "save.tmp", LINK_TO_PAIR, true, 0, true, 3},
        {"save.tmp to a pair, no save/", "save.tmp", LINK_TO_PAIR, false, 1, true, 1},
        {"save.old to a pair, no save/", "save.old", LINK_TO_PAIR, false, 0, true, 1},
        {"save.tmp to a pair, met by an exchange", "save.tmp", LINK_TO_PAIR, true, 1, false, 1},
        {"save.old to a pair, met by renames", "save.old", LINK_TO_PAIR, true, 0, false, 1},
        {"save.tmp to nothing", "save.tmp", DANGLING_LINK, true, 1, true, 1},
        {"save.old a file", "save.old", PLAIN_FILE, true, 0, true, 1},
        {"save.tmp a file, met by an exchange", "save.tmp", PLAIN_FILE, true, 1, false, 1},
    };
    const std::set<std::string> pair_and_notes = {"save.dat", "save2.dat", "notes.txt"};
    for (const leftover_case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fill_saved_game();
        save_by_exchange = c.exchange;
        if (c.save_present) make_pair("save", 'B');
        std::set<std::string> left = {"save", "save.kept"};
        if (c.kind == LINK_TO_PAIR) {
            for (const char* folder : {"backup", "expected"}) {
                make_pair(folder, 'A');
                dir.write(std::string(folder) + "/notes.txt", "the player's own");
                left.insert(folder);
            }
            fs::create_directory_symlink("backup", c.leftover);
        }
        if (c.kind == DANGLING_LINK) fs::create_directory_symlink("gone", c.leftover);
        if (c.kind == PLAIN_FILE) dir.write(c.leftover, "a file of the player's");
        if (c.start) finish_interrupted_save();
        for (int n = 0; n < c.saves; ++n) {
            stamp(n);
            EXPECT_EQ(save_game(), 1) << n;
        }
        EXPECT_EQ(entries_of("."), left);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status("save")));
        if (c.kind == PLAIN_FILE) {
            EXPECT_EQ(file_bytes("save.kept"), "a file of the player's");
        } else {
            ASSERT_TRUE(fs::is_symlink("save.kept"));
            EXPECT_EQ(fs::read_symlink("save.kept"), c.kind == LINK_TO_PAIR ? "backup" : "gone");
        }
        if (c.kind == LINK_TO_PAIR) {
            EXPECT_EQ(entries_of("backup"), pair_and_notes);
            for (const std::string& name : pair_and_notes)
                EXPECT_TRUE(files_equal(("backup/" + name).c_str(), ("expected/" + name).c_str())) << name;
        }
        ASSERT_EQ(load_game(), 1);
        EXPECT_EQ(stamp_of_save(), c.saves - 1);
    }
    save_by_exchange = 1;
}

// Without a pair in save/, a whole one left in save.tmp/ may be the only one there is: a save puts
// it in the place of save/, the player's files in save/ moving into it, before it writes its own.
// A save that then fails for a full disk leaves that pair whole.
TEST(SaveCrash, AWholePairLeftWithoutASaveOutlastsASaveThatFails) {
    struct only_pair_case {
        const char* what;
        bool save_without_pair;
    };
    const only_pair_case cases[] = {
        {"no save/", false},
        {"a save/ of the player's files only", true},
    };
    signal(SIGXFSZ, SIG_IGN);
    for (const only_pair_case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fill_saved_game();
        stamp(0);
        ASSERT_EQ(save_game(), 1);
        fs::rename("save", "save.tmp");
        if (c.save_without_pair) dir.write("save/notes.txt", "the player's own");

        stamp(1);
        rlimit old_limit;
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit small = old_limit;
        small.rlim_cur = 100 << 20;
        setrlimit(RLIMIT_FSIZE, &small);
        const int saved = save_game();
        setrlimit(RLIMIT_FSIZE, &old_limit);
        EXPECT_EQ(saved, 0);

        EXPECT_EQ(entries_of("."), (std::set<std::string>{"save"}));
        std::set<std::string> in_save = {"save.dat", "save2.dat"};
        if (c.save_without_pair) in_save.insert("notes.txt");
        EXPECT_EQ(entries_of("save"), in_save);
        if (c.save_without_pair) {
            EXPECT_EQ(file_bytes("save/notes.txt"), "the player's own");
        }
        ASSERT_EQ(load_game(), 1);
        EXPECT_EQ(stamp_of_save(), 0);
        EXPECT_EQ(stamp_of_save2(), 0);
    }
}

// A crash between the two renames leaves the new pair in save.tmp/, the old one in save.old/ with
// the player's notes.txt, and no save/; the build or the player may then make save/ again, empty
// or with a file in it. That save/ counts as missing: the start puts the newest whole pair in its
// place and "continue" loads that pair. The file moves into the new save/, or stays aside in
// save.kept/ with what else cannot (a torn save.dat) when the new save/ holds its name.
TEST(SaveCrash, ASaveMadeAgainWithoutAPairGivesWayToTheNewestWholePair) {
    constexpr int32_t OLD_FUNDS = 5000, NEW_FUNDS = 6000;
    struct remade_case {
        const char* what;
        const char* in_save;    // the file save/ holds, written "after"; nullptr: save/ is empty
        bool new_torn;          // save.tmp/ holds a short save.dat
        int32_t funds;          // of the pair loaded afterwards
        const char* file_in;    // where save/'s file stands afterwards
        const char* notes_in;   // where save.old/'s notes.txt stands afterwards
    };
    const remade_case cases[] = {
        {"empty save/", nullptr, false, NEW_FUNDS, nullptr, "save"},
        {"empty save/, new pair torn", nullptr, true, OLD_FUNDS, nullptr, "save"},
        {"a player's file", "letter.txt", false, NEW_FUNDS, "save", "save"},
        {"a player's file, new pair torn", "letter.txt", true, OLD_FUNDS, "save", "save"},
        {"a name save.old/ holds too", "notes.txt", false, NEW_FUNDS, "save", "save.kept"},
        {"a name save.old/ holds too, new pair torn", "notes.txt", true, OLD_FUNDS, "save.kept", "save"},
        {"a torn save.dat", "save.dat", false, NEW_FUNDS, "save.kept", "save"},
    };
    // Both pairs are saved once; each row links their files, which the start only moves.
    TempDir pairs;
    fill_saved_game();
    for (const int32_t funds : {OLD_FUNDS, NEW_FUNDS}) {
        universities[player_university].funds = funds;
        ASSERT_EQ(save_game(), 1);
        fs::rename("save", std::to_string(funds));
    }
    const auto link_pair = [&](int32_t funds, const char* folder) {
        fs::create_directories(folder);
        for (const char* name : {"save.dat", "save2.dat"})
            fs::create_hard_link(pairs.dir / std::to_string(funds) / name, fs::path(folder) / name);
    };
    for (const remade_case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        link_pair(NEW_FUNDS, "save.tmp");
        if (c.new_torn) {
            fs::remove("save.tmp/save.dat");
            dir.write("save.tmp/save.dat", "torn");
        }
        link_pair(OLD_FUNDS, "save.old");
        dir.write("save.old/notes.txt", "before");
        fs::create_directory("save");
        if (c.in_save) dir.write(std::string("save/") + c.in_save, "after");
        finish_interrupted_save();
        EXPECT_FALSE(fs::exists("save.tmp"));
        EXPECT_FALSE(fs::exists("save.old"));
        if (c.in_save) {
            EXPECT_EQ(file_bytes((std::string(c.file_in) + "/" + c.in_save).c_str()), "after");
        }
        EXPECT_EQ(file_bytes((std::string(c.notes_in) + "/notes.txt").c_str()), "before");
        universities[player_university].funds = 0;
        EXPECT_EQ(load_game(), 1);
        EXPECT_EQ(universities[player_university].funds, c.funds);
    }
}

}  // namespace
