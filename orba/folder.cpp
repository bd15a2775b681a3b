// The data folder of the orba command: which one, making it private, and the
// lock that keeps one session at a time in it.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "orba/orba.h"
#include "workfile/datafolder.h"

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

// The name of a user for a message: "alice (uid 1000)", or the number alone
// when it names nobody.
std::string OWNER(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    const std::string number = "uid " + std::to_string(uid);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return number;
    return std::string(found->pw_name) + " (" + number + ")";
}

// A folder's path with every symbolic link resolved; shown is the name the
// user knows it by, for the message.
bool RESOLVED(const std::string& path, const std::string& shown, std::string* resolved,
              std::string* error) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        *error = CANNOT("use the folder", shown, errno);
        return false;
    }
    *resolved = real;
    std::free(real);
    return true;
}

// An open folder, closed when it goes.
struct OPENFOLDER {
    int fd;
    explicit OPENFOLDER(const std::string& path)
        : fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)) {}
    ~OPENFOLDER() {
        if (fd >= 0) ::close(fd);
    }
    OPENFOLDER(const OPENFOLDER&) = delete;
    OPENFOLDER& operator=(const OPENFOLDER&) = delete;
};

// Whether the folder (path, resolved; shown as the user named it) is the
// user's alone: theirs, and nobody else may write in it. With makeprivate,
// the second look: one that others may read is made 0700, on the same open
// folder as its check.
bool CHECKONE(const std::string& shown, const std::string& path, bool makeprivate,
              std::string* error) {
    const OPENFOLDER folder(path);
    struct stat st {};
    if (folder.fd < 0 || ::fstat(folder.fd, &st) != 0) {
        *error = CANNOT("use the folder", shown, errno);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *error = "orba: " + shown + " belongs to " + OWNER(st.st_uid) +
                 ", not to you; use orba --folder DIR with a folder of your own";
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        *error = "orba: " + shown + " may be written by others (mode " + mode +
                 "); make it yours alone (chmod go-w) or use orba --folder DIR";
        return false;
    }
    if (makeprivate && (st.st_mode & 077) != 0 && ::fchmod(folder.fd, 0700) != 0) {
        *error = CANNOT("make private", shown, errno);
        return false;
    }
    return true;
}

}  // namespace

bool CHOOSEFOLDER(const std::string& named, ORBAFOLDER& f, std::string* error) {
    std::string base = named.empty() ? ORBADATAFOLDER() : named;
    if (base.empty()) {
        *error = "orba: HOME is not set, so there is no folder to keep the results in; "
                 "set HOME or use --folder";
        return false;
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
    f.named = !named.empty();
    f.base = TRIMMED(fs::path(base).lexically_normal().string());
    f.work = (f.base == "/" ? "" : f.base) + "/work";
    f.results = (f.base == "/" ? "" : f.base) + "/results";
    return true;
}

bool MAKEFOLDERS(ORBAFOLDER& f, std::string* error) {
    std::string failed;
    int code = 0;
    if (!MAKEPATH(f.base, &failed, &code)) {
        *error = CANNOT("make the folder", failed, code);
        return false;
    }
    // The folder itself first: nothing is made in one refused.
    std::string base;
    if (!RESOLVED(f.base, f.base, &base, error) || !CHECKONE(f.base, base, false, error))
        return false;
    const std::string inside = base == "/" ? "" : base;
    struct INSIDE {
        const char* name;
        const std::string* shown;
        std::string* resolved;
    };
    const INSIDE FOLDERS[] = {{"/work", &f.work, &f.workdir},
                              {"/results", &f.results, &f.resultsdir}};
    for (const INSIDE& in : FOLDERS) {
        const std::string path = inside + in.name;
        if (!MAKEONE(path, &code)) {
            *error = CANNOT("make the folder", *in.shown, code);
            return false;
        }
        if (!RESOLVED(path, *in.shown, in.resolved, error) ||
            !CHECKONE(*in.shown, *in.resolved, false, error))
            return false;
    }
    // All three are the user's alone: only now is any mode changed.
    for (const INSIDE& in : FOLDERS)
        if (!CHECKONE(*in.shown, *in.resolved, true, error)) return false;
    return f.named || CHECKONE(f.base, base, true, error);
}

bool LOCKFOLDER(const ORBAFOLDER& f, std::string* error) {
    const std::string path = f.workdir + "/orba.lock";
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
