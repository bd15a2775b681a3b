// The character-set question: the terminal's answer is judged by the column
// the cursor went on to, whichever row it names, and it never stays in the
// input as bytes for the keys. The terminal is two pipes: what the program
// writes and what the test has the terminal answer.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "console/presentation.h"

TEST(Presentation, AnyPositionAnswerIsTheAnswerAndNoneOfItIsAKey) {
    struct Answer {
        const char* what;
        std::string sent;   // by the terminal, before the program asks
        bool utf8, answered;
        std::string input;  // left for the decoder
    };
    const Answer answers[] = {
        {"one column on", "\x1b[2;2R", true, true, ""},
        {"two columns on", "\x1b[2;3R", false, true, ""},
        {"from row 1 (counted its own way), one column on", "\x1b[1;2R", true, true, ""},
        {"from row 1, two columns on", "\x1b[1;3R", false, true, ""},
        {"keys typed before and after it stay", "q\x1b[2;2Rr", true, true, "qr"},
        {"no answer: keys only", "q", false, false, "q"},
    };
    TerminalCaps T;
    T.cup = "\x1b[%i%p1%d;%p2%dH";
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.what);
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        ASSERT_EQ(write(in[1], a.sent.data(), a.sent.size()), static_cast<ssize_t>(a.sent.size()));
        std::string input = "k";  // read before the question
        bool answered = false;
        EXPECT_EQ(presentation_probe(in[0], out[1], input, T, 50, &answered), a.utf8);
        EXPECT_EQ(answered, a.answered);
        EXPECT_EQ(input, "k" + a.input);
        char asked[64] = {};
        const ssize_t n = read(out[0], asked, sizeof asked);
        EXPECT_EQ(std::string(asked, n > 0 ? static_cast<size_t>(n) : 0), "\x1b[2;1H\xc3\xa9\x1b[6n");
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    }
}
