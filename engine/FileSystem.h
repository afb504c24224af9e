#pragma once
// The platform's file utilities: where content is read from (the resource root and its search paths),
// where the game may write (the writable directory), and whole-file reads, copies and atomic writes.
//
// Resource paths are relative, '/'-separated names such as "zh/strings.plist". They are looked up in the
// resource root first, then in each search path in the order added; a search path is a folder relative to
// the resource root (or an absolute folder). A resource path must stay inside the resource root: an
// absolute path or one whose ".." leads out of it is rejected with a log line and resolves to nothing.
//
// Paths handed to exists/readText/readBytes may be absolute (used as they are, e.g. files in the writable
// directory) or relative (resolved as resource paths). remove/copyFile/writeFileAtomically take plain
// file-system paths and never consult the search paths.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

class FileSystem {
public:
    static FileSystem& get();

    // `$PELMORA_RES_DIR` when set, else the `res` folder next to the executable; absolute (a relative
    // folder is taken from the working directory), no trailing slash.
    std::string resourceRoot() const;

    void addSearchPath(const std::string& folder); // appended; duplicates are ignored
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void clearSearchPaths() { searchPaths_.clear(); }

    // First existing match of a resource path over the root and the search paths, else "".
    std::string fullPathFor(const std::string& resourcePath) const;
    // A file to read: an absolute path as it is, else fullPathFor; "" with the reason in `error` (when
    // given) when a resource path finds nothing.
    std::string resolveForRead(const std::string& path, std::string* error = nullptr) const;

    // The lexically normalised form of a resource path ("a/./b/../c" -> "a/c"), or nothing when the path
    // is empty, absolute or leaves its base folder through "..". Does not log.
    static std::optional<std::string> safeRelative(const std::string& path);

    // `$PELMORA_DATA_DIR` when set, else the folder given to setWritablePath (the `--data-dir` flag),
    // else `$XDG_DATA_HOME/pelmora` (default `~/.local/share/pelmora`). Absolute (a relative folder is
    // taken from the working directory at the time it is given) and always ending with '/', so the game
    // writes `writablePath() + "save.db"`. Created when missing, readable by the player alone (0700).
    std::string writablePath() const;
    void setWritablePath(const std::string& folder); // "" clears it

    bool exists(const std::string& path) const;
    // Removes a file. True when it was removed; false when it did not exist or could not be removed
    // (the latter is logged).
    bool remove(const std::string& path) const;

    // Whole-file reads. On failure: nothing, and `error` (when given) says which file and why.
    std::optional<std::string> readText(const std::string& path, std::string* error = nullptr) const;
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path,
                                                       std::string* error = nullptr) const;
    // A whole file the game's content consists of (a map, a list, a picture, a sound): only a regular
    // file, since a pipe or a device could block the game or never end, and at most `maxBytes` long.
    // On failure: nothing, and `error` (when given) names the file and the fault.
    std::optional<std::string> readContent(const std::string& path, std::uintmax_t maxBytes,
                                           std::string* error = nullptr) const;
    // The same file opened for reading in pieces (a large picture is decoded as it is read, never
    // held whole); the caller closes it. Null on failure, `error` as above.
    std::FILE* openContent(const std::string& path, std::uintmax_t maxBytes, std::string* error = nullptr) const;

    // Copies a whole file, replacing `to`. False (logged) on failure.
    bool copyFile(const std::string& from, const std::string& to) const;

    // Writes `bytes` to a temporary file in the target's folder, flushes it to disk, renames it over the
    // target and flushes the folder: afterwards the file holds either the old or the new bytes, never a
    // mix. The file keeps the permissions of the one it replaces; a new one is the player's alone (0600).
    // False (logged, temporary removed) on failure.
    bool writeFileAtomically(const std::string& path, std::string_view bytes) const;

private:
    FileSystem() = default;

    std::vector<std::string> searchPaths_;
    std::string writableOverride_;
};

} // namespace pel
