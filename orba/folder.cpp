// The data folder of the orba command: which one, making it private, and the
// lock that keeps one session at a time in it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "orba/orba.h"

namespace fs = std::filesystem;

namespace {

// The path without a trailing slash (the root stays "/").
std::string TRIMMED(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Makes one folder 0700, whatever the umask; true when it was made or is
// there already as a folder (then left as it is).
bool MAKEONE(const std::string& path, int* error) {
    if (::mkdir(path.c_str(), 0700) == 0) {
        // The umask may have taken bits of 0700 away (umask 0277 would leave
        // a folder its owner cannot write in): set them exactly.
        if (::chmod(path.c_str(), 0700) != 0) {
            *error = errno;
            return false;
        }
        return true;
    }
    *error = errno;
    struct stat st {};
    if (*error == EEXIST && ::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        *error = ENOTDIR;
    }
    return false;
}

// Makes a folder and each missing folder above it, as mkdir -p does.
bool MAKEPATH(const std::string& path, std::string* failed, int* error) {
    for (size_t at = path.find('/', 1); ; at = path.find('/', at + 1)) {
        const std::string prefix = TRIMMED(path.substr(0, at));
        if (!prefix.empty() && prefix != "/" && !MAKEONE(prefix, error)) {
            *failed = prefix;
            return false;
        }
        if (at == std::string::npos) return true;
    }
}

// What to say when orba cannot write in its folder: what failed and where
// to keep the results instead.
std::string CANNOT(const std::string& what, const std::string& path, int error) {
    return "orba: cannot " + what + " " + path + ": " + std::strerror(error) +
           "\norba: use orba --folder DIR to keep work/ and results/ in another folder";
}

}  // namespace

bool CHOOSEFOLDER(const std::string& named, ORBAFOLDER& f, std::string* error) {
    std::string base = named;
    if (base.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        if (data != nullptr && data[0] == '/') {
            base = TRIMMED(data) + "/orba";
        } else {
            const char* home = std::getenv("HOME");
            if (home == nullptr || home[0] == '\0') {
                *error = "orba: HOME is not set, so there is no folder to keep the results in; "
                         "set HOME or use --folder";
                return false;
            }
            base = TRIMMED(home) + "/.local/share/orba";
        }
    }
    if (base[0] != '/') {
        std::error_code failed;
        const fs::path here = fs::current_path(failed);
        if (failed) {
            *error = "orba: the current folder cannot be found: " + failed.message();
            return false;
        }
        base = (here / base).string();
    }
    f.base = TRIMMED(fs::path(base).lexically_normal().string());
    f.work = (f.base == "/" ? "" : f.base) + "/work";
    f.results = (f.base == "/" ? "" : f.base) + "/results";
    return true;
}

bool MAKEFOLDERS(const ORBAFOLDER& f, std::string* error) {
    std::string failed;
    int code = 0;
    for (const std::string& folder : {f.work, f.results})
        if (!MAKEPATH(folder, &failed, &code)) {
            *error = CANNOT("make the folder", failed, code);
            return false;
        }
    return true;
}

bool LOCKFOLDER(const ORBAFOLDER& f, std::string* error) {
    const std::string path = f.work + "/orba.lock";
    // Without O_CLOEXEC: the shell and its modules keep the lock held.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY, 0666);
    if (fd < 0) {
        *error = CANNOT("write in the folder", f.work, errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        std::string holder;
        char digits[24] = {};
        const ssize_t n = ::pread(fd, digits, sizeof digits - 1, 0);
        for (ssize_t i = 0; i < n && digits[i] >= '0' && digits[i] <= '9'; ++i) holder += digits[i];
        ::close(fd);
        if (code != EWOULDBLOCK) {
            *error = CANNOT("lock", path, code);
            return false;
        }
        *error = "orba: " + f.base + " is in use by another orba session" +
                 (holder.empty() ? std::string() : " (process " + holder + ")") +
                 "\norba: leave that session first, or start a second one in a folder of its "
                 "own with orba --folder DIR";
        return false;
    }
    // The number is only for the message of a second session: the lock holds
    // without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return true;
}
