// The folders of src/ are layers: platform <- core <- ui <- features <- app. A file includes
// headers of its own layer and the layers below; feature folders may include each other (a
// screen opens another screen); only app/ sees everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> LAYER_OF_FOLDER = {
    {"platform", 0}, {"core", 1},    {"ui", 2},      {"season", 3}, {"setup", 3},
    {"entry", 3},    {"race", 3},    {"screens", 3}, {"archive", 3}, {"app", 4},
};

// The top folder of a path under src/ ("race/live/view.h" is in race).
std::string top_folder(const std::string& path) { return path.substr(0, path.find('/')); }

// The layer an include line reaches, or -1 for a header outside src/ (system, library).
int included_layer(const std::string& header, const std::string& from_folder) {
    if (header == "plat.h") return 0;
    const size_t slash = header.find('/');
    if (slash == std::string::npos) return from_folder == "platform" ? 0 : -2;  // a bare name
    auto it = LAYER_OF_FOLDER.find(header.substr(0, slash));
    return it == LAYER_OF_FOLDER.end() ? -2 : it->second;
}

// The header of an include line in quotes ("race/events.h"), or "" for any other line.
std::string quoted_include(const std::string& line) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return "";
    const size_t open = line.find('"', hash);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

struct include_breach {
    std::string file, header;
};

std::vector<include_breach> breaches_under(const fs::path& src) {
    std::vector<include_breach> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        if (rel.find('/') == std::string::npos) {
            out.push_back({rel, "(a file outside every layer folder)"});
            continue;
        }
        const std::string folder = top_folder(rel);
        auto layer = LAYER_OF_FOLDER.find(folder);
        if (layer == LAYER_OF_FOLDER.end()) {
            out.push_back({rel, "(a folder that is no layer)"});
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string header = quoted_include(line);
            if (header.empty()) continue;
            const int reached = included_layer(header, folder);
            if (reached == -2 || reached > layer->second) out.push_back({rel, header});
        }
    }
    return out;
}

TEST(Layers, NoIncludeRunsAgainstTheDirectionOfTheLayers) {
    std::vector<include_breach> found = breaches_under(fs::path(SOURCE_DIR) / "src");
    for (const include_breach& b : found) ADD_FAILURE() << b.file << " includes " << b.header;
}

TEST(Layers, TheGameCodeIncludesNoBackend) {
    const char* const backend_headers[] = {"<SDL", "\"headless.h\"", "\"platform_internal.h\"", "\"core.h\""};
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / "src")) {
        const std::string rel = fs::relative(entry.path(), fs::path(SOURCE_DIR) / "src").generic_string();
        if (!entry.is_regular_file() || top_folder(rel) == "platform") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("#include") == std::string::npos) continue;
            for (const char* header : backend_headers)
                EXPECT_EQ(line.find(header), std::string::npos) << rel << ": " << line;
        }
    }
}

}  // namespace
