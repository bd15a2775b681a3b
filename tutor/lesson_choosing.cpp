// The lesson "Choosing a test": its pages, in order.
#include <array>

#include "tutor/tutor.h"

namespace {

// The page is stored line by line, wrapped by hand. The count in the type must match the lines: a
// missing comma joins two literals into one and leaves a null pointer at the end, which still
// compiles. This page explains the two-letter notation the tables after it rely on.
constexpr std::array<const char*, 15> HOW = {
    "The right procedure follows from your question and from your data.",
    "Ask yourself:",
    "",
    "  Are you comparing groups, or relating two measures?",
    "  Are the groups independent, or paired (the same people twice)?",
    "  Are your data measurements, ranks, or counts in a table?",
    "  Do you want a probability or a critical value?",
    "",
    "The next pages list the questions with the master menu letter of the",
    "module and the letter of the entry in its menu. \"E B\" means: press",
    "E at the master menu, then B at the module's menu.",
    "",
    "The t tests and analysis of variance suit measurements from roughly",
    "normal populations; for ranks, or small skewed samples, choose the",
    "non-parametric procedures of module F."};

// In the table pages the question fills 38 columns, then come the menu letter, two blanks, the
// entry letter, two blanks and the title. A wrapped question goes on in a line indented by two.
// Both proportion questions name E E, as one entry serves both.
constexpr std::array<const char*, 13> GROUPS = {
    "Comparing groups",
    "",
    "Your question                         Menu and entry",
    "------------------------------------------------------------------------",
    "One group's mean equal to a value?    E  A  One-sample t test",
    "Two independent groups: means differ? E  B  Two independent samples",
    "Two independent groups: ranks differ? F  J  Mann-Whitney U-Test",
    "Paired measurements: do they differ?  E  C  Paired t test",
    "Three or more groups: means differ?   E  D  One-way analysis of variance",
    "A proportion equal to a value?        E  E  Proportions, one sample",
    "Two proportions: do they differ?      E  E  Proportions, two samples",
    "A measurement and a two-valued group: C  C  Point-biserial r",
    "  how strongly are they related?"};

// A wrapped line can carry a second answer: the question on two ordered factors names F F and,
// beside its second half, C D. The second line about chi-square strength has no letters, so it
// only finishes the question.
constexpr std::array<const char*, 14> COUNTS = {
    "Counts in a table",
    "",
    "Your question                         Menu and entry",
    "------------------------------------------------------------------------",
    "2x2 table: are the factors related?   F  B  Chi-square 2x2",
    "Larger table: factors related?        F  C  Chi-square NxM",
    "Strength of a chi-square found        F  A  Chi-square association",
    "  elsewhere?",
    "Two ordered factors: does one rise    F  F  Somer's D statistic",
    "  with the other?                     C  D  Goodman-Kruskal gamma",
    "Does one factor predict the other?    F  G  Guttman's Lambda",
    "",
    "Chi-square wants counts of at least 5 expected in most cells; the",
    "2x2 entry shows Fisher's exact test below it for small tables."};

// The row with a blank question gives another procedure for the question above it, so Kendall's
// Tau belongs to the two rankings. The entries of modules C and F are spread over this page and
// the two before it; a changed letter in either menu means checking all three.
constexpr std::array<const char*, 13> RELATION = {
    "The relation of two measures",
    "",
    "Your question                         Menu and entry",
    "------------------------------------------------------------------------",
    "Two measurements: rise together?      C  A  Pearson's r",
    "Do two rankings agree?                C  B  Spearman's rho",
    "                                      F  D  Kendall's Tau",
    "Two rankings, a third held constant:  F  E  Rank partial r",
    "  how strongly do they agree?",
    "Do several judges rank alike?         F  I  Kendall's W",
    "A measurement over ordered            F  H  Jaspen's M",
    "  categories: does it rise?",
    "Is r the same in two samples?         C  E  Two r compared"};

// The row for module B names a range of entries, since the choice there depends on the
// distribution.
constexpr std::array<const char*, 14> PREDICT = {
    "Prediction and probability",
    "",
    "Your question                         Menu and entry",
    "------------------------------------------------------------------------",
    "What line predicts y from x?          D  A  Least-squares line",
    "The line's y at one chosen x?         D  B  Prediction at a chosen x",
    "How do points lie around the line?    D  C  Scatter with the line",
    "                                      D  E  Residuals",
    "Only means, sds and r known?          D  D  Line from summary values",
    "Probability of a value, or the        B  A to F, by its distribution",
    "  critical value of a probability?",
    "",
    "When in doubt, start with the lesson of the module: each has a worked",
    "example for every procedure."};

// The order here is the page order, and HOW has to stay first. The inner braces are needed because
// each element is itself a braced list. A new page also needs a higher count.
constexpr std::array<TUTORPAGE, 5> PAGES = {{
    {TEXTPAGE, HOW},
    {TEXTPAGE, GROUPS},
    {TEXTPAGE, COUNTS},
    {TEXTPAGE, RELATION},
    {TEXTPAGE, PREDICT},
}};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern before,
// so other files can use this lesson only through such a declaration. The letter H is plain text
// in the title, not worked out from a position.
const TUTORLESSON CHOOSINGLESSON = {"  H  Choosing a test", " CHOOSING A TEST ", PAGES};
