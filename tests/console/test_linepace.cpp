// The line's pace: how far the terminal has got with what it was sent, from
// the times of the answers to position requests. The times below are those
// of a line worked out by hand: a 9600-baud line takes 1.04 ms a byte.
#include <gtest/gtest.h>

#include "console/linepace.h"

namespace {

// The opening of the pace as the terminal backend makes it: 40 bytes of the
// terminal's modes, a request (4 bytes), 20 bytes of clearing and a second
// request, all at time 0; the answers at a1 and a2.
LinePace opened(long long a1, long long a2) {
    LinePace p;
    linepace_wrote(p, 0, 44);
    linepace_asked(p, 0);
    linepace_wrote(p, 0, 24);
    linepace_asked(p, 0);
    EXPECT_TRUE(linepace_waiting(p, 1));
    linepace_answered(p, a1);
    linepace_answered(p, a2);
    EXPECT_FALSE(linepace_waiting(p, a2));
    return p;
}

}  // namespace

TEST(LinePace, TheTimeBetweenTwoAnswersIsTheLinesTimeForTheBytesBetween) {
    struct Line {
        const char* what;
        long long a1, a2;    // the answers
        double per_byte;     // ms a byte learnt
        double trip;         // the round trip learnt
        bool ask_after_bar;  // a light-bar move (68 B) at 1000 still busy at 1040
    };
    const Line lines[] = {
        // 44 bytes at 1.04 ms and no latency: 46 ms; 24 more: 25 ms later.
        {"9600 baud", 46, 71, 25.0 / 24, 46 - 44 * 25.0 / 24, true},
        // Both answers in one read: the line takes no time a byte.
        {"a local terminal", 0, 0, 0, 0, false},
        // A network link: 50 ms a round trip, both answers together.
        {"a fast link far away", 50, 50, 0, 50, false},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.what);
        LinePace p = opened(l.a1, l.a2);
        EXPECT_NEAR(p.ms_per_byte, l.per_byte, 1e-9);
        EXPECT_NEAR(linepace_round_trip_ms(p), l.trip, 1e-9);
        linepace_wrote(p, 1000, 68);
        EXPECT_EQ(linepace_should_ask(p, 1040), l.ask_after_bar);
        EXPECT_FALSE(linepace_should_ask(p, 1100)) << "by then the bar has been taken";
        EXPECT_NEAR(linepace_takes_ms(p, 96), 96 * l.per_byte, 1e-9);
    }
}

TEST(LinePace, AnAnswerTellsWhereTheTerminalIsAndLearnsTheLineAgain) {
    LinePace p = opened(46, 71);
    // A picture of 300 bytes at 1000, a request at 1100 because the terminal
    // is still busy with it; the line has become slower: the answer at 1500.
    linepace_wrote(p, 1000, 300);
    EXPECT_EQ(linepace_behind_ms(p, 1100), 1000 + static_cast<long long>(300 * p.ms_per_byte) - 1100);
    ASSERT_TRUE(linepace_should_ask(p, 1100));
    linepace_wrote(p, 1100, 4);
    linepace_asked(p, 1100);
    EXPECT_FALSE(linepace_should_ask(p, 1101)) << "one request at a time";
    EXPECT_TRUE(linepace_waiting(p, 1400));
    linepace_answered(p, 1500);
    EXPECT_EQ(linepace_behind_ms(p, 1500), 0);
    // 500 ms from the picture to the answer, less the round trip learnt at
    // the opening (46 ms less 44 bytes at 25/24 ms), for 304 bytes.
    EXPECT_NEAR(p.ms_per_byte, (500 - (46 - 44 * 25.0 / 24)) / 304, 1e-9);
    EXPECT_EQ(p.taken, p.written);
}

