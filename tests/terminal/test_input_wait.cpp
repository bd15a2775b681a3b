// What the terminal console's input wait costs beyond its keys: a child
// process takes a pseudo-terminal as its own, opens the terminal console on
// it and waits for 200 keys, each typed once the picture of the one before
// has come, with one change of the terminal's size among them (its signal
// writes the wake pipe, which must then be drained); the reads that found
// nothing (EAGAIN) are counted by the backend itself.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "console/console.h"

namespace {

constexpr int KEYS = 200;

// The child: the terminal console on the pseudo-terminal slave_name, a
// picture after every key (a letter that changes), the count of empty
// reads written to report_fd. Never returns.
[[noreturn]] void wait_for_keys(const std::string& slave_name, int report_fd) {
    setsid();
    const int fd = open(slave_name.c_str(), O_RDWR);  // the controlling terminal
    if (fd < 0) _exit(2);
    dup2(fd, 0);
    dup2(fd, 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    if (!console_open_terminal()) _exit(3);
    ScreenImage image{};
    for (int i = 0; i < KEYS; ++i) {
        image[0] = static_cast<uint8_t>('A' + i % 26);
        image[1] = 0x07;
        CONSOLE->present(image, SCREEN_ROWS, SCREEN_COLS, 0);
        ConsoleEvent ev;
        if (!CONSOLE->next_event(ev, 10000)) _exit(4);
    }
    const long long empty = console_terminal_empty_reads();
    CONSOLE->close();
    [[maybe_unused]] ssize_t w = write(report_fd, &empty, sizeof empty);
    _exit(0);
}

// Reads what the terminal was sent until some bytes came and then nothing
// for 20 ms; false when nothing came within 5 s.
bool picture_came(int master) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool came = false;
    char buf[8192];
    while (std::chrono::steady_clock::now() < end) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, came ? 20 : 100) <= 0) {
            if (came) return true;
            continue;
        }
        if (read(master, buf, sizeof buf) <= 0) return false;
        came = true;
    }
    return false;
}

TEST(InputWait, TwoHundredKeysAndAResizeCostAtMostTwentyEmptyReads) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave_name = ptsname(master);
    struct winsize ws = {25, 80, 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(report[0]);
        wait_for_keys(slave_name, report[1]);
    }
    close(report[1]);
    // Whatever happens below, the child goes and its status is taken.
    struct Reaper {
        pid_t pid;
        int master, report;
        ~Reaper() {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
            close(master);
            close(report);
        }
    } reaper{pid, master, report[0]};

    ASSERT_TRUE(picture_came(master)) << "no first picture";
    for (int i = 0; i < KEYS; ++i) {
        if (i == KEYS / 2) {
            // The terminal grows by a row: SIGWINCH, the wake pipe written.
            ws.ws_row = 26;
            ioctl(master, TIOCSWINSZ, &ws);
        }
        ASSERT_EQ(write(master, "x", 1), 1);
        // The last key's picture is sent at no further wait: the count comes.
        if (i + 1 < KEYS) {
            ASSERT_TRUE(picture_came(master)) << "no picture after key " << i + 1;
        }
    }
    long long empty = -1;
    struct pollfd p = {report[0], POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 5000), 0) << "the child gave no count";
    ASSERT_EQ(read(report[0], &empty, sizeof empty), static_cast<ssize_t>(sizeof empty));
    EXPECT_GE(empty, 0);
    EXPECT_LE(empty, 20) << "reads that found nothing in " << KEYS << " keys";
}

}  // namespace
