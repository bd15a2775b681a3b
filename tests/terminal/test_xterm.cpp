// The module in a real xterm with its default resources, on a private Xvfb
// display, keys typed through XTEST as a person types them: a default xterm
// sends Alt+S as the character U+00F3 unless the program asks for Alt as an
// ESC prefix, and then the screen-image key would never reach the module.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/support/process_fixture.h"
#include "tests/support/procscan.h"
#include "tests/support/tmux_fixture.h"

using namespace processrun;

namespace {

// Xvfb and an xterm started in a directory of the test's own, stopped at the
// end.
struct XTERM {
    fs::path dir;
    long xvfb = 0, xterm = 0;
    std::string display;

    explicit XTERM(const fs::path& where) : dir(where) {}
    // The xterm (with the program it runs) and then the X server are ended
    // and waited for: the xterm writes its log as it goes, and Xvfb removes
    // its socket and lock file.
    ~XTERM() {
        if (xterm > 0) procscan::STOP(xterm, SIGTERM, 5000);
        if (xvfb > 0) procscan::STOP(xvfb, SIGTERM, 5000);
    }
    XTERM(const XTERM&) = delete;
    XTERM& operator=(const XTERM&) = delete;

    // Starts Xvfb on a display number it finds free itself, then an xterm in
    // UTF-8 with its defaults running the command; the xterm logs what it is
    // sent to xterm.log.
    bool start(const std::string& command) {
        const std::string d = "'" + dir.string() + "'";
        std::system(("cd " + d + " && (Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display "
                     ">/dev/null 2>&1 & echo $! > xvfb.pid)")
                        .c_str());
        xvfb = std::atol(READ(dir / "xvfb.pid").c_str());
        if (!UNTIL([&] { return READ(dir / "display").find('\n') != std::string::npos; }, 15000)) return false;
        display = ":" + FIRSTLINE(READ(dir / "display"));
        std::system(("cd " + d + " && (DISPLAY=" + display +
                     " LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -geometry 80x25 -l -lf xterm.log -e sh -c \"" +
                     command + "; echo \\$? > status.txt\" >/dev/null 2>&1 & echo $! > xterm.pid)")
                        .c_str());
        xterm = std::atol(READ(dir / "xterm.pid").c_str());
        return xterm > 0;
    }
    // Types xdotool key names at the xterm's window, once it has the focus.
    bool keys(const std::string& names) {
        const std::string x = "DISPLAY=" + display + " xdotool ";
        const std::string wid = FIRSTLINE(OUTPUTOF(x + "search --pid " + std::to_string(xterm) + " 2>/dev/null"));
        if (wid.empty()) return false;
        std::system((x + "mousemove --window " + wid + " 20 20 >/dev/null 2>&1; " + x + "windowfocus --sync " +
                     wid + " >/dev/null 2>&1; " + x + "key --clearmodifiers " + names + " >/dev/null 2>&1")
                        .c_str());
        return true;
    }
};

}  // namespace

TEST(XtermDefaults, AltSAtTheProcedureMenuAppendsOneImage) {
    for (const char* tool : {"Xvfb", "xterm", "xdotool"})
        if (!TOOL(tool)) GTEST_SKIP() << "needs Xvfb, xterm and xdotool (tools/setup.sh --tests)";
    if (!BUILT("ordalis") || !BUILT("orbaset")) GTEST_SKIP() << "needs the programs";
    frame::TempDir dir;
    ASSERT_TRUE(tmuxrun::SETTINGS(dir.dir, "--display 1 --output 1"));
    XTERM x(dir.dir);
    ASSERT_TRUE(x.start("'" + BUILD + "/ordalis' 1 1 1"));
    // The menu is up.
    ASSERT_TRUE(UNTIL([&] { return READ(dir.dir / "xterm.log").find("J  Mann-Whitney U-Test") != std::string::npos; },
                      15000))
        << READ(dir.dir / "xterm.log");
    ASSERT_TRUE(x.keys("alt+s"));
    EXPECT_TRUE(UNTIL([&] { return fs::exists(dir.dir / "screens.kvd"); }, 15000)) << "no image written";
    ASSERT_TRUE(x.keys("F10"));
    ASSERT_TRUE(UNTIL([&] { return !READ(dir.dir / "status.txt").empty(); }, 15000));
    EXPECT_EQ(READ(dir.dir / "status.txt"), "0\n");
    std::error_code ec;
    EXPECT_EQ(fs::file_size(dir.dir / "screens.kvd", ec), 4000u) << "one 80x25 image";
    // The user's own setting saved, Alt as ESC asked for, the setting put
    // back at the end.
    const std::string log = READ(dir.dir / "xterm.log");
    EXPECT_LT(log.find("\x1b[?1036s"), log.find("\x1b[?1036h"));
    EXPECT_GT(log.rfind("\x1b[?1036r"), log.rfind("\x1b[?1036h"));
}
