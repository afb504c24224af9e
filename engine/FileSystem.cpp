/*
 * Turns resource names into file paths and does whole-file input and output over std::filesystem
 * and POSIX calls. The read methods first hand their path to resolveForRead, which keeps an
 * absolute path and sends a relative one through safeRelative and the lookup in fullPathFor.
 * readContent and openContent then share openRegular, which checks type and size on the open
 * descriptor. The resource root and the writable folder are worked out anew at each call, so a
 * changed variable or override counts from the next call on; the executable's folder is cached.
 * Failures come back as empty, null or false results rather than exceptions from the file-system
 * calls.
 */
#include "engine/FileSystem.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pel {
namespace {

// An environment variable, or "" when unset or empty.
std::string envOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

const std::string& executableFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        // If the link cannot be read, the working directory of the first call stands in, and the
        // static keeps it for the rest of the run.
        if (ec || exe.empty()) return fs::current_path(ec).string();
        return exe.parent_path().string();
    }();
    return folder;
}

std::string homeFolder() {
    std::string home = envOr("HOME");
    if (!home.empty()) return home;
    // The password database answers when HOME is unset or empty; "." is the last resort, which
    // writablePath later makes absolute.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A folder given relative to the working directory, made absolute: paths built on it must not be read
// later as resource paths (relative ones are looked up in the resource root).
std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    // Normalising works on the text alone and does not follow symbolic links: "data/../saves"
    // under /home/p becomes "/home/p/saves". On an error the folder comes back unchanged.
    return ec ? folder : absolute.lexically_normal().string();
}

// Creates the folder with its missing parents; the folder itself is the player's alone (0700), the
// parents get the usual permissions.
void createPrivateFolder(const std::string& folder) {
    std::error_code ec;
    fs::path path = fs::path(folder).lexically_normal();
    // "/a/b/" has an empty file name, and its parent_path is "/a/b". Without this step
    // create_directories would make "/a/b" itself with the usual permissions, and mkdir would find
    // it there and never apply 0700.
    if (path.filename().empty()) path = path.parent_path();
    fs::create_directories(path.parent_path(), ec);
    // EEXIST counts as success, since the folder may have appeared after the caller looked for it.
    if (!ec && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) ec.assign(errno, std::generic_category());
    if (ec) log("FileSystem: cannot create the writable directory '%s': %s", folder.c_str(), ec.message().c_str());
}

// write may take fewer bytes than asked for: if 4 of 10 are taken, the next round starts at offset
// 4 with 6 left. An interrupted call is repeated; any other error returns false with errno still
// set for the caller's log line.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileSystem& FileSystem::get() {
    static FileSystem instance;
    return instance;
}

