// The field reader of every text data file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/data_fields.h"

namespace {

struct field { std::string text; int has_value; int end; };

std::vector<field> read_all(const std::string& bytes) {
    FILE* fp = tmpfile();
    fwrite(bytes.data(), 1, bytes.size(), fp);
    rewind(fp);
    std::vector<field> out;
    number_field f;
    do {
        read_number_field(fp, &f);
        out.push_back({f.text, f.has_value, f.end_byte});
    } while (!number_field_ends_file(f) && out.size() < 10);
    fclose(fp);
    return out;
}

void expect_fields(const std::string& bytes, const std::vector<field>& expected) {
    std::vector<field> got = read_all(bytes);
    ASSERT_EQ(got.size(), expected.size()) << bytes;
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].text, expected[i].text) << "field " << i << " of " << bytes;
        EXPECT_EQ(got[i].has_value, expected[i].has_value) << "field " << i << " of " << bytes;
        EXPECT_EQ(got[i].end, expected[i].end) << "field " << i << " of " << bytes;
    }
}

TEST(NumberField, CommaNewlineEndOfFileAndFFEndAField) {
    expect_fields("12,34\n", {{"12", 1, ','}, {"34", 1, '\n'}, {"", 0, EOF}});
    expect_fields("10", {{"10", 1, EOF}});
    expect_fields("5\xFF" "9\n", {{"5", 1, 0xFF}});
    expect_fields("0.01\r\n-0.005\r\n", {{"0.01", 1, '\n'}, {"-0.005", 1, '\n'}, {"", 0, EOF}});
}

TEST(NumberField, OnlyDigitsMinusAndPointAreKept) {
    expect_fields("+0.5\n", {{"0.5", 1, '\n'}, {"", 0, EOF}});
    expect_fields("1e-3", {{"1-3", 1, EOF}});
    expect_fields("\x82\xa0\x82\xa2 3 # \x8b\xe6\n", {{"3", 1, '\n'}, {"", 0, EOF}});
    expect_fields("-.\n", {{"-.", 0, '\n'}, {"", 0, EOF}});
    expect_fields("abc,", {{"", 0, ','}, {"", 0, EOF}});
}

TEST(NumberField, AFieldIsAtMost100Bytes) {
    // 99 skipped bytes and the comma: the comma is the 100th byte and still ends the field.
    expect_fields(std::string(99, ' ') + ",7", {{"", 0, ','}, {"7", 1, EOF}});
    // 100 bytes without an ending byte: the field is cut, its end is the last byte read, and
    // the next field starts with the 101st byte.
    std::string digits(150, '1');
    expect_fields(digits, {{std::string(100, '1'), 1, '1'}, {std::string(50, '1'), 1, EOF}});
    expect_fields(std::string(100, ' ') + "2,",
                  {{"", 0, ' '}, {"2", 1, ','}, {"", 0, EOF}});
}

}  // namespace
