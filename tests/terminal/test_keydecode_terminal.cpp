// The key decoder behind the terminal backend, on a real terminal inside a
// private tmux server: the terminal description's own key strings decide.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

namespace {

// The terminal backend hands the terminal's key strings to its decoder: under
// TERM=vt100 the entry's F9 (SS3 w) is F9, not the keypad's 7, and its F10
// (SS3 x) ends the probe's echo.
TEST(KeyDecode, TerminalBackendReadsKeysAsTheEntryDescribesThem) {
    using namespace tmuxrun;
    if (!HAVE({"tests/termprobe"})) GTEST_SKIP() << "tmux or the probe is missing";
    SCRATCH here("orba-keys");
    SESSION pane(here.dir, "keys");
    ASSERT_TRUE(pane.launch("TERM=vt100 " + BUILD +
                            "/tests/termprobe echo 2>stderr.txt; echo \\$? > status.txt"));
    ASSERT_TRUE(pane.waitfor("READY")) << pane.capture();
    pane.bytes("\x1bOw");
    EXPECT_TRUE(pane.waitfor("KEY 323")) << pane.capture();
    pane.bytes("\x1bOx");
    EXPECT_EQ(pane.status(), 0) << pane.capture() << pane.errors();
}

}  // namespace