TEST(LinePace, ATerminalThatDoesNotAnswerIsNotWaitedForAgain) {
    LinePace p;
    linepace_wrote(p, 0, 44);
    linepace_asked(p, 0);
    EXPECT_TRUE(linepace_waiting(p, LINEPACE_ANSWER_MS - 1));
    EXPECT_FALSE(linepace_overdue(p, LINEPACE_ANSWER_MS - 1));
    EXPECT_TRUE(linepace_overdue(p, LINEPACE_ANSWER_MS));
    EXPECT_FALSE(linepace_waiting(p, LINEPACE_ANSWER_MS));
    EXPECT_TRUE(p.silent);
    linepace_wrote(p, 400, 500);
    EXPECT_FALSE(linepace_should_ask(p, 401));
    // The answer comes after all: the terminal answers again, and what it
    // has still to take is known once more.
    linepace_answered(p, 600);
    EXPECT_FALSE(p.silent);
    EXPECT_TRUE(p.asked.empty());
    // An answer nobody asked for changes nothing.
    linepace_answered(p, 700);
    EXPECT_EQ(p.answers, 1);
    // A request long overdue is forgotten: its answer is no longer cut out.
    linepace_asked(p, 800);
    linepace_overdue(p, linepace_due(p) + LINEPACE_FORGET_MS);
    EXPECT_TRUE(p.asked.empty());
}

TEST(LinePace, AfterOneOverdueAnswerNoneIsWaitedForAndLateOnesMoveNothing) {
    // A 9600-baud line whose settings gave the time a byte (1.04 ms; a line
    // that tells nothing learns from a late answer after all, above): the
    // opening's two requests around a picture of 800 bytes at 0, answered
    // 500 ms late. The first is overdue at 300 ms plus the line's 48 ms for
    // the 44 bytes before it.
    LinePace p;
    p.ms_per_byte = 1.04;
    p.speed_from_settings = true;
    linepace_wrote(p, 0, 44);
    linepace_asked(p, 0);
    linepace_wrote(p, 0, 804);
    linepace_asked(p, 0);
    const long long first_due = LINEPACE_ANSWER_MS + static_cast<long long>(44 * 1.04);
    EXPECT_FALSE(linepace_overdue(p, first_due - 1));
    EXPECT_TRUE(linepace_overdue(p, first_due));
    EXPECT_TRUE(p.given_up);
    // The second request is not waited for, though its own time is not up.
    EXPECT_FALSE(linepace_waiting(p, first_due + 1));
    // The late answers (the first at 46 + 500, the second at 882 + 500) say
    // how far the terminal got, not when: the line's time a byte and the
    // time the terminal is busy stay as the settings and the bytes made them.
    const long long busy = p.busy_until;
    linepace_answered(p, 546);
    linepace_answered(p, 1382);
    EXPECT_DOUBLE_EQ(p.ms_per_byte, 1.04);
    EXPECT_EQ(p.busy_until, busy);
    EXPECT_EQ(p.taken, 848);
    EXPECT_EQ(p.answers, 2);
    // Nor is the terminal asked again while it is busy with more.
    linepace_wrote(p, 2000, 300);
    EXPECT_FALSE(linepace_should_ask(p, 2001));
    EXPECT_EQ(linepace_behind_ms(p, 2000), static_cast<long long>(300 * 1.04));
}

TEST(LinePace, PicturesSentEachWhenTheLineIsFreeGoAtTheTimesOfTheirBytes) {
    // A 9600-baud line by its settings (10000 / 9600 ms a byte) and four
    // light-bar pictures of 67, 65, 71 and 68 bytes, each written at the
    // first millisecond the line is free by the model. By hand: 67 bytes take
    // 69.79 ms, the two first 137.50, three 211.46 and all four 282.29; so the
    // pictures go at 0, 70, 138 and 212, and the line is free at 283. Whole
    // milliseconds a picture would lose most of one each (0, 69, 136, 209 and
    // free at 279), and the last picture would go out before a key at 280.
    LinePace p;
    p.ms_per_byte = 10000.0 / 9600;
    p.speed_from_settings = true;
    const size_t sizes[] = {67, 65, 71, 68};
    const long long want[] = {0, 70, 138, 212};
    size_t next = 0;
    long long free_at = -1;
    for (long long now = 0; now < 400 && free_at < 0; ++now) {
        if (linepace_busy(p, now)) continue;
        if (next == 4) {
            free_at = now;
            break;
        }
        EXPECT_EQ(now, want[next]) << "picture " << next + 1;
        linepace_wrote(p, now, sizes[next]);
        ++next;
    }
    EXPECT_EQ(free_at, 283);
    EXPECT_EQ(linepace_behind_ms(p, 212), 70) << "282.29 less 212, in whole milliseconds";
}
