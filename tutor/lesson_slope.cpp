// The lesson "Elementary regression": what the module is for, then for each
// of its five procedures the keys of a worked example, its result screen as
// the procedure draws it and how to read it. Entries A, B, C and E share one
// data set, 8 students' hours of revision and test marks; D works from
// summaries alone.
#include <array>

#include "slope/slope.h"
#include "tutor/tutor.h"

namespace {

// The 8 pairs as typed into the pairs' fields, X then Y, with F10 in the
// X field after the last.
#define REVISIONPAIRS                                                                   \
    "1{Enter}52{Enter}2{Enter}55{Enter}3{Enter}61{Enter}4{Enter}58{Enter}"               \
    "5{Enter}66{Enter}6{Enter}70{Enter}7{Enter}69{Enter}8{Enter}77{Enter}{F10}"

// Entries B, C and E take new pairs as a fresh module does: no line of
// entry A has been computed yet, so none is offered to them.
#define NEWPAIRS REVISIONPAIRS

// ---- What the module is for --------------------------------------------------

constexpr std::array<const char*, 16> ABOUT = {
    "Elementary regression fits a straight line to pairs of values, to see",
    "how Y changes with X.  Press D at the master menu to start it; its",
    "menu has five entries:",
    "",
    "  A  Least-squares line: the line y = a + b x, the test of its slope,",
    "     r and r squared, and the slope's interval.",
    "  B  Prediction at a chosen x: the line's value there and its",
    "     intervals.",
    "  C  Scatter with the line: the pairs and the line on the screen.",
    "  D  Line from summary values: the line from N, the means, the",
    "     standard deviations and r, when the pairs are not at hand.",
    "  E  Residuals: how far each pair lies from the line.",
    "",
    "The examples use one small data set: 8 students, the hours each spent",
    "revising (X) and the mark each got in a test (Y).  Entries B, C and E",
    "may reuse the pairs of entry A's last line.",
};

// ---- A: the least-squares line ----------------------------------------------------

constexpr std::array<const char*, 8> LINESHOWS = {
    "N = 8 pairs, y = a + b x",
    "Intercept a        48.50000         1.89087     25.64954   < 0.00001",
    "Slope b             3.33333         0.37445      8.90198  <= 0.00011",
    "r = 0.96417   r squared = 0.92961",
    "Residual standard error = 2.42670 on 6 df",
    "F = 79.24528 on 1 and 6 df, p upper tail <= 0.00011",
    "95% interval of the slope: 2.41709 to 4.24958",
    "p two-tailed",
};
// The closing b answers the question about the interval's level with 95 percent; the compiler
// joins it to the macro's text. LINESHOWS follows from the pairs: the means are 4.5 and 63.5, the
// sum of squares of X is 42 and that of products 140, so b = 140 / 42 = 3.33333 and a = 63.5 -
// 3.33333 x 4.5 = 48.5. Changing one pair in REVISIONPAIRS changes these figures and those of
// entries B, C and E.
constexpr TUTOREXAMPLE LINE = {&SLOPEMODULE, 1, REVISIONPAIRS "b", LINESHOWS};

// The table of hours and marks is a second copy of REVISIONPAIRS, kept in step by hand. These 11
// lines leave 7 of the page's 18 for the keys in words, which are drawn below them, so the last
// line has to lead into the keys.
constexpr std::array<const char*, 11> LINEKEYS = {
    "A  LEAST-SQUARES LINE",
    "Do the marks rise with the hours revised, and by how much an hour?",
    "",
    "Eight students:  hours   1   2   3   4   5   6   7   8",
    "                 mark   52  55  61  58  66  70  69  77",
    "",
    "Press A at the module's menu.  Type each pair, X then Y, each value",
    "followed by Enter, and press F10 in the X field when all 8 are in.",
    "Then choose the level of the slope's interval: B for 95 percent.",
    "The keys, as typed (a word such as Enter or F10 is that key; other",
    "letters and numbers are typed as they stand):",
};

// These 18 lines fill a page exactly (TUTORLINES), so a new line needs another one cut. The size
// is written out: a line taken away without lowering it leaves a null pointer at the end of the
// array. The quoted figures repeat LINESHOWS and must change with it; F is t squared, 8.90198 x
// 8.90198 = 79.245.
constexpr std::array<const char*, 18> LINEREADING = {
    "READING THE LINE",
    "Slope b = 3.33333: each extra hour of revision goes with about 3.3",
    "more marks.  Intercept a = 48.50000 is the line's mark at 0 hours,",
    "outside the hours seen, so read it with care.",
    "Each row gives the estimate, its std. error, t = estimate / std. error",
    "and p two-tailed: the chance of a t at least this far from 0, either",
    "way, if the true value were 0.  For the slope t = 8.90198 on 6 df",
    "(N - 2) and p <= 0.00011, far below 0.05: the marks do rise with the",
    "hours.  For a one-tailed test of a rising line, asked before the data",
    "were seen, halve p when b is positive.",
    "r = 0.96417, r squared = 0.92961: the line accounts for about 93",
    "percent of the spread of the marks.  F = 79.24528 on 1 and 6 df is",
    "the slope's t squared, with the same p.  The residual standard error,",
    "2.42670 on 6 df, is the typical distance of a mark from the line.",
    "The 95% interval of the slope, 2.41709 to 4.24958: 95 in 100 such",
    "intervals hold the true slope.  It leaves out 0, as p < 0.05 says.",
    "",
    "Report: b = 3.33 marks an hour, t(6) = 8.90, p < 0.001.",
};

// ---- B: prediction at a chosen x ---------------------------------------------

constexpr std::array<const char*, 6> PREDICTSHOWS = {
    "N = 8 pairs, y = 48.50000 + 3.33333 x",
    "x0           = 5.50000",
    "Fitted value = 66.83333",
    "Std. error   = 0.93612",
    "95% confidence interval of the line: 64.54273 to 69.12394",
    "95% prediction interval of a new y:  60.46891 to 73.19776",
};
// The order matters: the macro's F10 ends the pairs, 5.5 and Enter fill x0, and b picks 95
// percent. The fitted value is 48.5 + (10 / 3) x 5.5 = 66.83333, and its std. error 2.42670 x
// sqrt(1/8 + 1/42) = 0.93612, where 1 is the squared distance of 5.5 from the mean 4.5.
constexpr TUTOREXAMPLE PREDICT = {&SLOPEMODULE, 2, NEWPAIRS "5.5{Enter}b", PREDICTSHOWS};

// A user who comes from entry A may meet a question that the listed keys do not answer, so the
// text explains Y and N before it gives the keys of a fresh start. The example itself runs in a
// child process of its own, where no earlier line exists.
constexpr std::array<const char*, 12> PREDICTKEYS = {
    "B  PREDICTION AT A CHOSEN X",
    "What mark does the line give a student who revises 5.5 hours, and",
    "how sure can we be of it?",
    "",
    "Press B at the module's menu.  If you used entry A just now, it asks",
    "first whether to take that line's pairs: Y takes them and goes",
    "straight to x0, N lets you type them again.  The keys below are those",
    "of a fresh start: type the 8 pairs and F10 as in entry A, then",
    "x0 = 5.5 and Enter, then B for 95 percent.",
    "",
    "",
    "The keys, as typed:",
};

// The two intervals share the centre 66.83333 and the t value for 6 df, about 2.447, and differ in
// the std. error. The line's is 0.93612; for a new mark the residual variance is added,
// sqrt(5.88889 + 0.87632) = 2.60100, which gives 66.83333 - 6.36442 = 60.46891 as the lower end.
constexpr std::array<const char*, 15> PREDICTREADING = {
    "READING THE PREDICTION",
    "Fitted value = 66.83333 is the line's mark at x0 = 5.50000 hours:",
    "48.50000 + 3.33333 x 5.5.  Its std. error, 0.93612, says how far the",
    "line itself may be off there.",
    "",
    "Two intervals, both at 95 percent:",
    "- the confidence interval of the line, 64.54273 to 69.12394, is for",
    "  the mean mark of all students who revise 5.5 hours;",
    "- the prediction interval of a new y, 60.46891 to 73.19776, is for",
    "  the mark of one new student.  It is wider: one student varies about",
    "  the line as well as the line about the truth.",
    "",
    "Both intervals are narrowest at the mean of X and widen away from it.",
    "An x0 outside the hours seen, 1 to 8, is a guess beyond the data.",
    "There is no p here: a prediction is an estimate, not a test.",
};

// ---- C: the scatter with the line --------------------------------------------

constexpr std::array<const char*, 4> SCATTERSHOWS = {
    "Y on X: y = 48.50000 + 3.33333 x,  N = 8",
    "  77.00000",
    "  51.83333",
    "           1.00000                                                     8.00000",
};
// Nothing follows the pairs: entry C asks for no level, so the macro's F10 is the last key and the
// picture is what shows at the next wait. The lower Y bound, 51.83333, is no student's mark but
// the line's value at 1 hour, 48.5 + 3.33333, just under the lowest mark of 52.
constexpr TUTOREXAMPLE SCATTER = {&SLOPEMODULE, 3, NEWPAIRS, SCATTERSHOWS};

// The task is put as a question that the reading page answers in its closing remarks on curve and
// stray points. The words for a fresh start have to agree with SCATTER's keys, which type the
// pairs again instead of answering Y.
constexpr std::array<const char*, 9> SCATTERKEYS = {
    "C  SCATTER WITH THE LINE",
    "Do the 8 pairs lie along a straight line, or on a curve, and has any",
    "pair strayed from the rest?",
    "",
    "Press C at the module's menu.  If it asks about entry A's pairs, Y",
    "takes them; from a fresh start, as below, type the 8 pairs and F10",
    "as in entry A.  The picture follows at once.",
    "",
    "The keys, as typed:",
};

// The range and the equation are copies of SCATTERSHOWS and change with the pairs. The top of the
// range is the mark 77, because the line ends lower, at 48.5 + 3.33333 x 8 = 75.16667. The digit
// for shared places is explained for the user's own data; here the 8 hours all differ.
constexpr std::array<const char*, 15> SCATTERREADING = {
    "READING THE SCATTER",
    "Across is X, the hours, from 1.00000 to 8.00000; up is Y, the marks,",
    "from 51.83333 to 77.00000 (the range takes in the points and both",
    "ends of the line).  Each * is one student; a digit would count the",
    "students who share a place.  The dots are the line",
    "y = 48.50000 + 3.33333 x of entry A.",
    "",
    "Look for three things before you trust the line's figures:",
    "- the points follow a straight band, not a curve;",
    "- their spread about the line is much the same from left to right;",
    "- no point lies far from the rest.",
    "Here the 8 points lie close to the line, with no curve and no stray.",
    "",
    "Alt+S keeps the picture in screens.kvd, which kvdview shows again.",
    "Press the space bar to go on, F10 to leave the procedure.",
};

// ---- D: the line from summary values ----------------------------------------

constexpr std::array<const char*, 5> SUMMARYSHOWS = {
    "N = 30, r = 0.62000, y = a + b x",
    "Intercept a        48.37600         3.96021     12.21550   < 0.00001",
    "Slope b             3.72000         0.88965      4.18140  <= 0.00026",
    "r squared = 0.38440",
    "Residual standard error = 7.18641 on 28 df",
};
// The six values go in as N, mean and standard deviation of X, mean and standard deviation of Y,
// then r; two of them swapped would still be numbers but give another line. There is no F10 and no
// level: the last Enter brings the result. The residual standard error is 9 x sqrt((1 - 0.3844) x
// 29 / 28) = 7.18641.
constexpr TUTOREXAMPLE SUMMARY = {&SLOPEMODULE, 4, "30{Enter}4.2{Enter}1.5{Enter}64{Enter}9{Enter}0.62{Enter}",
                                  SUMMARYSHOWS};

// The order named here must match the order of SUMMARY's keys. The divisor N - 1 matters for the
// residual standard error, which is worked from the standard deviation of Y; b would come out the
// same with N as the divisor in both, since it uses their ratio alone.
constexpr std::array<const char*, 12> SUMMARYKEYS = {
    "D  LINE FROM SUMMARY VALUES",
    "A report gives only summaries of 30 students: hours revised, mean 4.2",
    "and standard deviation 1.5; mark, mean 64 and standard deviation 9;",
    "and r = 0.62 between them.  What line do they give?",
    "",
    "Press D at the module's menu and type the six values, each followed",
    "by Enter: N, the mean of X, its standard deviation, the mean of Y,",
    "its standard deviation, and r.  The standard deviations are those",
    "divided by N - 1, as most reports give them.  The result follows the",
    "last Enter.",
    "",
    "The keys, as typed:",
};

// The figures can be checked by hand from the six inputs: a = 64 - 3.72 x 4.2 = 48.376, r squared
// = 0.62 x 0.62 = 0.3844, and t = 0.62 x sqrt(28) / sqrt(1 - 0.3844) = 4.18140. A change to
// SUMMARY's keys means working them again here and in SUMMARYSHOWS.
constexpr std::array<const char*, 15> SUMMARYREADING = {
    "READING THE LINE FROM SUMMARY VALUES",
    "It is the line entry A would give for the 30 pairs themselves:",
    "b = r x sd of Y / sd of X = 0.62 x 9 / 1.5 = 3.72000 marks an hour,",
    "and a = mean of Y - b x mean of X = 48.37600.",
    "",
    "Slope b: t = 4.18140 on 28 df (N - 2), p <= 0.00026 two-tailed, well",
    "below 0.05: in these 30 students the marks rise with the hours.",
    "r squared = 0.38440: the hours account for about 38 percent of the",
    "spread of the marks; the rest lies elsewhere.  The residual standard",
    "error, 7.18641 on 28 df, is the typical distance from the line.",
    "",
    "Summaries show no scatter and no residuals, so they cannot show a",
    "curve or a stray pair: when you have the pairs, use entry A and look",
    "at entries C and E as well.",
    "Report: b = 3.72 marks an hour, t(28) = 4.18, p < 0.001.",
};

// ---- E: the residuals --------------------------------------------------------------

constexpr std::array<const char*, 4> RESIDUALSHOWS = {
    "N = 8 pairs, y = 48.50000 + 3.33333 x",
    "Pair            X            Y       Fitted     Residual  Standard.",
    "  4      4.00000     58.00000     61.83333     -3.83333  -1.69449 *",
    "Page 1 of 1   * the largest standardised residual",
};
// Of the eight rows RESIDUALSHOWS quotes just pair 4, the one the reading discusses and the one
// that carries the star. Its fitted value is 48.5 + 3.33333 x 4 = 61.83333, so the residual is 58
// - 61.83333 = -3.83333.
constexpr TUTOREXAMPLE RESIDUALS = {&SLOPEMODULE, 5, NEWPAIRS, RESIDUALSHOWS};

// The remark that the pairs fit on one page goes with "Page 1 of 1" in RESIDUALSHOWS: at ten pairs
// a page, a data set of 11 or more would make both untrue.
constexpr std::array<const char*, 9> RESIDUALKEYS = {
    "E  RESIDUALS",
    "Which student lies furthest from the line, and is any of them so far",
    "out that the line should not be trusted?",
    "",
    "Press E at the module's menu.  If it asks about entry A's pairs, Y",
    "takes them; from a fresh start, as below, type the 8 pairs and F10",
    "as in entry A.  Ten pairs show on a page; these fit on one.",
    "",
    "The keys, as typed:",
};

// For pair 4 the leverage is h = 1/8 + 0.25 / 42 = 0.13095, so the standardised residual is
// -3.83333 / (2.42670 x sqrt(0.86905)) = -1.69449. Pair 7 comes next in size, at about -1.37. The
// closing remark rests on the signs in order of X: + - + - + + - +.
constexpr std::array<const char*, 16> RESIDUALREADING = {
    "READING THE RESIDUALS",
    "Each row is one pair: its X and Y, the line's fitted value at that X,",
    "and the residual Y - fitted, positive above the line and negative",
    "below it.  Pair 4, 4 hours and a mark of 58, lies 3.83333 marks below",
    "the line's 61.83333.",
    "",
    "Standard. is the residual standardised, e / (s sqrt(1 - h)): s is the",
    "residual standard error and h the pair's leverage, larger for an X",
    "far from the mean of X.  So standardised, residuals share one scale:",
    "most lie between -2 and 2, and one beyond 3 calls for a look at that",
    "pair.  The * marks the largest in size, pair 4 at -1.69449: within",
    "the usual range, so no student stands out.",
    "",
    "A run of signs, + at both ends and - in the middle or the other way",
    "round, would show a curve the straight line misses.  Here the signs",
    "change back and forth.",
};

// The order here is the order of the walk: the introduction, then keys, result and reading for
// each entry, 1 + 5 x 3 = 16 pages. A keys page and the result page after it must point to the
// same example, or the user would see a screen that the keys just listed do not give. Result pages
// have no lines of their own, hence the empty braces.
constexpr std::array<TUTORPAGE, 16> PAGES = {{
    {TEXTPAGE, ABOUT},
    {KEYSPAGE, LINEKEYS, &LINE},
    {RESULTPAGE, {}, &LINE},
    {TEXTPAGE, LINEREADING},
    {KEYSPAGE, PREDICTKEYS, &PREDICT},
    {RESULTPAGE, {}, &PREDICT},
    {TEXTPAGE, PREDICTREADING},
    {KEYSPAGE, SCATTERKEYS, &SCATTER},
    {RESULTPAGE, {}, &SCATTER},
    {TEXTPAGE, SCATTERREADING},
    {KEYSPAGE, SUMMARYKEYS, &SUMMARY},
    {RESULTPAGE, {}, &SUMMARY},
    {TEXTPAGE, SUMMARYREADING},
    {KEYSPAGE, RESIDUALKEYS, &RESIDUALS},
    {RESULTPAGE, {}, &RESIDUALS},
    {TEXTPAGE, RESIDUALREADING},
}};

}  // namespace

// A const at namespace scope is private to its file unless declared extern first, so tutor.h must
// stay included for lessons.cpp to link to this lesson. The letter E must agree with its place in
// LESSONS: choice 5 opens index 4. The initialiser must remain constant, because program.cpp reads
// the entry text while building its menu before main, when an object set up at run time might not
// be ready.
const TUTORLESSON SLOPELESSON = {"  E  Elementary regression", " ELEMENTARY REGRESSION ", PAGES};
