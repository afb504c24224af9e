#pragma once
// The game's own source lines, for the checks that read the code: each line of every .h and .cpp file
// under the folders named, with its comment after "//" cut off.

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

namespace pel::test {

// Calls `line(file, number, code)` for each line; `file` is relative to the source root.
inline void forEachSourceLine(std::initializer_list<const char*> folders,
                              const std::function<void(const std::string&, int, const std::string&)>& line) {
    namespace fs = std::filesystem;
    const fs::path root(PELMORA_SOURCE_DIR);
    for (const char* folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) line(file, number, text.substr(0, text.find("//")));
        }
    }
}

} // namespace pel::test
