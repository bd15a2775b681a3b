// The lesson "Measures of association": its pages, in order. What the
// module is for and how its entries go, then each procedure's worked
// example: the data and the keys, the result screen, and how to read it.
#include <array>

#include "kinship/kinship.h"
#include "tutor/tutor.h"

namespace {

// Each string is one line of the page. The array's size is written out, so it must follow the
// text: with one string too many the file doesn't compile, and with one too few the last element
// is a null pointer. The letters A to E listed here are the entries the five examples below start,
// numbered 1 to 5.
constexpr std::array<const char*, 17> INTRO = {
    "Measures of association say how strongly two things go together, such",
    "as hours of study and marks, and whether the link could be chance.",
    "",
    "To start them, choose C  Measures of Association on the master menu.",
    "The introduction pages come first (any key goes on), then the menu:",
    "",
    "  A  Pearson's r            two measurements, a straight-line link",
    "  B  Spearman's rho         two measurements or ranks, by their order",
    "  C  Point-biserial r       a measurement and a mark of two groups",
    "  D  Goodman-Kruskal gamma  two ordered categories, a table of counts",
    "  E  Two r compared         the r of two samples, from r and n",
    "",
    "A and B take pairs of values, C pairs or two groups: type a value,",
    "Enter, the next, Enter, and so on; F10 ends them. Pairs may also be",
    "pasted as two columns. After a result the space bar starts again; F10",
    "at the first question of a pass goes back to the menu. Each result is",
    "kept in printer.wrk and results.csv.",
};

// ---- A: Pearson's r ----

constexpr std::array<const char*, 8> PEARSONSHOWS = {
    "N  = 8",
    "r  = 0.78734",
    "t  = 3.1282   df = 6",
    "p = 0.02037  two-tailed",
    "p = 0.01019  one-tailed, r > 0",
    "p = 0.98981  one-tailed, r < 0",
    "95% interval of r (Fisher's z):",
    "0.18569 <= r <= 0.95961",
};
// The 1 is entry A of the module's menu, so the keys begin after that choice and hold no letter
// for it. The values go in as hours, mark, hours, mark; F10 ends the pairs and b answers the
// question about the interval. The adjacent literals join into one string with nothing between
// them, so each piece must end with its own {Enter}.
constexpr TUTOREXAMPLE PEARSON = {
    &KINSHIPMODULE, 1,
    "3{Enter}62{Enter}5{Enter}60{Enter}2{Enter}55{Enter}8{Enter}74{Enter}6{Enter}71{Enter}"
    "9{Enter}70{Enter}4{Enter}66{Enter}7{Enter}64{Enter}{F10}b",
    PEARSONSHOWS};

// The table and the key string of PEARSON hold the same eight pairs, once by rows and once by
// pairs: the first column, 3 and 62, is typed first. A value changed here must change there too,
// and then the figures of PEARSONSHOWS and PEARSONREADING, which are plain text that nothing here
// computes.
constexpr std::array<const char*, 12> PEARSONKEYS = {
    "PEARSON'S r: do two measurements rise together?",
    "",
    "Eight students noted the hours they studied for a test and their mark:",
    "  hours     3   5   2   8   6   9   4   7",
    "  mark     62  60  55  74  71  70  66  64",
    "Do the marks rise with the hours, and could the link be chance?",
    "",
    "Choose A  Pearson's r. Type each student's pair, hours then mark, each",
    "ended with Enter; after the eighth pair press F10. At \"Which",
    "confidence interval do you wish to use?\" press b for 95 per cent.",
    "",
    "The keys, from the moment you chose the entry:",
};

// The figures follow from the data by hand. The means are 5.5 and 65.25, the sums of squares 42
// and 277.5 and the sum of products 85, so r = 85 / sqrt(42 x 277.5) = 0.78734 and t = r x sqrt(6
// / (1 - r x r)) = 3.1282. The two one-tailed p, 0.01019 and 0.98981, add up to 1, as they must
// for a continuous t.
constexpr std::array<const char*, 17> PEARSONREADING = {
    "READING THE RESULT",
    "",
    "  N  = 8               the pairs typed",
    "  r  = 0.78734         the correlation, from -1 to 1; 0 is no straight-",
    "                       line link. Here marks rise fairly strongly",
    "  t  = 3.1282   df = 6 the test of r = 0, with N - 2 degrees of freedom",
    "  p = 0.02037  two-tailed         a link either way",
    "  p = 0.01019  one-tailed, r > 0  only a rising link",
    "  p = 0.98981  one-tailed, r < 0  only a falling link",
    "The two-tailed p, 0.02037, is below 0.05: a link this strong would be",
    "rare by chance if there were none. Take a one-tailed p only when the",
    "direction was named before the data were seen.",
    "  95% interval of r (Fisher's z):  0.18569 <= r <= 0.95961",
    "The true r lies in this range with 95 per cent confidence. It is wide:",
    "8 pairs are few. A researcher would report r = 0.78734, t = 3.1282",
    "with 6 df, p = 0.02037 two-tailed. A link is not a cause: keen",
    "students may both study longer and do better.",
};

// ---- B: Spearman's rho ----

constexpr std::array<const char*, 6> SPEARMANSHOWS = {
    "N    = 7",
    "rho  = 0.75000",
    "Exact: all 7! orderings of the ranks",
    "p = 0.06627  two-tailed",
    "p = 0.03313  one-tailed, rho > 0",
    "p = 0.97599  one-tailed, rho < 0",
};
// The 2 is entry B. Seven pairs are typed, judge 1's mark before judge 2's, and F10 ends them. No
// letter follows, unlike in Pearson's example, because the result has no confidence interval to
// ask about.
constexpr TUTOREXAMPLE SPEARMAN = {
    &KINSHIPMODULE, 2,
    "14{Enter}13{Enter}11{Enter}10{Enter}17{Enter}15{Enter}9{Enter}11{Enter}15{Enter}17{Enter}"
    "12{Enter}9{Enter}18{Enter}16{Enter}{F10}",
    SPEARMANSHOWS};

// Neither judge gives the same mark twice, and there are seven paintings. Both facts matter to the
// lesson, since the reading page explains an exact p, which needs up to 9 pairs and no ties. New
// marks with a tie would make the result screen and that explanation disagree.
constexpr std::array<const char*, 13> SPEARMANKEYS = {
    "SPEARMAN'S RHO: do two judges agree on the order?",
    "",
    "Two judges gave marks out of 20 to seven paintings in a school show:",
    "  painting   1   2   3   4   5   6   7",
    "  judge 1   14  11  17   9  15  12  18",
    "  judge 2   13  10  15  11  17   9  16",
    "Do the judges put the paintings in much the same order? Rho uses only",
    "the order: type the marks themselves and the program ranks them.",
    "",
    "Choose B  Spearman's rho. Type each painting's pair, judge 1's mark",
    "then judge 2's, each ended with Enter; after the seventh pair, F10.",
    "",
    "The keys, from the moment you chose the entry:",
};

// The ranks are 4 2 6 1 5 3 7 and 4 2 5 3 7 1 6; their squared differences add up to 14, so rho =
// 1 - 6 x 14 / (7 x 48) = 0.75. Of the 5040 orderings 167 reach at least that, which gives
// 0.03313, and 334 do so in either direction, 0.06627. The one-tailed p add up to more than 1
// because both count the orderings with rho exactly 0.75.
constexpr std::array<const char*, 16> SPEARMANREADING = {
    "READING THE RESULT",
    "",
    "  rho  = 0.75000   Pearson's r of the ranks, from -1 to 1",
    "  Exact: all 7! orderings of the ranks",
    "With up to 9 pairs and no tied marks, p is exact: of all the orders of",
    "the ranks, the share with a rho at least this far out. With more pairs",
    "or with ties it comes from t, and this line says so.",
    "  p = 0.06627  two-tailed",
    "  p = 0.03313  one-tailed, rho > 0",
    "  p = 0.97599  one-tailed, rho < 0",
    "Two-tailed, p is above 0.05: so much agreement could come by chance.",
    "One-tailed, asking only whether the judges agree (rho > 0), p is below",
    "0.05. Which p to use is settled before the marks are seen: judges are",
    "expected to agree, so a researcher who said so in advance reports the",
    "one-tailed p, rho = 0.75000, p = 0.03313. Choosing the tail after",
    "seeing rho would make the test look stronger than it is.",
};

// ---- C: the point-biserial r, as two groups of values ----

constexpr std::array<const char*, 8> BISERIALSHOWS = {
    "Group           N          Mean",
    "G = 0.0000        5      54.60000",
    "G = 1.0000        6      65.00000",
    "r  = 0.74172",
    "t  = 3.3176   df = 9",
    "p = 0.00897  two-tailed",
    "p = 0.00449  one-tailed, r > 0",
    "p = 0.99551  one-tailed, r < 0",
};
// The leading b chooses two groups of values and needs no Enter, so it stands directly before the
// first mark as "b52". Each literal is one group closed by its own F10. The first F10 moves on to
// group II; without it the marks of group II would be typed into group I.
constexpr TUTOREXAMPLE BISERIAL = {
    &KINSHIPMODULE, 3,
    "b52{Enter}61{Enter}48{Enter}57{Enter}55{Enter}{F10}"
    "63{Enter}70{Enter}58{Enter}66{Enter}72{Enter}61{Enter}{F10}",
    BISERIALSHOWS};

constexpr std::array<const char*, 14> BISERIALKEYS = {
    "POINT-BISERIAL r: a measurement and two groups",
    "",
    "Eleven students sat the same test. Five did not go to a revision class",
    "(group I), six did (group II). Their marks:",
    "  group I    52  61  48  57  55",
    "  group II   63  70  58  66  72  61",
    "Is going to the class linked with the mark?",
    "",
    "Choose C  Point-biserial r. At \"How do you give the cases?\" press b",
    "(two groups of values). Type group I's marks, each ended with Enter,",
    "then F10; then group II's marks the same way, then F10. Below, \"b52\"",
    "is the letter b followed by the first mark, 52.",
    "",
    "The keys, from the moment you chose the entry:",
};

// The sign of r depends on which group is marked 1: with the groups typed in the other order r and
// t would be negative and the one-tailed p would change places. The t can be checked from the
// means: the gap is 10.4, the squares within the groups add up to 97.2 + 144 = 241.2, and 10.4 /
// sqrt(241.2 / 9 x (1/5 + 1/6)) = 3.3176 with 9 df.
constexpr std::array<const char*, 16> BISERIALREADING = {
    "READING THE RESULT",
    "",
    "  Group           N          Mean",
    "  G = 0.0000        5      54.60000",
    "  G = 1.0000        6      65.00000",
    "Group I is marked G = 0, group II G = 1: each group's count and mean.",
    "  r  = 0.74172         r > 0: group II, marked 1, has the higher mean",
    "  t  = 3.3176   df = 9 N - 2 df; the same t as a two-sample t test with",
    "                       the variances pooled",
    "  p = 0.00897  two-tailed",
    "  p = 0.00449  one-tailed, r > 0",
    "  p = 0.99551  one-tailed, r < 0",
    "The two-tailed p is below 0.01: a gap this large between the groups'",
    "means would be rare by chance. A researcher would report r = 0.74172,",
    "t = 3.3176 with 9 df, p = 0.00897 two-tailed. The students chose to go",
    "to the class, so this shows a link, not that the class raised marks.",
};

// ---- D: Goodman and Kruskal's gamma ----

constexpr std::array<const char*, 7> GAMMASHOWS = {
    "Number of rows    = 3",
    "Number of columns = 3",
    "Sample size       = 54",
    "Concordant pairs  = 512",
    "Discordant pairs  = 160",
    "Gamma =  0.52381  ASE = 0.14388",
    "z = 3.641  p = 0.00027  two-tailed",
};
// A blank before each row's counts is the space bar the row's notice asks for.
constexpr TUTOREXAMPLE GAMMA = {
    &KINSHIPMODULE, 4,
    "3{Enter}3{Enter}{Space}9{Enter}6{Enter}3{Enter}{Space}5{Enter}8{Enter}6{Enter}{Space}2{Enter}5{Enter}10{Enter}",
    GAMMASHOWS};

// The order of the rows and columns is part of the data: both run from least to most, so that a
// positive gamma means more reading with higher grades. Reversing one of them would swap the
// concordant and discordant counts. No F10 ends this input, as the two sizes typed first fix the
// number of counts at 3 x 3 = 9.
constexpr std::array<const char*, 14> GAMMAKEYS = {
    "GAMMA: two ordered categories in a table of counts",
    "",
    "54 pupils said how often they read for pleasure, and their reading",
    "test was graded low, middle or high:",
    "                 low   middle   high",
    "  rarely           9        6      3",
    "  sometimes        5        8      6",
    "  often            2        5     10",
    "Do pupils who read more tend to get the higher grades?",
    "",
    "Choose D  Goodman-Kruskal gamma. Type the rows, 3, and the columns, 3,",
    "each with Enter. Before each row a notice asks for the space bar:",
    "press it, then type the row's counts, each with Enter.",
    "The keys, from the moment you chose the entry:",
};

// Concordant pairs match each cell with the cells below and to its right: 9 x 29 + 6 x 16 + 5 x 15
// + 8 x 10 = 512. Discordant pairs take those below and to its left: 3 x 20 + 6 x 7 + 6 x 7 + 8 x
// 2 = 160. The 54 pupils form 1431 pairs, so the other 759 are tied and don't enter gamma, which
// is 352 / 672.
constexpr std::array<const char*, 17> GAMMAREADING = {
    "READING THE RESULT",
    "",
    "The first lines repeat the table: 3 rows, 3 columns, 54 pupils. Then:",
    "  Concordant pairs  = 512   pairs of pupils in the same order on both",
    "  Discordant pairs  = 160   pairs in opposite orders",
    "Pairs tied on either variable, such as two pupils who both read",
    "rarely, are left out.",
    "  Gamma =  0.52381  ASE = 0.14388",
    "Gamma = (512 - 160) / (512 + 160), from -1 to 1: here more reading goes",
    "with higher grades. ASE is gamma's standard error, from which comes",
    "  z = 3.641  p = 0.00027  two-tailed",
    "z = gamma / ASE tests gamma = 0, and p is two-tailed, from the normal",
    "distribution. p is far below 0.01: so strong an order would be very",
    "rare by chance. A researcher would report gamma = 0.52381, z = 3.641,",
    "p = 0.00027 two-tailed. Gamma needs both variables ordered: for",
    "categories with no order, use Chi-square NxM of the Non-Parametric",
    "Hypothesis Tests (master menu F).",
};

// ---- E: two correlations compared ----

constexpr std::array<const char*, 7> TWORSHOWS = {
    "r1 = 0.62000   n1 = 40",
    "r2 = 0.30000   n2 = 45",
    "z  = 1.8428  (Fisher's z)",
    "p = 0.06536  two-tailed",
    "95% intervals (Fisher's z):",
    "0.38233 <= r1 <= 0.78072",
    "0.00709 <= r2 <= 0.54550",
};
// Entry E takes four numbers in the order r1, n1, r2, n2, each r followed by the size of its own
// sample. Their number is fixed, so no F10 is needed before the b that chooses the 95 per cent
// interval.
constexpr TUTOREXAMPLE TWOR = {&KINSHIPMODULE, 5, "0.62{Enter}40{Enter}0.30{Enter}45{Enter}b", TWORSHOWS};

// This example starts from published-style summary figures and not from raw pairs, so the page has
// no data table. The four numbers appear in the story, in the instructions and in TWOR's keys, and
// have to agree in all three.
constexpr std::array<const char*, 11> TWORKEYS = {
    "TWO r COMPARED: is a link stronger in one sample than in another?",
    "",
    "In one school, 40 students' hours of study and marks gave r = 0.62; in",
    "another school, 45 students gave r = 0.30. Is the link really stronger",
    "in the first school, or could the difference be chance?",
    "",
    "Choose E  Two r compared. Type r1, 0.62, n1, 40, r2, 0.30, and n2, 45,",
    "each ended with Enter. At \"Which confidence interval do you wish to",
    "use?\" press b for 95 per cent.",
    "",
    "The keys, from the moment you chose the entry:",
};

// Fisher's z of 0.62 is 0.72501 and of 0.30 is 0.30952. Their difference, 0.41549, over sqrt(1/37
// + 1/42) = 0.22547 gives 1.8428; the 37 and 42 are n - 3. The intervals are worked out in z and
// turned back to r, which is why they don't lie evenly about 0.62 and 0.30.
constexpr std::array<const char*, 16> TWORREADING = {
    "READING THE RESULT",
    "",
    "  r1 = 0.62000   n1 = 40",
    "  r2 = 0.30000   n2 = 45",
    "  z  = 1.8428  (Fisher's z)",
    "  p = 0.06536  two-tailed",
    "Each r is turned into Fisher's z, whose spread depends only on n, and",
    "z is the difference of the two over its standard error. The p, 0.06536,",
    "is above 0.05: the two r differ, but not by more than chance allows at",
    "the 5 per cent level. That does not show that the links are equal.",
    "  95% intervals (Fisher's z):",
    "  0.38233 <= r1 <= 0.78072",
    "  0.00709 <= r2 <= 0.54550",
    "The intervals overlap. The two samples must be independent: other",
    "students, not the same ones measured twice. A researcher would report",
    "z = 1.8428, p = 0.06536 two-tailed.",
};

// After the introduction each procedure has three pages: keys, result, reading. The keys page and
// the result page point to the same example, so the keys shown and the screen that follows can't
// drift apart. A result page has no text of its own, hence the empty braces, and a text page has
// no example, hence nullptr.
constexpr std::array<TUTORPAGE, 16> PAGES = {{
    {TEXTPAGE, INTRO, nullptr},
    {KEYSPAGE, PEARSONKEYS, &PEARSON},
    {RESULTPAGE, {}, &PEARSON},
    {TEXTPAGE, PEARSONREADING, nullptr},
    {KEYSPAGE, SPEARMANKEYS, &SPEARMAN},
    {RESULTPAGE, {}, &SPEARMAN},
    {TEXTPAGE, SPEARMANREADING, nullptr},
    {KEYSPAGE, BISERIALKEYS, &BISERIAL},
    {RESULTPAGE, {}, &BISERIAL},
    {TEXTPAGE, BISERIALREADING, nullptr},
    {KEYSPAGE, GAMMAKEYS, &GAMMA},
    {RESULTPAGE, {}, &GAMMA},
    {TEXTPAGE, GAMMAREADING, nullptr},
    {KEYSPAGE, TWORKEYS, &TWOR},
    {RESULTPAGE, {}, &TWOR},
    {TEXTPAGE, TWORREADING, nullptr},
}};

}  // namespace

// The D is this lesson's own letter and not the module's, which is C on the master menu. PAGES has
// static storage, so it lasts as long as the program and a lesson may safely refer to it. A const
// at namespace scope is local to its file unless declared extern before, so tutor.h has to declare
// the name for others to use it.
const TUTORLESSON KINSHIPLESSON = {"  D  Measures of association", " MEASURES OF ASSOCIATION ", PAGES};
