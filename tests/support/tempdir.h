// Temporary directories and file contents for the tests: one folder of its
// own per test, removed with everything in it at the end, whole-file reads
// and writes, and report blocks as the work file holds them.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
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

// A folder of its own under /tmp, removed with all it holds at the end.
struct PRIVATEFOLDER {
    fs::path dir;
    explicit PRIVATEFOLDER(const std::string& name = "orba-test-") {
        std::string pattern = "/tmp/" + name + "XXXXXX";
        if (const char* made = mkdtemp(pattern.data())) dir = made;
    }
    ~PRIVATEFOLDER() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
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
