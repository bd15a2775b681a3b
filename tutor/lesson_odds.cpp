// The lesson "Probability functions": its pages, in order. What the module
// is for and how its entries go, then each distribution's worked example:
// the question and the keys, the result screen, and how to read it.
#include <array>

#include "odds/odds.h"
#include "tutor/tutor.h"

namespace {

// The last lines describe what the six entries share: first the distribution's parameters, then
// the letter a or b, then the value or the probability. The key strings below follow that order.
// The array's size is written out and must match the text, as an element without a string would be
// a null pointer.
constexpr std::array<const char*, 18> INTRO = {
    "The probability functions answer two questions about six distributions:",
    "how likely a value is, and which value cuts off a given probability.",
    "They stand in for the tables at the back of a statistics book.",
    "",
    "To start them, choose B  Probability Functions on the master menu. The",
    "introduction pages come first (any key goes on), then the menu:",
    "",
    "  A  Normal distribution  a measurement with a mean and an sd",
    "  B  Student's t          the t of a t test, with its df",
    "  C  Chi-square           the chi-square of a table or of a fit",
    "  D  F distribution       the F of an analysis of variance",
    "  E  Binomial             the number of successes in n trials",
    "  F  Poisson              a count of events in a fixed time",
    "",
    "Each entry asks for the distribution first, then what you wish to find:",
    "a  the probabilities of a value, or b  the value of a probability.",
    "The space bar after a result starts again; F10 in the first field goes",
    "back to the menu. Each result is kept in printer.wrk and results.csv.",
};

// ---- A: the normal distribution, from a value ----

constexpr std::array<const char*, 5> NORMALSHOWS = {
    "Normal distribution: mean = 100, sd = 15",
    "x = 130     density = 0.00360",
    "P(X <= x) = 0.97725  lower tail",
    "P(X > x)  = 0.02275  upper tail",
    "P(|X - mean| >= |x - mean|) = 0.04550  two-tailed",
};
// The 1 is entry A of the module's menu, which is taken as already chosen when the keys begin.
// Mean and sd each end with Enter; the a answers the question by itself, and 130 is the value
// looked up. With mean and sd exchanged the string would ask about another distribution.
constexpr TUTOREXAMPLE NORMAL = {&ODDSMODULE, 1, "100{Enter}15{Enter}a{}130{Enter}", NORMALSHOWS};

// The question, the share above 130, has a direction, so its answer is one tail. The numbers were
// kept round for the reading page, where 130 comes out at exactly 2 standard deviations from the
// mean.
constexpr std::array<const char*, 12> NORMALKEYS = {
    "NORMAL DISTRIBUTION: how far out is a value?",
    "",
    "A reading test is scored so that pupils' scores follow a normal",
    "distribution with mean 100 and standard deviation 15. What share of",
    "pupils score above 130?",
    "",
    "Choose A  Normal distribution. Type the mean, 100, and Enter, then the",
    "standard deviation, 15, and Enter. At \"What do you wish to find?\"",
    "press a (the probabilities of a value), then type the value, 130, and",
    "Enter.",
    "",
    "The keys, from the moment you chose the entry:",
};

constexpr std::array<const char*, 17> NORMALREADING = {
    "READING THE RESULT",
    "",
    "The first line repeats the distribution: mean = 100, sd = 15. Then:",
    "  P(X <= x) = 0.97725  lower tail    the share at 130 or below",
    "  P(X > x)  = 0.02275  upper tail    the share above 130",
    "So about 2 pupils in every 100 score above 130. A score of 130 lies",
    "2 standard deviations above the mean: (130 - 100) / 15 = 2.",
    "",
    "  P(|X - mean| >= |x - mean|) = 0.04550  two-tailed",
    "is the share at least 30 points from the mean either way: above 130",
    "or below 70. Use one tail when the question names a direction (\"above",
    "130\"), both tails when it asks only how far from the mean.",
    "",
    "The density, 0.00360, is the height of the curve at 130, not a",
    "probability. The picture shades the smaller tail, here the upper one.",
    "A researcher would report: a score of 130 or more has a probability of",
    "0.02275 when scores are normal with mean 100 and sd 15.",
};

// ---- B: Student's t, from a probability ----

constexpr std::array<const char*, 4> STUDENTSHOWS = {
    "Student's t distribution: df = 11",
    "p = 0.05000  two-tailed: p / 2 in each tail",
    "Critical values: -2.20099 and 2.20099",
    "P(X <= -2.20099) = P(X > 2.20099) = p / 2",
};
// This is the lesson's one example that goes from a probability to a value, with b where the
// others have a. That way asks one question more, which tail has the probability, so a second
// letter, c, comes before the 0.05.
constexpr TUTOREXAMPLE STUDENT = {&ODDSMODULE, 2, "11{Enter}b{}c{}0.05{Enter}", STUDENTSHOWS};

// The 11 comes from the story: twelve differences less 1. If the number of students changes, the
// df typed in STUDENT and the critical values on the later pages change with it. The 0.05 is the
// whole two-tailed probability and is typed undivided; the result screen does the halving.
constexpr std::array<const char*, 13> STUDENTKEYS = {
    "STUDENT'S T: the critical value of a t test",
    "",
    "Twelve students sit a test twice, and a paired t test on their twelve",
    "differences has 11 degrees of freedom. How large must t be, either",
    "way, to be significant at the 5 per cent level, two-tailed?",
    "",
    "Choose B  Student's t. Type the degrees of freedom, 11, and Enter. At",
    "\"What do you wish to find?\" press b (the value of a probability); at",
    "\"Which tail has the probability?\" press c (two-tailed); then type the",
    "probability, 0.05, and Enter.",
    "",
    "",
    "The keys, from the moment you chose the entry:",
};

constexpr std::array<const char*, 16> STUDENTREADING = {
    "READING THE RESULT",
    "",
    "  p = 0.05000  two-tailed: p / 2 in each tail",
    "  Critical values: -2.20099 and 2.20099",
    "With 11 degrees of freedom, 2.5 per cent of the t distribution lies",
    "below -2.20099 and 2.5 per cent above 2.20099; the picture shades both.",
    "",
    "So the paired t test of the twelve students is significant at the 5",
    "per cent level, two-tailed, when its t is below -2.20099 or above",
    "2.20099. This is the value a table of t gives; a t test's own result",
    "screen gives its exact p as well.",
    "",
    "df, the degrees of freedom, sets the shape of t: for a paired test it",
    "is the number of pairs less 1. The fewer the df, the farther out the",
    "critical values lie. For a one-tailed test at 5 per cent, press b at",
    "the tail question instead: the whole 0.05 then lies in the upper tail.",
};

// ---- C: chi-square, from a value ----

constexpr std::array<const char*, 4> CHISHOWS = {
    "Chi-square distribution: df = 3",
    "x = 9.20000     density = 0.01216",
    "P(X <= x) = 0.97325  lower tail",
    "P(X > x)  = 0.02675  upper tail",
};
// Chi-square has a single parameter, so one number comes before the a, where the normal and F
// examples have two. The 9.2 is shown as 9.20000 on the result screen.
constexpr TUTOREXAMPLE CHISQ = {&ODDSMODULE, 3, "3{Enter}a{}9.2{Enter}", CHISHOWS};

// The df is the number of lunches less 1, 4 - 1 = 3, and no count of pupils is needed. The
// statistic is given in the story ready-made, because this entry turns a chi-square into its p and
// doesn't compute one from counts.
constexpr std::array<const char*, 12> CHIKEYS = {
    "CHI-SQUARE: the p of a chi-square statistic",
    "",
    "A school canteen offers four lunches. Over a week, a test of \"every",
    "lunch equally popular\" on the pupils' choices gives chi-square = 9.2,",
    "with 3 degrees of freedom (four lunches less 1). How likely is a value",
    "as large as this if the lunches really are equally popular?",
    "",
    "Choose C  Chi-square. Type the degrees of freedom, 3, and Enter. At",
    "\"What do you wish to find?\" press a, then type 9.2 and Enter.",
    "",
    "",
    "The keys, from the moment you chose the entry:",
};

// Lower and upper tail add up to 1, 0.97325 + 0.02675, as for any continuous distribution. There
// is no two-tailed line as for the normal: chi-square is a sum of squares, so departures in either
// direction make it larger and already meet in the upper tail.
constexpr std::array<const char*, 16> CHIREADING = {
    "READING THE RESULT",
    "",
    "  P(X <= x) = 0.97325  lower tail",
    "  P(X > x)  = 0.02675  upper tail",
    "The p of a chi-square test is its upper tail, P(X > x) = 0.02675: if",
    "the lunches were equally popular, a chi-square of 9.2 or more would",
    "come in fewer than 3 weeks in 100. That is below 0.05, so at the 5 per",
    "cent level the idea that they are equally popular is rejected.",
    "",
    "A chi-square test looks at one tail only: large values speak against",
    "the hypothesis, small ones do not, so the lower tail is seldom of use.",
    "df is the number of categories less 1 for a test of fit, and (rows - 1)",
    "x (columns - 1) for a table of counts. The density, 0.01216, is the",
    "height of the curve at 9.2, not a probability.",
    "",
    "A researcher would report: chi-square = 9.20 with 3 df, p = 0.02675.",
};

// ---- D: F, from a value ----

constexpr std::array<const char*, 4> FSHOWS = {
    "F distribution: df1 = 2, df2 = 12",
    "x = 5.10000     density = 0.01348",
    "P(X <= x) = 0.97506  lower tail",
    "P(X > x)  = 0.02494  upper tail",
};
// The numerator df, 2, has to come before the denominator df, 12. The program can't tell a wrong
// order from a right one, since both are valid distributions, so the order in this string carries
// the meaning.
constexpr TUTOREXAMPLE FRATIO = {&ODDSMODULE, 4, "2{Enter}12{Enter}a{}5.1{Enter}", FSHOWS};

// Both df come from the design: 3 groups less 1 is 2, and 15 students less 3 groups is 12. They
// add up to 14, one less than the number of students, which is a quick check if the sizes are
// changed.
constexpr std::array<const char*, 12> FKEYS = {
    "F DISTRIBUTION: the p of an F ratio",
    "",
    "Three ways of teaching are tried, each with 5 students, and an analysis",
    "of variance of the students' scores gives F = 5.1. Its degrees of",
    "freedom are 2 (three groups less 1) and 12 (15 students less 3).",
    "",
    "Choose D  F distribution. Type the numerator df, 2, and Enter, then",
    "the denominator df, 12, and Enter. At \"What do you wish to find?\"",
    "press a, then type 5.1 and Enter.",
    "",
    "",
    "The keys, from the moment you chose the entry:",
};

constexpr std::array<const char*, 16> FREADING = {
    "READING THE RESULT",
    "",
    "  F distribution: df1 = 2, df2 = 12",
    "  P(X > x)  = 0.02494  upper tail",
    "As for chi-square, the p of an F test is its upper tail: 0.02494, below",
    "0.05. If the three ways of teaching gave the same mean score, an F of",
    "5.1 or more would come in fewer than 3 studies in 100. So the means",
    "differ at the 5 per cent level; F does not say which of them differ.",
    "",
    "The order of the two df matters: the numerator df, df1, belongs to the",
    "groups, the denominator df, df2, to the students within them. Typed the",
    "other way round, they give another distribution and another p.",
    "  P(X <= x) = 0.97506  lower tail",
    "is the rest of the curve; it is not the p of the test.",
    "",
    "A researcher would report: F = 5.10 with 2 and 12 df, p = 0.02494.",
};

// ---- E: the binomial, from a value ----

constexpr std::array<const char*, 4> BINOMIALSHOWS = {
    "Binomial distribution: n = 10, p = 0.25000",
    "k = 6     P(X = k)  = 0.01622  exactly k",
    "P(X <= k) = 0.99649  lower tail",
    "P(X >= k) = 0.01973  upper tail",
};
// The order is n, p, then the choice a and the count k. The p here is the chance of success in one
// trial, 0.25, a parameter of the distribution and not the p of a test.
constexpr TUTOREXAMPLE BINOMIAL = {&ODDSMODULE, 5, "10{Enter}0.25{Enter}a{}6{Enter}", BINOMIALSHOWS};

// The chance 0.25 is one right answer out of 4. "6 or more" decides which line of the result
// answers the question: the one for P(X >= k), which includes 6 itself, and not a strict "more
// than".
constexpr std::array<const char*, 12> BINOMIALKEYS = {
    "BINOMIAL: the number of successes in n trials",
    "",
    "A quiz has 10 questions, each with 4 answers of which one is right. A",
    "student who guesses every answer has a chance of 0.25 on each. How",
    "likely is it that a pure guesser gets 6 or more right?",
    "",
    "Choose E  Binomial. Type the number of trials, 10, and Enter, then the",
    "probability, 0.25, and Enter. At \"What do you wish to find?\" press a,",
    "then type the number of successes k, 6, and Enter.",
    "",
    "",
    "The keys, from the moment you chose the entry:",
};

// P(X = 6) = 210 x 0.25^6 x 0.75^4 = 0.01622. The count k belongs to both tails, so they overlap
// by just that amount: 0.99649 + 0.01973 = 1.01622. A reader who takes 1 - P(X <= 6) gets 0.00351,
// the chance of 7 or more, which is the mistake this page guards against.
constexpr std::array<const char*, 16> BINOMIALREADING = {
    "READING THE RESULT",
    "",
    "  P(X = k)  = 0.01622  exactly k     exactly 6 right",
    "  P(X <= k) = 0.99649  lower tail    6 or fewer right",
    "  P(X >= k) = 0.01973  upper tail    6 or more right",
    "The question asks for the upper tail: a pure guesser gets 6 or more",
    "right about 2 times in 100. So a student who scores 6 is most likely",
    "not guessing, at the 5 per cent level. The test is one-tailed: only",
    "high scores speak against guessing.",
    "",
    "For counts, both tails hold k itself, so P(X <= k) + P(X >= k) is 1",
    "plus P(X = k). The picture draws each count as a bar and shades the",
    "smaller tail.",
    "",
    "The number of trials n is a whole number; the probability p of a",
    "success lies from 0 to 1 and is the same in every trial.",
};

// ---- F: the Poisson distribution, from a value ----

constexpr std::array<const char*, 4> POISSONSHOWS = {
    "Poisson distribution: mean = 2",
    "k = 5     P(X = k)  = 0.03609  exactly k",
    "P(X <= k) = 0.98344  lower tail",
    "P(X >= k) = 0.05265  upper tail",
};
// The mean, 2, is the only parameter, so the a follows directly after it. The 5 is a count and has
// to be a whole number, while the mean of a Poisson distribution may be a fraction.
constexpr TUTOREXAMPLE POISSON = {&ODDSMODULE, 6, "2{Enter}a{}5{Enter}", POISSONSHOWS};

// The mean and the count must refer to the same stretch of time, here one hour. For a question
// about two hours the mean typed would have to be 4, not 2.
constexpr std::array<const char*, 11> POISSONKEYS = {
    "POISSON: a count of events in a fixed time",
    "",
    "A school's help desk gets 2 calls an hour on average, the calls coming",
    "one by one at random. How likely is an hour with 5 calls or more, when",
    "a second helper would be needed?",
    "",
    "Choose F  Poisson. Type the mean, 2, and Enter. At \"What do you wish",
    "to find?\" press a, then type the count k, 5, and Enter.",
    "",
    "",
    "The keys, from the moment you chose the entry:",
};

// P(X = 5) = e^-2 x 2^5 / 5! = 0.03609, and the tails again add up to 1 plus that figure, 1.03609.
// The example sits close to the 5 per cent line on purpose of showing a near miss: 5 calls give
// 0.05265, while 6 or more would give 1 - 0.98344 = 0.01656.
constexpr std::array<const char*, 15> POISSONREADING = {
    "READING THE RESULT",
    "",
    "  P(X = k)  = 0.03609  exactly k     exactly 5 calls",
    "  P(X <= k) = 0.98344  lower tail    5 calls or fewer",
    "  P(X >= k) = 0.05265  upper tail    5 calls or more",
    "About 5 hours in every 100 have 5 calls or more: P(X >= k) = 0.05265.",
    "That is just above 0.05: as a test, 5 calls in an hour would not be",
    "significant at the 5 per cent level, though it is close.",
    "",
    "The Poisson distribution has one parameter, its mean: the average count",
    "in the time. Its spread follows from the mean, and the counts have no",
    "upper limit. As for the binomial, both tails hold k itself.",
    "",
    "A researcher would report: with a mean of 2 calls an hour, 5 calls or",
    "more come with a probability of 0.05265.",
};

// The introduction and three pages for each of six distributions make 1 + 6 x 3 = 19. Keys and
// result pages come in pairs with the same example, and the reading page must follow them, since
// it explains figures the reader has just seen. A new distribution needs its three rows together
// and the size raised by 3.
constexpr std::array<TUTORPAGE, 19> PAGES = {{
    {TEXTPAGE, INTRO, nullptr},
    {KEYSPAGE, NORMALKEYS, &NORMAL},
    {RESULTPAGE, {}, &NORMAL},
    {TEXTPAGE, NORMALREADING, nullptr},
    {KEYSPAGE, STUDENTKEYS, &STUDENT},
    {RESULTPAGE, {}, &STUDENT},
    {TEXTPAGE, STUDENTREADING, nullptr},
    {KEYSPAGE, CHIKEYS, &CHISQ},
    {RESULTPAGE, {}, &CHISQ},
    {TEXTPAGE, CHIREADING, nullptr},
    {KEYSPAGE, FKEYS, &FRATIO},
    {RESULTPAGE, {}, &FRATIO},
    {TEXTPAGE, FREADING, nullptr},
    {KEYSPAGE, BINOMIALKEYS, &BINOMIAL},
    {RESULTPAGE, {}, &BINOMIAL},
    {TEXTPAGE, BINOMIALREADING, nullptr},
    {KEYSPAGE, POISSONKEYS, &POISSON},
    {RESULTPAGE, {}, &POISSON},
    {TEXTPAGE, POISSONREADING, nullptr},
}};

}  // namespace

// The lesson is C while the module is B on the master menu, as the introduction tells the reader.
// The first string is the line for a menu, with its letter and spacing in the text; the second is
// a heading with a blank at either end. Both are literals, so the letter doesn't follow if lessons
// are reordered.
const TUTORLESSON ODDSLESSON = {"  C  Probability functions", " PROBABILITY FUNCTIONS ", PAGES};
