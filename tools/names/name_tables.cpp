// Builds the two name-part tables from the authored UTF-8 lists (one name a line):
//   name_tables family.txt given.txt name_mae.dat name_ato.dat
// Each output entry is 13 bytes: the CP932 name, NUL-ended, zero-padded. A runner's name is
// "family given" in a 12-byte field, so the longest family name, a blank and the longest given
// name must fit 12 bytes; the build fails otherwise, and on any name CP932 cannot hold.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t ENTRY_BYTES = 13;
constexpr size_t NAME_FIELD_BYTES = 12;
constexpr size_t FAMILY_COUNT = 2000;
constexpr size_t GIVEN_COUNT = 2232;

bool to_cp932(const std::string& utf8, std::string& out) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1) return false;
    std::string in = utf8;
    char buffer[64];
    char* in_ptr = in.data();
    size_t in_left = in.size();
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (r == (size_t)-1 || in_left != 0) return false;
    out.assign(buffer, out_ptr);
    return true;
}

// Reads one list; answers false after printing why. max_bytes receives the longest CP932 name.
bool read_list(const char* path, size_t needed, std::vector<std::string>& names, size_t& max_bytes) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open\n", path);
        return false;
    }
    std::set<std::string> seen;
    std::string line;
    int line_number = 0;
    max_bytes = 0;
    while (std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string cp932;
        if (line.empty() || line.find(' ') != std::string::npos || !to_cp932(line, cp932)) {
            std::fprintf(stderr, "%s:%d: not a CP932 name without blanks: '%s'\n", path,
                         line_number, line.c_str());
            return false;
        }
        if (cp932.size() > NAME_FIELD_BYTES) {
            std::fprintf(stderr, "%s:%d: '%s' is %zu bytes, longer than %zu\n", path, line_number,
                         line.c_str(), cp932.size(), NAME_FIELD_BYTES);
            return false;
        }
        if (!seen.insert(cp932).second) {
            std::fprintf(stderr, "%s:%d: '%s' is listed twice\n", path, line_number, line.c_str());
            return false;
        }
        if (cp932.size() > max_bytes) max_bytes = cp932.size();
        names.push_back(cp932);
    }
    if (names.size() < needed) {
        std::fprintf(stderr, "%s: %zu names, at least %zu needed\n", path, names.size(), needed);
        return false;
    }
    return true;
}

bool write_table(const char* path, const std::vector<std::string>& names) {
    std::string temp = std::string(path) + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot write\n", temp.c_str());
        return false;
    }
    bool ok = true;
    for (const std::string& name : names) {
        char entry[ENTRY_BYTES] = {};
        name.copy(entry, name.size());
        ok = ok && std::fwrite(entry, 1, ENTRY_BYTES, f) == ENTRY_BYTES;
    }
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path) != 0) {
        std::fprintf(stderr, "%s: write failed\n", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s family.txt given.txt name_mae.dat name_ato.dat\n", argv[0]);
        return 2;
    }
    std::vector<std::string> family, given;
    size_t family_max = 0, given_max = 0;
    if (!read_list(argv[1], FAMILY_COUNT, family, family_max)) return 1;
    if (!read_list(argv[2], GIVEN_COUNT, given, given_max)) return 1;
    if (family_max + 1 + given_max > NAME_FIELD_BYTES) {
        std::fprintf(stderr, "longest family name (%zu bytes) + blank + longest given name (%zu bytes)"
                     " exceeds %zu bytes\n", family_max, given_max, NAME_FIELD_BYTES);
        return 1;
    }
    if (!write_table(argv[3], family) || !write_table(argv[4], given)) return 1;
    return 0;
}
