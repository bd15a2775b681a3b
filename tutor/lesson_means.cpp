// The lesson "Parametric hypothesis tests": what the module is for, then for
// each of its five procedures the keys of a worked example on students'
// marks or a survey's counts, its result screen as the procedure draws it
// and how to read it: p, df, one- and two-tailed, the interval and its
// level, and what to report.
#include <array>

#include "means/means.h"
#include "tutor/tutor.h"

namespace {

// ---- What the module is for --------------------------------------------------

constexpr std::array<const char*, 16> ABOUT = {
    "Parametric hypothesis tests compare means and proportions.  Press E",
    "at the master menu to start it; its menu has five entries:",
    "",
    "  A  One-sample t test: does a sample's mean differ from a given",
    "     value?",
    "  B  Two independent samples: do two separate groups differ in mean?",
    "     Pooled and Welch's t, and the F test of their variances.",
    "  C  Paired t test: did the same people change between two",
    "     measurements?",
    "  D  One-way analysis of variance: do 2 to 10 groups share one mean?",
    "  E  Proportions: does a proportion differ from a given value, or two",
    "     proportions from each other?",
    "",
    "The t tests and the analysis of variance take the values to come from",
    "normal distributions.  For small samples far from normal, or for",
    "ranks, use the non-parametric tests of master-menu entry F.",
};

// Where a procedure first asks how its values are given, the examples
// press A (the values themselves) and then Enter: the value field that
// follows passes an Enter over while nothing is typed, and the Enter keeps
// the letter apart from the first value on the keys page.

// ---- A: the one-sample t test ------------------------------------------------------

constexpr std::array<const char*, 8> ONESHOWS = {
    "n = 10   mean = 64.60000   sd = 5.71936",
    "Hypothesised mean mu = 60.00000",
    "t = 2.54337   df = 9   (Student's t)",
    "p = 0.03154   two-tailed",
    "p = 0.01577   one-tailed, mean > mu",
    "p = 0.98423   one-tailed, mean < mu",
    "95% interval of the mean: 60.50861 to 68.69139",
    "Cohen's d = 0.80429",
};
// The 1 is entry A of the module's menu, and the a that opens the string is a different choice: it
// answers how the sample is given. F10 ends the ten values; only then comes mu, 60, with its
// Enter, and last b for the level of the interval. Moving 60 before the F10 would make it an
// eleventh value of the sample.
constexpr TUTOREXAMPLE ONE = {
    &MEANSMODULE, 1,
    "a{}64{Enter}58{Enter}71{Enter}66{Enter}62{Enter}69{Enter}55{Enter}73{Enter}67{Enter}61{Enter}"
    "{F10}60{Enter}b",
    ONESHOWS};

// As the first keys page of the lesson it also explains how keys are written, which the later
// ones, ending in just "The keys, as typed:", take as known. If the order of the procedures
// changes, this explanation should move to whichever keys page comes first.
constexpr std::array<const char*, 11> ONEKEYS = {
    "A  ONE-SAMPLE T TEST",
    "The national mean of a test is 60.  Ten students of one class scored",
    "    64  58  71  66  62  69  55  73  67  61",
    "Does this class's mean differ from 60?",
    "",
    "Press A at the module's menu, then A to give the sample by its",
    "values.  Type each value followed by Enter and press F10 after the",
    "last.  Type mu, 60, and Enter, then choose the level of the interval:",
    "B for 95 percent.",
    "The keys, as typed (a word such as Enter or F10 is that key; other",
    "letters and numbers are typed as they stand):",
};

// The ten values add up to 646 and their squared deviations to 294.4, so sd = sqrt(294.4 / 9) =
// 5.71936 and the standard error is sd / sqrt(10) = 1.80862. Then t = 4.6 / 1.80862 = 2.54337 and
// d = 4.6 / 5.71936 = 0.80429. The interval and the two-tailed p agree about 60 because both rest
// on the same t distribution with 9 df.
constexpr std::array<const char*, 17> ONEREADING = {
    "READING THE ONE-SAMPLE T TEST",
    "n = 10, mean = 64.60000, sd = 5.71936: the class's mean lies 4.6",
    "above mu = 60.00000.",
    "",
    "t = 2.54337 on df = 9 (n - 1) is that gap in standard errors.",
    "p = 0.03154, two-tailed, is the chance of a gap at least this large,",
    "either way, if the class's true mean were 60.  It is below 0.05: at",
    "the 5 percent level the class's mean differs from 60.",
    "A one-tailed p counts one direction only, chosen before the data are",
    "seen: p = 0.01577 for mean > mu, p = 0.98423 for mean < mu.",
    "",
    "The 95% interval of the mean, 60.50861 to 68.69139: 95 in 100 such",
    "intervals hold the true mean.  It leaves out 60, as p < 0.05 says.",
    "Cohen's d = 0.80429 is the gap in standard deviations; about 0.8 is",
    "a large effect by the usual rule of thumb.",
    "",
    "Report: t(9) = 2.54, p = 0.032, two-tailed.",
};

// ---- B: two independent samples ------------------------------------------------

constexpr std::array<const char*, 8> TWOSHOWS = {
    "Group I:  n = 8   mean = 72.87500",
    "Group II: n = 8   mean = 65.75000",
    "Difference of the means (I - II) = 7.12500",
    "Pooled t = 3.27921   df = 14   p = 0.00548   two-tailed",
    "95% interval of I - II: 2.46485 to 11.78515",
    "Welch t = 3.27921   df = 13.28407   p = 0.00583   two-tailed",
    "F test of the variances: F = 1.60468   df = 7 and 7",
    "p = 0.54779   two-tailed",
};
// One a covers both samples, since the question of how they are given comes once. Each literal
// holds one group and ends with F10, and the b follows the second F10 directly. There are always
// two groups here, so no further F10 is needed to say that no more follow, as the analysis of
// variance needs.
constexpr TUTOREXAMPLE TWO = {
    &MEANSMODULE, 2,
    "a{}72{Enter}68{Enter}75{Enter}80{Enter}66{Enter}74{Enter}78{Enter}70{Enter}{F10}"
    "65{Enter}70{Enter}62{Enter}68{Enter}60{Enter}71{Enter}64{Enter}66{Enter}{F10}b",
    TWOSHOWS};

constexpr std::array<const char*, 12> TWOKEYS = {
    "B  TWO INDEPENDENT SAMPLES",
    "Two classes learnt the same topic by two methods, 8 students each:",
    "    Method I:   72  68  75  80  66  74  78  70",
    "    Method II:  65  70  62  68  60  71  64  66",
    "Do the two methods differ in mean mark?",
    "",
    "Press B at the module's menu, then A to give the samples by their",
    "values.  Type group I's values, each followed by Enter, and F10; then",
    "group II's and F10; then B for the 95 percent intervals.",
    "",
    "",
    "The keys, as typed:",
};

// The sums of squares are 162.875 and 101.5, so the variances are 23.268 and 14.5 and F = 1.60468.
// Pooled, 264.375 / 14 = 18.884 gives a standard error of 2.17278 and t = 7.125 / 2.17278 =
// 3.27921. With 8 in each group Welch's standard error is the same number, and just the df falls,
// from 14 to 13.28407.
constexpr std::array<const char*, 18> TWOREADING = {
    "READING THE TWO-SAMPLE TESTS",
    "Group I's mean is 72.87500, group II's 65.75000: a difference (I - II)",
    "of 7.12500 marks.",
    "",
    "Pooled t = 3.27921, df = 14 (n1 + n2 - 2), p = 0.00548 two-tailed:",
    "below 0.01, so the methods differ.  Its 95% interval of I - II,",
    "2.46485 to 11.78515, is all above 0: method I gives between about",
    "2.5 and 11.8 more marks.",
    "",
    "The pooled t takes both groups to share one variance; Welch's t does",
    "not: t = 3.27921, df = 13.28407, p = 0.00583.  With groups of one",
    "size t is the same and only df and p move a little.  When the",
    "variances may differ, most of all with groups of unequal size,",
    "report Welch's.",
    "",
    "F test of the variances: F = 1.60468 on 7 and 7 df, p = 0.54779",
    "two-tailed, well above 0.05: no sign that the variances differ.",
    "Report: t(14) = 3.28, p = 0.005, two-tailed.",
};

// ---- C: the paired t test -------------------------------------------------------------

constexpr std::array<const char*, 7> PAIREDSHOWS = {
    "Pairs n = 8",
    "Mean difference (X - Y) = 3.75000   sd = 3.01188",
    "t = 3.52159   df = 7   (Student's t)",
    "p = 0.00971   two-tailed",
    "p = 0.00485   one-tailed, X > Y",
    "95% interval of the mean difference: 1.23200 to 6.26800",
    "Cohen's d = 1.24507",
};
// The key string starts straight with a value, as this procedure has no question on how the data
// are given. X and Y alternate, so the 16 numbers make 8 pairs, and the F10 stands where the X of
// a ninth pair would go. One value left out would shift the partners of those after it.
constexpr TUTOREXAMPLE PAIRED = {
    &MEANSMODULE, 3,
    "64{Enter}58{Enter}70{Enter}66{Enter}55{Enter}54{Enter}72{Enter}65{Enter}"
    "61{Enter}60{Enter}68{Enter}62{Enter}59{Enter}60{Enter}75{Enter}69{Enter}{F10}b",
    PAIREDSHOWS};

// X is the mark after the course, though it was measured second, so that a rise gives a positive
// difference and the page can speak of X > Y. The table lists X above Y in the order in which they
// are typed: the first column, 64 and 58, opens the key string.
constexpr std::array<const char*, 11> PAIREDKEYS = {
    "C  PAIRED T TEST",
    "Eight students sat a test before and after a revision course.  Does",
    "the course raise the mark?  X is each student's mark after, Y before:",
    "    after X:   64  70  55  72  61  68  59  75",
    "    before Y:  58  66  54  65  60  62  60  69",
    "",
    "Press C at the module's menu.  Type each pair, X then Y, each value",
    "followed by Enter; press F10 in the X field after the last pair;",
    "then B for the 95 percent interval.",
    "",
    "The keys, as typed:",
};

// The differences are 6, 4, 1, 7, 1, 6, -1 and 6. Their sum is 30, so the mean is 3.75; their
// squares about it add up to 63.5, so sd = sqrt(63.5 / 7) = 3.01188 and t = 3.75 / (3.01188 /
// sqrt(8)) = 3.52159. This report gives the one-tailed p, 0.00485 rounded to 0.005, because the
// story fixes the direction beforehand; the other reports in this lesson are two-tailed or an
// upper tail.
constexpr std::array<const char*, 18> PAIREDREADING = {
    "READING THE PAIRED T TEST",
    "The test works on each student's difference X - Y, so that students",
    "who score high both times do not hide the change: 8 pairs, mean",
    "difference (X - Y) = 3.75000 marks, sd = 3.01188.",
    "",
    "t = 3.52159 on df = 7 (pairs - 1), p = 0.00971 two-tailed: below",
    "0.01.  The question was one way, does the course raise the mark, and",
    "was asked before the data were seen: the one-tailed p for X > Y is",
    "0.00485.  Had the marks fallen, that p would be large, not small.",
    "",
    "The 95% interval of the mean difference, 1.23200 to 6.26800, is all",
    "above 0: the course added between about 1.2 and 6.3 marks.",
    "Cohen's d = 1.24507 is the mean difference in standard deviations of",
    "the differences.",
    "",
    "Two independent samples (entry B) would be wrong here: the same",
    "students were measured twice.",
    "Report: t(7) = 3.52, p = 0.005, one-tailed.",
};

// ---- D: the one-way analysis of variance ------------------------------------

constexpr std::array<const char*, 8> ANOVASHOWS = {
    "Groups = 3   N = 15",
    "Between   213.33333           2        106.66667",
    "Within    118.00000           12       9.83333",
    "Total     331.33333           14",
    "F = 10.84746   df = 2 and 12   p = 0.00204   upper tail",
    "Eta squared = 0.64386",
    "Welch's F = 10.72374   df = 2 and 7.60699",
    "p = 0.00611   upper tail (unequal variances)",
};
// F10 has two meanings here: after some values it closes the group, and in the first field of a
// new group it ends the input. So three groups need four F10, the last two in a row. No letter
// follows, as no level of an interval is asked for.
constexpr TUTOREXAMPLE ANOVA = {
    &MEANSMODULE, 4,
    "62{Enter}58{Enter}65{Enter}60{Enter}55{Enter}{F10}70{Enter}66{Enter}72{Enter}68{Enter}64{Enter}{F10}"
    "59{Enter}63{Enter}57{Enter}61{Enter}60{Enter}{F10}{F10}",
    ANOVASHOWS};

// The number of groups is never typed; it comes from where the extra F10 falls. That is why the
// page explains this key on a line of its own. A fourth group would go before that last F10, in
// the table here and in ANOVA's keys, with the word "Three" and the instruction changed to match.
constexpr std::array<const char*, 12> ANOVAKEYS = {
    "D  ONE-WAY ANALYSIS OF VARIANCE",
    "Three tutorial groups of 5 students each sat the same test:",
    "    Group 1:  62  58  65  60  55",
    "    Group 2:  70  66  72  68  64",
    "    Group 3:  59  63  57  61  60",
    "Do the three groups share one mean mark?",
    "",
    "Press D at the module's menu.  Type group 1's values, each followed",
    "by Enter, and F10; then group 2's and F10, and group 3's and F10.",
    "One more F10, in the first field of group 4, ends the groups.",
    "",
    "The keys, as typed:",
};

// The group means are 60, 68 and 60 about a grand mean of 62.66667, so SS Between = 5 x (7.1111 +
// 28.4444 + 7.1111) = 213.33333. Within the groups the squares are 58 + 40 + 20 = 118. Both the
// sums of squares and the df add up to the Total line, 331.33333 and 2 + 12 = 14, a quick check
// when the data are changed.
constexpr std::array<const char*, 17> ANOVAREADING = {
    "READING THE ANALYSIS OF VARIANCE",
    "The spread of all 15 marks, SS Total 331.33333 on 14 df, is split in",
    "two: SS Between the group means, 213.33333 on 2 df (groups - 1), and",
    "SS Within the groups, 118.00000 on 12 df (N - groups).  Each MS is",
    "its SS / df: 106.66667 and 9.83333.",
    "",
    "F = MS Between / MS Within = 10.84746 on 2 and 12 df, p = 0.00204.",
    "The p is the upper tail: only a large F speaks against one mean.  It",
    "is below 0.01, so the groups do not all share one mean.  F does not",
    "say which differ; here group 2's marks are the highest.",
    "Eta squared = 0.64386: the groups account for about 64 percent of",
    "the spread, 213.33333 / 331.33333.",
    "",
    "Welch's F = 10.72374 on 2 and 7.60699 df, p = 0.00611, does not take",
    "the groups' variances as equal.  When the two agree, as here, report",
    "F; when they do not, Welch's is the safer.",
    "Report: F(2, 12) = 10.85, p = 0.002.",
};

// ---- E: proportions ------------------------------------------------------------------

constexpr std::array<const char*, 7> PROPORTIONSHOWS = {
    "Successes = 34   Trials = 50   Proportion = 0.68000",
    "Hypothesised proportion p0 = 0.50000",
    "z = 2.54558   (no continuity correction)",
    "p = 0.01091   two-tailed, normal approximation",
    "p = 0.01535   two-tailed, exact binomial",
    "95% interval of the proportion (Wilson):",
    "0.54190 to 0.79242",
};
// Here the first a chooses the test, one sample against p0, and not a way of giving data as in the
// t tests. Successes come before trials: 34, then 50. Then p0 is typed as a fraction, 0.5, and the
// b sets the level of the interval.
constexpr TUTOREXAMPLE PROPORTION = {&MEANSMODULE, 5, "a{}34{Enter}50{Enter}0.5{Enter}b",
                                     PROPORTIONSHOWS};

// The survey is given as two counts, so there is no list of values and no F10 among the keys. The
// story says "one half" and the field takes 0.5; the two must stay the same number, or the
// question asked is not the one tested.
constexpr std::array<const char*, 10> PROPORTIONKEYS = {
    "E  PROPORTIONS",
    "In a survey of 50 students, 34 said they revise better in the",
    "morning.  Does the proportion differ from one half?",
    "",
    "Press E at the module's menu, then A for one sample against p0.  Type",
    "the successes, 34, and Enter; the trials, 50, and Enter; the",
    "hypothesised proportion p0, 0.5, and Enter; then B for the 95 percent",
    "interval.",
    "",
    "The keys, as typed:",
};

// The standard error uses p0 and not the sample's 0.68: sqrt(0.5 x 0.5 / 50) = 0.07071, and 0.18 /
// 0.07071 = 2.54558. Wilson's interval isn't centred on 0.68 but drawn towards one half: its
// middle is (0.68 + 3.84146 / 100) / (1 + 3.84146 / 50) = 0.66716. So 0.54190 and 0.79242 lie at
// unequal distances from the proportion.
constexpr std::array<const char*, 17> PROPORTIONREADING = {
    "READING THE TEST OF A PROPORTION",
    "Proportion = 0.68000: 34 of the 50 trials.  p0 = 0.50000 is the",
    "proportion the test asks about.",
    "",
    "z = 2.54558 is the distance of the proportion from p0 in standard",
    "errors worked out at p0.  p = 0.01091, two-tailed from the normal",
    "distribution, is below 0.05: the proportion differs from one half.",
    "The exact binomial p, 0.01535, comes from the binomial distribution",
    "itself and needs no approximation; with few trials, or a p0 near 0",
    "or 1, report it rather than z's.",
    "",
    "The 95% interval of the proportion (Wilson), 0.54190 to 0.79242,",
    "leaves out 0.5, as p < 0.05 says.",
    "",
    "B instead of A at the choice of test compares the proportions of two",
    "samples: z, its p and the interval of the difference p1 - p2.",
    "Report: 68 percent, z = 2.55, p = 0.011, two-tailed.",
};

// One page on the module, then keys, result and reading for each of the five procedures, 1 + 5 x 3
// = 16. The result page repeats the pointer of the keys page before it, so a change to an example
// reaches both. The text pages leave out the third field, which then takes its default value. An
// example's position here must also follow its entry number, since the first page lists A to E in
// that order.
constexpr std::array<TUTORPAGE, 16> PAGES = {{
    {TEXTPAGE, ABOUT},
    {KEYSPAGE, ONEKEYS, &ONE},
    {RESULTPAGE, {}, &ONE},
    {TEXTPAGE, ONEREADING},
    {KEYSPAGE, TWOKEYS, &TWO},
    {RESULTPAGE, {}, &TWO},
    {TEXTPAGE, TWOREADING},
    {KEYSPAGE, PAIREDKEYS, &PAIRED},
    {RESULTPAGE, {}, &PAIRED},
    {TEXTPAGE, PAIREDREADING},
    {KEYSPAGE, ANOVAKEYS, &ANOVA},
    {RESULTPAGE, {}, &ANOVA},
    {TEXTPAGE, ANOVAREADING},
    {KEYSPAGE, PROPORTIONKEYS, &PROPORTION},
    {RESULTPAGE, {}, &PROPORTION},
    {TEXTPAGE, PROPORTIONREADING},
}};

}  // namespace

// This is lesson F, though the module is entry E of the master menu, as the first page says; the
// lessons' letters run one ahead of the modules'. The two letters shouldn't be made equal. PAGES
// is private to this file, so the other lessons can use the same name for their own tables.
const TUTORLESSON MEANSLESSON = {"  F  Parametric hypothesis tests", " PARAMETRIC HYPOTHESIS TESTS ", PAGES};
