// The shared file helpers: a failed write never destroys the old file, a failed append is cut
// back to the old size, exact reads refuse any other size.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>

#include "core/file_io.h"
#include "support/headless_script.h"

namespace fs = std::filesystem;

namespace {


// Runs body with writes beyond limit bytes of any file failing, as on a full disk.
template <class F>
void with_file_size_limit(rlim_t limit, F body) {
    // Ignoring SIGXFSZ matters: a write past RLIMIT_FSIZE otherwise kills the process, while with
    // the signal ignored the write fails with EFBIG, the failure the helpers must survive.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = limit;
    // Only the soft limit is lowered, so setting old_limit back after body needs no privilege.
    setrlimit(RLIMIT_FSIZE, &small);
    body();
    setrlimit(RLIMIT_FSIZE, &old_limit);
}

TEST(FileIo, AFailedReplacementLeavesTheOldFile) {
    TempDir dir;
    dir.write("a.dat", "old contents");
    static char big[1 << 16];
    // The 64 KiB buffer is far past the 1000-byte limit, so the write fails partway; the checks
    // after it show a.dat untouched and no a.dat.tmp left behind.
    with_file_size_limit(1000, [] { EXPECT_EQ(write_file_atomically("a.dat", big, sizeof big), 0); });
    EXPECT_EQ(file_bytes("a.dat"), "old contents");
    EXPECT_FALSE(fs::exists("a.dat.tmp"));
    EXPECT_EQ(write_file_atomically("a.dat", "new", 3), 1);
    EXPECT_EQ(file_bytes("a.dat"), "new");
    // A missing folder makes the write fail at once and return 0.
    EXPECT_EQ(write_file_atomically("missing/a.dat", "x", 1), 0);
}

TEST(FileIo, AFailedAppendIsCutBackToTheOldSize) {
    TempDir dir;
    dir.write("log.dat", std::string(600, 'a'));
    static char record[1000];
    // The 600 old bytes plus the 1000 new ones cross the limit after 400 bytes, so the append
    // half-succeeds and must be cut back to exactly 600 bytes.
    with_file_size_limit(1000, [] { EXPECT_EQ(append_file_checked("log.dat", record, sizeof record), 0); });
    EXPECT_EQ(fs::file_size("log.dat"), 600u);
    EXPECT_EQ(append_file_checked("log.dat", "bb", 2), 1);
    EXPECT_EQ(file_bytes("log.dat"), std::string(600, 'a') + "bb");
}

// Records of 12 bytes: a payload, then a two-part key (year, month) at offset 4.
std::string dated(int payload, int year, int month) { return int32s({payload, year, month}); }

TEST(FileIo, AnAppendReplacesTheRecordsFromItsKeyOn) {
    // Matches dated(): 12-byte records whose two-part key starts at offset 4.
    const keyed_records format = {12, 4, 2};
    const std::string file = dated(1, 1, 11) + dated(2, 1, 12) + dated(3, 2, 1);
    struct append_case {
        const char* what;
        std::string before;
        int year, month;
        std::string after;   // before the appended record
    };
    // Example for the earlier key: (1,12) equals the second record's key, so that record and (2,1)
    // after it go, leaving only (1,11) before the new record; for the torn case, the 4 bytes after
    // the three whole records are dropped first.
    const append_case cases[] = {
        {"a later key is appended", file, 2, 2, file},
        {"the last key is replaced", file, 2, 1, dated(1, 1, 11) + dated(2, 1, 12)},
        {"every record from an earlier key on is replaced", file, 1, 12, dated(1, 1, 11)},
        {"a torn record is cut off first", file + "torn", 2, 2, file},
        {"a missing file is created", "", 1, 1, ""},
    };
    for (const append_case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (!c.before.empty()) dir.write("log.dat", c.before);
        const int32_t key[2] = {c.year, c.month};
        const std::string record = dated(9, c.year, c.month);
        const file_block block = {record.data(), record.size()};
        EXPECT_EQ(append_keyed_records("log.dat", format, key, &block, 1), 1);
        EXPECT_EQ(file_bytes("log.dat"), c.after + record);
    }
}

TEST(FileIo, ExactReadsRefuseAnyOtherSize) {
    TempDir dir;
    dir.write("four.dat", "abcd");
    char buffer[8] = {};
    EXPECT_EQ(read_file_exact("four.dat", buffer, 4), 1);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // A request either shorter or longer than the 4-byte file returns 0, as does a missing file.
    EXPECT_EQ(read_file_exact("four.dat", buffer, 3), 0);
    EXPECT_EQ(read_file_exact("four.dat", buffer, 5), 0);
    EXPECT_EQ(read_file_exact("none.dat", buffer, 4), 0);
}

}  // namespace
