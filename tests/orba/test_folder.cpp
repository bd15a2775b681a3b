// The orba command's folder in one process: which folder it chooses from
// --folder, XDG_DATA_HOME and HOME, and the folders it makes and refuses
// (the command itself is run whole in tests/programs/test_orba.cpp).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "orba/orba.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope, and puts it back.
struct ENVIRONMENT {
    std::string name;
    std::optional<std::string> old;
    ENVIRONMENT(const char* variable, const char* value) : name(variable) {
        if (const char* was = std::getenv(variable)) old = was;
        if (value != nullptr)
            ::setenv(variable, value, 1);
        else
            ::unsetenv(variable);
    }
    ~ENVIRONMENT() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ENVIRONMENT(const ENVIRONMENT&) = delete;
    ENVIRONMENT& operator=(const ENVIRONMENT&) = delete;
};

unsigned MODEOF(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST(OrbaFolder, TheFolderComesFromTheOptionThenTheDataHomeThenHome) {
    testfiles::TempDir dir;
    const std::string here = fs::current_path().string();
    struct Case {
        const char* named;
        const char* data;  // XDG_DATA_HOME, nullptr: unset
        const char* home;
        std::string base;  // "" when there is none
    };
    const Case cases[] = {
        {"", "/data", "/home/u", "/data/orba"},
        {"", "/data/", "/home/u", "/data/orba"},
        {"", nullptr, "/home/u", "/home/u/.local/share/orba"},
        {"", "relative", "/home/u", "/home/u/.local/share/orba"},  // a relative one is ignored
        {"", "", "/home/u", "/home/u/.local/share/orba"},
        {"", nullptr, nullptr, ""},
        {"", nullptr, "", ""},
        {"/srv/stats", "/data", "/home/u", "/srv/stats"},
        {"/srv/stats/../kept/", nullptr, nullptr, "/srv/kept"},
        {"mine", nullptr, nullptr, here + "/mine"},
        {"/", nullptr, nullptr, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.named) + " | " + (c.data ? c.data : "unset") + " | " +
                     (c.home ? c.home : "unset"));
        const ENVIRONMENT data("XDG_DATA_HOME", c.data), home("HOME", c.home);
        ORBAFOLDER f;
        std::string error;
        const bool chosen = CHOOSEFOLDER(c.named, f, &error);
        EXPECT_EQ(chosen, !c.base.empty());
        if (!chosen) {
            EXPECT_NE(error.find("HOME is not set"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(f.base, c.base);
        EXPECT_EQ(f.work, (c.base == "/" ? "" : c.base) + "/work");
        EXPECT_EQ(f.results, (c.base == "/" ? "" : c.base) + "/results");
        EXPECT_EQ(f.named, c.named[0] != '\0');
    }
}

// The data folder, its parents, work/ and results/ are made the user's
// alone whatever the umask; a folder --folder names keeps its mode.
TEST(OrbaFolder, FoldersAreMadePrivateAndANamedOneKeepsItsMode) {
    testfiles::TempDir dir;
    const mode_t umask = ::umask(0);
    const ENVIRONMENT data("XDG_DATA_HOME", (dir.dir / "share").c_str());
    ORBAFOLDER f;
    std::string error;
    ASSERT_TRUE(CHOOSEFOLDER("", f, &error)) << error;
    EXPECT_TRUE(MAKEFOLDERS(f, &error)) << error;
    EXPECT_EQ(MODEOF(dir.dir / "share"), 0700u);
    EXPECT_EQ(MODEOF(dir.dir / "share/orba"), 0700u);
    EXPECT_EQ(MODEOF(dir.dir / "share/orba/work"), 0700u);
    EXPECT_EQ(MODEOF(dir.dir / "share/orba/results"), 0700u);
    EXPECT_EQ(f.workdir, (fs::canonical(dir.dir) / "share/orba/work").string());

    fs::create_directory("named");
    ::chmod("named", 0755);
    ORBAFOLDER g;
    ASSERT_TRUE(CHOOSEFOLDER("named", g, &error)) << error;
    EXPECT_TRUE(MAKEFOLDERS(g, &error)) << error;
    EXPECT_EQ(MODEOF("named"), 0755u);
    EXPECT_EQ(MODEOF("named/work"), 0700u);
    ::umask(umask);
}

// A folder that others may write is refused with its mode, and nothing is
// made inside it; so is work/ when it is such a folder.
TEST(OrbaFolder, AFolderOthersMayWriteIsRefusedAndNothingMadeInIt) {
    testfiles::TempDir dir;
    struct Case {
        const char* writable;  // the folder made writable by the group
        const char* shown;     // how the message names it
        bool workmade;
    };
    const Case cases[] = {
        {"open", "open", false},
        {"open/work", "open/work", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writable);
        fs::remove_all("open");
        fs::create_directories(c.writable);
        ::chmod(c.writable, 0775);
        ORBAFOLDER f;
        std::string error;
        ASSERT_TRUE(CHOOSEFOLDER("open", f, &error)) << error;
        EXPECT_FALSE(MAKEFOLDERS(f, &error));
        EXPECT_EQ(error, "orba: " + (fs::current_path() / c.shown).string() +
                             " may be written by others (mode 0775); make it yours alone "
                             "(chmod go-w) or use orba --folder DIR");
        EXPECT_EQ(fs::exists("open/work"), c.workmade);
        EXPECT_FALSE(fs::exists("open/results")) << "nothing made after the refusal";
        EXPECT_EQ(MODEOF(c.writable), 0775u) << "a refused folder's mode is kept";
    }
}