std::string FileSystem::resourceRoot() const {
    std::string root = envOr("PELMORA_RES_DIR");
    if (root.empty()) root = (fs::path(executableFolder()) / "res").string();
    // The normal form of "res/" keeps its slash, so the loop below trims it; the size check leaves
    // a root of "/" whole.
    root = absoluteFolder(root);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

void FileSystem::addSearchPath(const std::string& folder) {
    // Folders are compared as text, so "zh" and "zh/" are two entries. Adding a known folder again
    // leaves it at its old place in the search order.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), folder) == searchPaths_.end())
        searchPaths_.push_back(folder);
}

std::optional<std::string> FileSystem::safeRelative(const std::string& path) {
    if (path.empty()) return std::nullopt;
    fs::path p(path);
    if (p.has_root_path()) return std::nullopt;
    fs::path normal = p.lexically_normal();
    // In a normalised relative path a surviving ".." can only stand at the front, so checking the
    // first component is enough: "a/../../b" becomes "../b" and is refused, "a/../b" becomes "b"
    // and passes. Comparing a component rather than a text prefix lets a name like "..b" through.
    if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    std::string out = normal.generic_string();
    if (out.empty()) out = ".";
    return out;
}

std::string FileSystem::fullPathFor(const std::string& resourcePath) const {
    if (resourcePath.empty()) return {};
    std::optional<std::string> safe = safeRelative(resourcePath);
    if (!safe) {
        log("FileSystem: rejected resource path '%s': it must be relative and stay inside the resource root",
            resourcePath.c_str());
        return {};
    }
    const fs::path root(resourceRoot());
    std::error_code ec;
    fs::path candidate = root / *safe;
    // With an error code, a candidate that cannot be examined counts as absent and the search goes
    // on instead of throwing. Folders match too, which is why readText tests for them itself.
    if (fs::exists(candidate, ec)) return candidate.string();
    for (const std::string& folder : searchPaths_) {
        // With root "/opt/res", the search folder "zh" and the name "a.plist" give
        // "/opt/res/zh/a.plist"; an absolute search folder is used without the root.
        fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : root / folder;
        candidate = (base / *safe).lexically_normal();
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

void FileSystem::setWritablePath(const std::string& folder) {
    // The empty string must stay empty, because writablePath reads it as "no override".
    writableOverride_ = folder.empty() ? folder : absoluteFolder(folder);
}

std::string FileSystem::writablePath() const {
    std::string folder = envOr("PELMORA_DATA_DIR");
    if (folder.empty()) folder = writableOverride_;
    if (folder.empty()) {
        std::string xdg = envOr("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is not valid on the desktop and is ignored.
        if (xdg.empty() || xdg.front() != '/') xdg = homeFolder() + "/.local/share";
        folder = xdg + "/pelmora";
    }
    folder = absoluteFolder(folder);
    std::error_code ec;
    // The check runs at each call, so a folder deleted during play is made again. An existing
    // folder keeps its permissions, and a failed creation is logged while the path is still
    // returned.
    if (!fs::is_directory(folder, ec)) createPrivateFolder(folder);
    return withTrailingSlash(folder);
}

std::string FileSystem::resolveForRead(const std::string& path, std::string* error) const {
    // An absolute path is not tested for existence here; the caller's own open reports a missing
    // file.
    if (fs::path(path).is_absolute()) return path;
    std::string full = fullPathFor(path);
    // An empty result has two causes. Asking safeRelative again tells a refused name from a
    // missing file without a second log line.
    if (full.empty() && error) {
        *error = safeRelative(path) ? "'" + path + "': no such file in the resource root or search paths"
                                    : "'" + path + "': not a safe resource path";
    }
    return full;
}

bool FileSystem::exists(const std::string& path) const {
    if (path.empty()) return false;
    if (fs::path(path).is_absolute()) {
        std::error_code ec;
        return fs::exists(path, ec);
    }
    return !fullPathFor(path).empty();
}

bool FileSystem::remove(const std::string& path) const {
    std::error_code ec;
    // A missing file gives false with no error set, so only real failures are logged. An empty
    // folder would be removed as well.
    bool removed = fs::remove(path, ec);
    if (ec) log("FileSystem: cannot remove '%s': %s", path.c_str(), ec.message().c_str());
    return removed && !ec;
}

std::optional<std::string> FileSystem::readText(const std::string& path, std::string* error) const {
    std::string full = resolveForRead(path, error);
    if (full.empty()) return std::nullopt;
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only at the first read, so it is
    // refused here with a clear message.
    if (fs::is_directory(full, ec)) {
        if (error) *error = "'" + full + "': is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        if (error) *error = "'" + full + "': cannot open (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // The stream reports a failing read (a device error) by throwing from inside the iterator.
    try {
        // The parentheses around the first iterator keep this from being parsed as a function
        // declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad()) return text;
    } catch (const std::exception&) {
    }
    if (error) *error = "'" + full + "': read error";
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> FileSystem::readBytes(const std::string& path,
                                                               std::string* error) const {
    // Sharing readText gives the same checks and messages; text and vector are both in memory
    // during the conversion.
    std::optional<std::string> text = readText(path, error);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

namespace {

// Opens `full` for reading when it is a regular file of at most `maxBytes` (its size then in `size`);
// else -1 with the fault in `fault`.
int openRegular(const std::string& full, std::uintmax_t maxBytes, std::uintmax_t& size, std::string& fault) {
    // Opening a pipe without blocking lets the check below refuse it instead of waiting for a writer.
    const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fault = std::string("cannot open (") + std::strerror(errno) + ")";
        return -1;
    }
    struct stat st {};
    // Asking the descriptor rather than the path means the file checked is the one that will be
    // read, even if the path is replaced meanwhile. The limit is inclusive: with maxBytes 100, a
    // file of 100 bytes passes and one of 101 is refused. Each refusal falls through to the close
    // below.
    if (::fstat(fd, &st) != 0) fault = std::string("cannot read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(st.st_mode)) fault = "not a regular file";
    else if ((size = static_cast<std::uintmax_t>(st.st_size)) > maxBytes)
        fault = std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may have";
    else return fd;
    ::close(fd);
    return -1;
}

} // namespace

std::optional<std::string> FileSystem::readContent(const std::string& path, std::uintmax_t maxBytes,
                                                   std::string* error) const {
    std::string full = resolveForRead(path, error);
    if (full.empty()) return std::nullopt;
    auto fail = [&](const std::string& what) {
        if (error) *error = "'" + full + "': " + what;
        return std::nullopt;
    };
    std::uintmax_t size = 0;
    std::string fault;
    const int fd = openRegular(full, maxBytes, size, fault);
    if (fd < 0) return fail(fault);
    // Closes the descriptor on every way out, including an exception from allocating the buffer.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The buffer has the size found at opening, so bytes appended to the file later are not read
    // and the limit holds.
    std::string bytes(static_cast<size_t>(size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("read error (") + std::strerror(errno) + ")");
        if (n == 0) break; // the file shrank while being read: what is there is the file
        got += static_cast<size_t>(n);
    }
    // Cuts the zero-filled tail after an early end: if 60 of 100 bytes arrived, 60 are returned.
    bytes.resize(got);
    return bytes;
}

std::FILE* FileSystem::openContent(const std::string& path, std::uintmax_t maxBytes, std::string* error) const {
    std::string full = resolveForRead(path, error);
    if (full.empty()) return nullptr;
    std::uintmax_t size = 0;
    std::string fault;
    const int fd = openRegular(full, maxBytes, size, fault);
    // On success the stream owns the descriptor, and the caller's fclose closes both. If fdopen
    // fails the descriptor is still owned here, so it is closed below, after errno has been put
    // into the message.
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (fd >= 0 && !file) {
        fault = std::string("cannot read (") + std::strerror(errno) + ")";
        ::close(fd);
    }
    if (!file && error) *error = "'" + full + "': " + fault;
    return file;
}

bool FileSystem::copyFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    // The error-code form reports failure instead of throwing, also when both paths name the same
    // file.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        log("FileSystem: cannot copy '%s' to '%s': %s", from.c_str(), to.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileSystem::writeFileAtomically(const std::string& path, std::string_view bytes) const {
    fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // The temporary file sits beside the target because rename cannot cross file systems. For
    // "saves/save.db" the template is "saves/.save.db.tmp-XXXXXX".
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();

    auto fail = [&](const char* step, int fd) {
        // errno is saved first, since close and unlink may overwrite it before the log line is
        // built.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log("FileSystem: cannot write '%s' (%s): %s", path.c_str(), step, std::strerror(err));
        return false;
    };

    // mkstemp replaces the X's inside temp itself, so the rename and the clean-up in fail use the
    // real name. When it fails there is nothing to unlink, hence the separate exit.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileSystem: cannot write '%s' (create temporary file): %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Keep the permissions of the file being replaced; a new file is the player's alone (rw-------).
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600);
    if (!writeAll(fd, bytes)) return fail("write", fd);
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(fd) != 0) return fail("fsync", fd);
    // close can still report a write error, so it comes before the rename. -1 keeps fail from
    // closing the descriptor twice.
    if (::close(fd) != 0) return fail("close", -1);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", -1);

    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so failing to open the folder does not change the result.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace pel
