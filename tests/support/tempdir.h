// Temporary directories and file contents for the tests: one folder of its
// own per test, removed with everything in it at the end, whole-file reads
// and writes, and report blocks as the work file holds them.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testfiles {

namespace fs = std::filesystem;

// The whole content of a file, or empty.
inline std::string READ(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes bytes to a file, replacing it.
inline void WRITE(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A DOS text file's text as a reader takes it back: every stored CR LF pair
// a line feed, every other byte as it is. The tests of what the procedures
// write compare this text, so that a fault in the line ends shows once, in
// the tests of the DOS text stream (tests/dostext), and not in every test.
inline std::string READTEXT(const fs::path& p) {
    const std::string stored = READ(p);
    std::string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')) text += stored[i];
    return text;
}

// printf into a std::string.
template <typename... A>
std::string FORMAT(const char* format, A... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// A report block as the work file holds it: two line breaks and the title,
// then a line break before each line, DOS line ends.
inline std::string WORKBLOCK(const std::string& title, const std::vector<std::string>& lines) {
    std::string b = "\r\n\r\n" + title;
    for (const std::string& l : lines) b += "\r\n" + l;
    return b;
}

// Bytes from a list of byte values.
inline std::string BYTES(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// The folder temporary files go in: $TMPDIR when it names one by a whole
// path, else /tmp. Each run of a test program points TMPDIR at a folder of
// its own (tests/support/runfolder.h), so that whatever a test leaves there
// is found.
inline fs::path TEMPROOT() {
    const char* named = std::getenv("TMPDIR");
    return named != nullptr && named[0] == '/' ? fs::path(named) : fs::path("/tmp");
}

// Removes a folder with everything in it; true when it is gone. Folders a
// test took the write or search permission from are opened up first (a test
// run by a user other than root could not empty them otherwise), and a
// removal that an entry written meanwhile defeated is tried again for up to
// two seconds.
inline bool REMOVETREE(const fs::path& dir) {
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!fs::exists(fs::symlink_status(dir, ec))) return true;
        if (fs::remove_all(dir, ec) != static_cast<std::uintmax_t>(-1) && !ec) return true;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto e = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && e != fs::recursive_directory_iterator(); e.increment(ec))
            if (e->is_directory(ec) && !e->is_symlink(ec))
                fs::permissions(e->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !fs::exists(fs::symlink_status(dir, ec));
}

// A folder of its own under $TMPDIR, removed with all it holds at the end.
// A test that cannot have one stops the test program there, before anything
// is written to a path relative to no folder.
struct PRIVATEFOLDER {
    fs::path dir;
    explicit PRIVATEFOLDER(const std::string& name = "orba-test-") {
        std::string pattern = (TEMPROOT() / (name + "XXXXXX")).string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr) {
            std::fprintf(stderr, "cannot make a folder %s: %s\n", pattern.c_str(), std::strerror(errno));
            std::abort();
        }
        dir = made;
    }
    ~PRIVATEFOLDER() {
        if (!REMOVETREE(dir)) std::fprintf(stderr, "cannot remove the test's folder %s\n", dir.c_str());
    }
    PRIVATEFOLDER(const PRIVATEFOLDER&) = delete;
    PRIVATEFOLDER& operator=(const PRIVATEFOLDER&) = delete;
};

// A test's own folder. The drive variables that send the work file to
// drives A and B are cleared while it lives, so a test sees the current
// directory only.
struct TEMPFOLDER : PRIVATEFOLDER {
    explicit TEMPFOLDER(const std::string& name = "orba-test-") : PRIVATEFOLDER(name) {
        unsetenv("ORBA_DRIVE_A");
        unsetenv("ORBA_DRIVE_B");
    }
    ~TEMPFOLDER() {
        unsetenv("ORBA_DRIVE_A");
        unsetenv("ORBA_DRIVE_B");
    }
    TEMPFOLDER(const TEMPFOLDER&) = delete;
    TEMPFOLDER& operator=(const TEMPFOLDER&) = delete;
    // The bytes of the work file printer.wrk in the folder.
    std::string workfile() const { return READ(dir / "printer.wrk"); }
};

// A temporary folder that is also the current directory while it lives.
struct TempDir : TEMPFOLDER {
    fs::path old = fs::current_path();
    explicit TempDir(const std::string& name = "orba-test-") : TEMPFOLDER(name) {
        fs::current_path(dir);
    }
    ~TempDir() {
        std::error_code ec;
        fs::current_path(old, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace testfiles
