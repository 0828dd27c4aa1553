/*
 * Checks the name tables and the names drawn from them. Each table is a run of
 * NAME_PART_BYTES-byte entries. The first test reads the shipped files and checks that each entry
 * is a nonempty, NUL-ended string of whole Shift-JIS characters, and that the longest family name,
 * a blank and the longest given name fit in 12 bytes. The second test writes its own tables into a
 * temporary folder, loads them, and feeds scripted random numbers to draw_runner_name, showing the
 * family name, a blank and the given name cut to 12 bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/name_parts.h"
#include "core/sjis.h"
#include "support/runner_fixture.h"

namespace {

// A missing file reads as an empty string, which the size assertions then catch.
std::string read_runtime(const char* rel) {
    std::ifstream in(std::string(RUNTIME_DIR) + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes of the text of each entry; every entry ends with a NUL inside its 13 bytes and holds
// whole two-byte characters.
int longest_entry(const std::string& table, int count) {
    int longest = 0;
    for (int k = 0; k < count; k++) {
        const char* entry = table.data() + NAME_PART_BYTES * k;
        int length = (int)strnlen(entry, NAME_PART_BYTES);
        EXPECT_LT(length, NAME_PART_BYTES) << k;
        EXPECT_GT(length, 0) << k;
        // The cut length equals the full length only if the entry does not end inside a two-byte
        // character.
        EXPECT_EQ(sjis_cut_length(entry, length, length), length) << k;
        if (length > longest) longest = length;
    }
    return longest;
}

TEST(NameTables, ShippedTablesHoldEnoughWholeNamesThatFitTogether) {
    std::string family = read_runtime("data/name/name_mae.dat");
    std::string given = read_runtime("data/name/name_ato.dat");
    ASSERT_GE(family.size(), (size_t)FAMILY_NAME_COUNT * NAME_PART_BYTES);
    ASSERT_GE(given.size(), (size_t)GIVEN_NAME_COUNT * NAME_PART_BYTES);
    EXPECT_EQ(family.size() % NAME_PART_BYTES, 0u);
    EXPECT_EQ(given.size() % NAME_PART_BYTES, 0u);
    int family_longest = longest_entry(family, FAMILY_NAME_COUNT);
    int given_longest = longest_entry(given, GIVEN_NAME_COUNT);
    // The 1 counts the blank placed between the two parts.
    EXPECT_LE(family_longest + 1 + given_longest, 12);
}

TEST(NameTables, DrawnNameIsFamilyBlankGivenCutTo12Bytes) {
    TempDir dir;
    std::string family(FAMILY_NAME_COUNT * NAME_PART_BYTES, '\0');
    std::string given(GIVEN_NAME_COUNT * NAME_PART_BYTES, '\0');
    std::memcpy(&family[13 * 5], "ABCDEFG", 7);
    std::memcpy(&given[13 * 2231], "abcdefghijklm", 13);   // no NUL in its 13 bytes
    std::memcpy(&given[13 * 1], "xy", 2);
    dir.write("data/name/name_mae.dat", family);
    dir.write("data/name/name_ato.dat", given);
    headless_reset();
    ASSERT_EQ(load_name_parts(), 1);
    char name[16];
    std::memset(name, 0x55, sizeof name);
    // Each drawn name takes two numbers, the family index and then the given index: family 5 with
    // given 1, then family 5 with given 2231.
    push_randoms({5, 1, 5, 2231});
    draw_runner_name(name);
    EXPECT_STREQ(name, "ABCDEFG xy");
    draw_runner_name(name);
    // "ABCDEFG " already takes 8 bytes, so only 4 bytes of the 13-byte given entry fit within 12,
    // giving "abcd".
    EXPECT_STREQ(name, "ABCDEFG abcd");
    // These bytes started as 0x55, so zeros here show the rest of the buffer is cleared, not just
    // one terminator written.
    for (int i = 12; i < 16; i++) EXPECT_EQ(name[i], 0);
}

}  // namespace
