#pragma once
// The layer order of the source tree, as the README's source layout table gives it (from the bottom
// up), and the check that no quoted #include climbs it.

#include <filesystem>
#include <string>
#include <vector>

namespace pel::test {

// The folders of the README's source layout table, in its order ("engine", "src/app", ...). Empty,
// with `error` set, when the README has no such table.
std::vector<std::string> readLayerOrder(const std::filesystem::path& readme, std::string& error);

// Every quoted #include of the .h and .cpp files under the layer folders below `root` that
// reaches a layer further up the order, or that resolves to no file of the tree, as
// "file:line: message". An include is looked for beside its file, then in its layer's folder, under
// src/, the root, desktop/ and tests/, the include folders of the build.
std::vector<std::string> climbingIncludes(const std::filesystem::path& root, const std::vector<std::string>& layers);

} // namespace pel::test
