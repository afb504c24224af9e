/*
 * Checks that source folders include only from their own layer or from layers below.
 * readLayerOrder takes the order from a table in the readme, lowest layer first, and
 * climbingIncludes walks the folders in that order and returns a line of text for each include
 * that breaks it. A layer's position in the list is its height, so the order of the table rows is
 * the rule itself.
 */
#include "IncludeOrder.h"

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace pel::test {

// On failure the list is empty and error says why; on success error is left as it was, so the
// caller can go by either.
std::vector<std::string> readLayerOrder(const fs::path& readme, std::string& error) {
    std::ifstream in(readme);
    if (!in) {
        error = "cannot read " + readme.string();
        return {};
    }
    // Rows of the table under "## Source layout": | `folder` | what lives there |
    static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|)");
    std::vector<std::string> layers;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // A heading of this level opens or closes the section. "### " does not match, so
        // subheadings stay inside it.
        if (line.rfind("## ", 0) == 0) {
            if (inSection) break;
            inSection = line == "## Source layout";
            continue;
        }
        std::smatch m;
        if (inSection && std::regex_search(line, m, row)) {
            // Slashes at the end are cut off because layerOf expects the slash right after the
            // folder name: "src/app/" is kept as "src/app".
            std::string folder = m[1];
            while (!folder.empty() && folder.back() == '/') folder.pop_back();
            layers.push_back(folder);
        }
    }
    if (layers.empty()) error = readme.string() + " has no table of folders under \"## Source layout\"";
    return layers;
}

namespace {

// The position in `layers` of the folder holding `file` (a path relative to the root), the longest
// folder that matches; -1 when none does.
int layerOf(const std::string& file, const std::vector<std::string>& layers) {
    int found = -1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string& folder = layers[i];
        // The slash after the folder name keeps "src/app" from claiming "src/apple/a.h". Among
        // folders that match, the longer wins, so a nested layer goes before the one around it.
        if (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/' &&
            folder.size() > length) {
            found = static_cast<int>(i);
            length = folder.size();
        }
    }
    return found;
}

// Both sides are made canonical, so links and ".." cannot give one file two names. The weak form
// also accepts a path that does not exist.
std::string treePath(const fs::path& path, const fs::path& root) {
    return fs::relative(fs::weakly_canonical(path), fs::weakly_canonical(root)).generic_string();
}

} // namespace

std::vector<std::string> climbingIncludes(const fs::path& root, const std::vector<std::string>& layers) {
    // Matches quoted includes only; those in angle brackets are not checked.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (std::size_t own = 0; own < layers.size(); ++own) {
        const fs::path folder = root / layers[own];
        // A layer named in the readme without a folder on disk is skipped, as the directory
        // iterator would throw on it.
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = treePath(entry.path(), root);
            const int fileLayer = layerOf(file, layers);
            if (fileLayer != static_cast<int>(own)) continue; // a nested layer's file is read there
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string name = m[1];
                const std::string where = file + ":" + std::to_string(number) + ": ";
                fs::path target;
                // The first folder that has the file wins, beginning with that of the including
                // file, as a compiler does for quoted names.
                for (const fs::path& base :
                     {entry.path().parent_path(), folder, root / "src", root, root / "desktop", root / "tests"})
                    if (fs::is_regular_file(base / name)) {
                        target = base / name;
                        break;
                    }
                // A quoted name found in none of the folders is reported too, since no layer can
                // be given to it.
                if (target.empty()) {
                    found.push_back(where + "\"" + name + "\" is no file of the tree");
                    continue;
                }
                const std::string targetFile = treePath(target, root);
                const int targetLayer = layerOf(targetFile, layers);
                // A larger position means a higher layer: a file of layer 2 that includes one of
                // layer 5 is reported, while the other way round, or within one layer, is fine.
                // The -1 for no layer has to be tested first, since it would otherwise pass as
                // lower than the rest.
                if (targetLayer < 0)
                    found.push_back(where + targetFile + " is in no layer of the order");
                else if (targetLayer > fileLayer)
                    found.push_back(where + layers[fileLayer] + " includes " + targetFile + ", of " + layers[targetLayer] +
                                    " above it");
            }
        }
    }
    return found;
}

} // namespace pel::test
