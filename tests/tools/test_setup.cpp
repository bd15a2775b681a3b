// tools/setup.sh on a machine where every package is missing, with stand-ins
// for id, dpkg-query, apt-get and sudo on a search path of the test's own:
// as root it installs, otherwise it prints one line, and that line, run as
// printed, does what root would have done; with sudo only where sudo is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/process_fixture.h"

namespace {

namespace fs = std::filesystem;
using processrun::OUTPUTOF;
using processrun::SCRATCH;
using testfiles::READ;

const std::string SETUP = std::string(ORBA_SOURCE_DIR) + "/tools/setup.sh";

void SCRIPT(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms(0755));
}

// The lines of a text.
std::vector<std::string> LINES(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// A search path holding bash, grep and the stand-ins alone. apt-get and
// sudo append their command line (apt-get without its -qq) to log.
void FAKEBIN(const fs::path& bin, const fs::path& log, int uid, bool sudo) {
    fs::create_directories(bin);
    for (const char* tool : {"bash", "grep"}) {
        const std::string found = processrun::FIRSTLINE(OUTPUTOF(std::string("command -v ") + tool));
        fs::create_symlink(found, bin / tool);
    }
    SCRIPT(bin / "id", "echo " + std::to_string(uid) + "\n");
    SCRIPT(bin / "dpkg-query", "exit 1\n");
    SCRIPT(bin / "apt-get", "line=apt-get\nfor a in \"$@\"; do [ \"$a\" = -qq ] || line=\"$line $a\"; done\n"
                            "echo \"$line\" >>'" + log.string() + "'\n");
    if (sudo) SCRIPT(bin / "sudo", "printf 'sudo ' >>'" + log.string() + "'\nexec \"$@\"\n");
}

}  // namespace

TEST(Setup, InstallsWithoutRecommendsAndPrintsALineThatRunsAsPrinted) {
    struct Case {
        const char* name;
        int uid;
        bool sudo;
        const char* heading;  // what the user is told; empty: setup.sh installs itself
        const char* prefix;   // before each apt-get that the line runs
    };
    const Case CASES[] = {
        {"root", 0, false, "", ""},
        {"a user, no sudo", 1000, false,
         "These packages are missing. Install them as root (su -, then):", ""},
        {"a user with sudo", 1000, true, "These packages are missing. Install them with:", "sudo "},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        SCRATCH w("orba-setup-");
        const fs::path bin = w.dir / "bin";
        const fs::path log = w.dir / "apt.log";
        FAKEBIN(bin, log, c.uid, c.sudo);
        const std::string path = "env -i PATH='" + bin.string() + "' ";
        int status = -1;
        const std::string out =
            OUTPUTOF(path + "bash '" + SETUP + "' --package 2>&1", &status);
        const std::vector<std::string> said = LINES(out);
        if (c.uid == 0) {
            EXPECT_EQ(status, 0) << out;
        } else {
            EXPECT_EQ(status, 1) << out;
            ASSERT_EQ(said.size(), 2u) << out;
            EXPECT_EQ(said[0], c.heading);
            ASSERT_EQ(said[1].rfind("  ", 0), 0u) << out;
            EXPECT_EQ(said[1].find("sudo"), c.sudo ? 2u : std::string::npos) << out;
            // The line as the user pastes it, in a shell of the same path.
            EXPECT_EQ(OUTPUTOF(path + "bash -c '" + said[1].substr(2) + "' 2>&1", &status), "");
            EXPECT_EQ(status, 0);
        }
        // dpkg-dev with its Recommends (build-essential) and before the
        // rest, which debhelper would otherwise bring in without them;
        // everything else without.
        const std::vector<std::string> ran = LINES(READ(log));
        ASSERT_EQ(ran.size(), 3u) << READ(log);
        const std::string p = c.prefix;
        EXPECT_EQ(ran[0], p + "apt-get update");
        EXPECT_EQ(ran[1], p + "apt-get install -y dpkg-dev");
        const std::string rest = p + "apt-get install -y --no-install-recommends ";
        EXPECT_EQ(ran[2].rfind(rest, 0), 0u) << ran[2];
        for (const char* package : {" g++ ", " libncurses-dev ", " build-essential ", " debhelper"}) {
            EXPECT_NE((ran[2] + " ").find(package), std::string::npos) << package;
        }
        EXPECT_EQ(ran[2].find("dpkg-dev"), std::string::npos) << ran[2];
    }
}
