// The lesson "Non-parametric statistics": its pages, in order. The module's
// two opening pages, then for each entry of its menu the worked example's
// keys, its result screen and how to read it.
#include <array>

#include "ordalis/ordalis.h"
#include "tutor/tutor.h"

namespace {

// ---- The module ----------------------------------------------------------------

constexpr std::array<const char*, 17> OPENING = {
    "Non-parametric statistics",
    "",
    "The module ordalis works with counts, ranks and measurements whose",
    "shape you do not want to assume: tables of counts, rankings made by",
    "judges, and groups of scores that need not follow the normal curve.",
    "",
    "To start it, choose F  Non-Parametric Hypothesis Tests on the master",
    "menu: press F, or move the light bar to it and press Enter. Its menu,",
    "Non-Parametric Options, lists the entries A to J; press a letter to",
    "run one. F1 on the menu shows the module's introduction and help.",
    "",
    "Inside an entry, type each value and press Enter. F1 in a field gives",
    "help. F10 in an entry's first field, or on a result that shows",
    "Exit = F10, takes you back to the menu. Every result is added to",
    "printer.wrk and results.csv as it is shown.",
    "",
    "The next pages take the entries in turn, each with a worked example.",
};

// The letters stand in the menu's order, and a letter's position is the number its worked example
// below carries as its second value: A is 1, B is 2, and so on to J, which is 10. Reordering
// entries here without changing those numbers would set the text and the examples at odds. The
// array size counts blank lines too: ten entries, a title, a closing sentence and two blanks make
// 14.
constexpr std::array<const char*, 14> ENTRIES = {
    "The entries of the Non-Parametric Options menu",
    "",
    "A  Chi-square association  strength of a table known by its chi-sq.",
    "B  Chi-square 2x2          two yes-or-no features: chi-square, Phi",
    "C  Chi-square NxM          independence in a table of any size",
    "D  Kendall's Tau           agreement of two rankings of the same cases",
    "E  Rank partial r          two rankings' tau with a third held fixed",
    "F  Somer's D statistic     one ordered variable predicting another",
    "G  Guttman's Lambda        guessing one unordered category from another",
    "H  Jaspen's M              a measurement against ordered categories",
    "I  Kendall's W             agreement of several judges' rankings",
    "J  Mann-Whitney U-Test     two independent groups, by their ranks",
    "",
    "A to C take counts, D to I ranks or ordered categories, J measurements.",
};

// ---- A: chi-square association -----------------------------------------------

constexpr std::array<const char*, 6> ASSOCSHOWS = {
    " Chi-square        = 14.20000",  " df                = 6",
    " p                <= 0.02748",  " Pearson's C       = 0.29407",
    " Cramer's V        = 0.21756",  " Tschuprow's T     = 0.19659"};
// The keys begin after the entry has been chosen, so the letter A is not among them. The order is
// rows, columns, sample size, chi-square, and the {Enter} after each value matters: without the
// first one, 3 and 4 would run together as 34. The keys page and the result page of this entry
// both point to this one object, so they cannot show different examples.
constexpr TUTOREXAMPLE ASSOC = {&ORDALISMODULE, 1, "3{Enter}4{Enter}150{Enter}14.2{Enter}",
                                ASSOCSHOWS};

// The figures in the prose are typed by hand and must match the key string in ASSOC: 3 rows, 4
// columns, 150 students, 14.2. The last line ends in a colon because PAGES pairs this text with
// the example whose keys it announces. A size smaller than the number of lines does not compile,
// but a larger one compiles and leaves null pointers at the end.
constexpr std::array<const char*, 11> ASSOCKEYS = {
    "A  Chi-square association",
    "",
    "Entry A answers: how strong is the association in a table whose",
    "chi-square was worked out elsewhere, in a book or another program?",
    "It needs four summary values only, not the table itself.",
    "",
    "Example: a survey of 150 students sets their year of study (3 rows)",
    "against their favourite of 4 sports (4 columns); its report gives",
    "chi-square = 14.2. Press A, then type the rows, the columns, the",
    "sample size and the chi-square, each followed by Enter.",
    "The keys, from the moment you chose A:",
};

// The figures follow from the four values typed. df is (3 - 1) x (4 - 1) = 6. Pearson's C is the
// root of 14.2 / (150 + 14.2), or 0.29407. Cramer's V divides 14.2 by 150 times the smaller of
// rows - 1 and columns - 1, here 2, and the root is 0.21756. Tschuprow's T divides by 150 times
// the root of 6 instead, which gives 0.19659. Change one input and these lines, the summary
// sentence and ASSOCSHOWS all change.
constexpr std::array<const char*, 16> ASSOCREADING = {
    "Reading the result: chi-square association",
    "",
    "The box repeats the four values you typed, then:",
    "  df = 6 is the degrees of freedom, (rows - 1) x (columns - 1).",
    "  p <= 0.02748 is the chance of a chi-square this large, or larger,",
    "  if year and sport were in truth unrelated. It is below 0.05, so the",
    "  association is significant at the 5 per cent level. A chi-square",
    "  has no one- or two-tailed choice: only large values speak against",
    "  independence, whichever way the table leans.",
    "  Pearson's C = 0.29407, Cramer's V = 0.21756 and Tschuprow's T =",
    "  0.19659 say how strong the association is, from 0 (none) up.",
    "  Cramer's V, at most 1, is the one most often reported. Phi appears",
    "  only for a table of 2 x 2, where df = 1.",
    "",
    "A researcher would write: chi-square(6, N = 150) = 14.2,",
    "p <= 0.02748, Cramer's V = 0.21756.",
};

// ---- B: chi-square 2x2 ---------------------------------------------------------

// The first result screen: the statistic, its p and Fisher's exact p.
constexpr std::array<const char*, 4> TWOFIRSTSHOWS = {
    " Chi^2 = 8.02106",
    "    p <= 0.00462",
    " Fisher's exact two-tailed p <= 0.01000",
    " Fisher's exact one-tailed p <= 0.00553",
};
// The four counts go in row by row, 16 and 6 for the class, 5 and 13 for no class, and n declines
// the Yates correction. The string stops there, with no {Enter} after n, because a further key
// would leave the first result screen, which is the one this example is meant to end on.
constexpr TUTOREXAMPLE TWOFIRST = {&ORDALISMODULE, 2, "16{Enter}6{Enter}5{Enter}13{Enter}n",
                                   TWOFIRSTSHOWS};

// This page belongs between the two examples of entry B, since it explains the first screen before
// the second is reached. Chi-square comes from the cross products: 16 x 13 - 6 x 5 = 178, and 40 x
// 178 squared, divided by the margins 22 x 18 x 21 x 19, gives 8.02106. With the Yates correction
// accepted this figure would be smaller, so the text depends on the n in the keys.
constexpr std::array<const char*, 14> TWOFIRSTREADING = {
    "Reading the result: chi-square 2x2, the first screen",
    "",
    "  df = 1          a 2x2 table has one degree of freedom.",
    "  Chi^2 = 8.02106 how far the counts lie from those of no link.",
    "  p <= 0.00462    the chance of a chi-square this large if class and",
    "                  passing were not related. It is below 0.05 (and",
    "                  below 0.01): the link is significant.",
    "  Fisher's exact two-tailed p <= 0.01000 says the same without the",
    "  chi-square approximation: the safer figure when counts are small.",
    "  Its one-tailed p, 0.00553, answers the narrower question asked",
    "  before the data: did the class raise the passing rate?",
    "",
    "Press any key at this screen: the next one asks for the level of the",
    "interval of Phi.",
};

// The sequence is given again from the start of the entry, not from the first result screen,
// because TWO holds the whole run of keys. The two extra answers are described here so that the
// reader can tell them from the counts already explained in TWOKEYS.
constexpr std::array<const char*, 5> TWOSECONDKEYS = {
    "B  Chi-square 2x2, the second screen",
    "",
    "At the first result screen press a key (the keys below use Enter),",
    "then choose B for a 95 per cent interval. From the moment you chose",
    "entry B the keys are:",
};

// The second result screen, past the statistic's: the strength and its
// interval at the level chosen.
constexpr std::array<const char*, 6> TWOSHOWS = {
    "    Phi   = 0.44780",
    "    Phi^2 = 0.20053",
    "95% Confidence interval",
    "    0.14859 <= Phi <= 0.67190",
    " Odds ratio 6.5533 (conditional MLE); A1B1 A2B2 larger (ad > bc)",
    " 95% exact interval of the odds ratio: 1.439 to 35.49",
};
// This is the key string of TWOFIRST with {Enter} and b added: the first leaves the first result
// screen, the second picks the 95 per cent level. The shared part is written out twice, so a
// changed count has to be changed in both strings, or the two screens would describe different
// tables.
constexpr TUTOREXAMPLE TWO = {&ORDALISMODULE, 2, "16{Enter}6{Enter}5{Enter}13{Enter}n{Enter}b",
                              TWOSHOWS};

// PAGES pairs this text with TWOFIRST, not TWO, so the keys it announces end at the first result
// screen even though the text already mentions a second. The little table is where the reader
// finds which count belongs to A1B1, A1B2, A2B1 and A2B2; its layout must keep the order in which
// the counts are typed.
constexpr std::array<const char*, 13> TWOKEYS = {
    "B  Chi-square 2x2",
    "",
    "Entry B answers: are two yes-or-no features related? Example: of 40",
    "students, 22 went to a revision class and 18 did not:",
    "                      B1 passed    B2 failed",
    "     A1 class             16            6",
    "     A2 no class           5           13",
    "Press B and type the four counts, each followed by Enter: A1B1, A1B2,",
    "A2B1, A2B2. Answer N to the question about the Yates correction.",
    "The first result screen, shown next, gives chi-square, its p and",
    "Fisher's exact p; a second screen then gives the strength of the",
    "link with its interval.",
    "The keys, from the moment you chose B:",
};

// Phi is the root of chi-square over the sample size: 8.02106 / 40 = 0.20053, whose root is
// 0.44780. As a root it loses the direction, which is why the text sends the reader to the ad > bc
// line, here 208 against 30. The plain cross-product ratio would be 208 / 30 = 6.933; the screen
// shows 6.5533 because it is the conditional estimate, so the two should not be confused when
// checking the figure by hand.
constexpr std::array<const char*, 17> TWOREADING = {
    "Reading the result: chi-square 2x2",
    "",
    "The first screen tested the link; this second screen says how strong",
    "it is:",
    "",
    "  Phi = 0.44780, from 0 (none) to 1; it has no sign, so the box below",
    "  says which way the table leans. Phi^2 = 0.20053 is its square.",
    "  0.14859 <= Phi <= 0.67190 is the 95% confidence interval: the values",
    "  of Phi these data fit. It does not reach 0, which agrees with a",
    "  significant test; it is wide because 40 students are few.",
    "  A1B1 A2B2 larger (ad > bc): class and passing go together.",
    "  Odds ratio 6.5533: the odds of passing were about six and a half",
    "  times as high after the class. Its 95% exact interval, 1.439 to",
    "  35.49, does not include 1 (no difference).",
    "Answer Y to the Yates question for a more cautious chi-square.",
    "",
    "A researcher would report chi-square, p, Phi and its interval.",
};

// ---- C: chi-square NxM ---------------------------------------------------------

constexpr std::array<const char*, 5> NXMSHOWS = {
    " Sample size       = 120", " Chi-square        = 13.23636", " df                = 4",
    " p                <= 0.01018", " Cramer's V        = 0.23484"};
// After the two sizes, the bare {Enter} before each group of three counts dismisses that row's
// notice. It cannot be dropped: the notice accepts any key, so it would take the first digit of
// the row and 20 would arrive as 0. A table with another number of rows needs as many bare {Enter}
// keys as it has rows.
constexpr TUTOREXAMPLE NXM = {&ORDALISMODULE, 3,
                              "3{Enter}3{Enter}{Enter}20{Enter}10{Enter}10{Enter}"
                              "{Enter}12{Enter}16{Enter}12{Enter}{Enter}8{Enter}10{Enter}22{Enter}",
                              NXMSHOWS};

// The column headings and row names exist only in this text; the program is given bare counts, so
// nothing but the order ties a number to its faculty. Read across, the table must give the same
// nine counts as the key string in NXM.
constexpr std::array<const char*, 12> NXMKEYS = {
    "C  Chi-square NxM",
    "",
    "Entry C answers: are two classifications related, in a table of any",
    "size? Example: 120 students of three faculties say where they study:",
    "                 library     home    elsewhere",
    "     arts           20        10        10",
    "     science        12        16        12",
    "     business        8        10        22",
    "Press C; type 3, Enter for the rows and 3, Enter for the columns. At",
    "each row's notice any key goes on (the keys below use Enter); then",
    "type the row's counts, each followed by Enter.",
    "The keys, from the moment you chose C:",
};

// The three rows each sum to 40 and the columns to 40, 36 and 44, so the expected counts are
// 13.33, 12 and 14.67 in each row. The columns then add 5.6, 2 and 5.63636 to chi-square, together
// 13.23636. The smallest expected count is 12, well above 5, so the exact p described near the end
// does not arise in this example and is explained in general terms.
constexpr std::array<const char*, 16> NXMREADING = {
    "Reading the result: chi-square NxM",
    "",
    "  Sample size = 120 is the sum of the counts. Chi-square = 13.23636",
    "  with df = 4, that is (3 - 1) x (3 - 1).",
    "  p <= 0.01018 is the chance of a chi-square this large if faculty",
    "  and place of study were unrelated. It is below 0.05: they are",
    "  related. A chi-square looks for any pattern, so there is no one- or",
    "  two-tailed choice; look at the table to see the pattern (arts in",
    "  the library, business elsewhere).",
    "  Cramer's V = 0.23484 gives the strength, from 0 to 1; Pearson's C",
    "  and Tschuprow's T are two older measures of the same.",
    "  When an expected count is below 5, a line under the box says so and",
    "  gives the Fisher-Freeman-Halton exact p to use instead.",
    "",
    "A researcher would write: chi-square(4, N = 120) = 13.23636,",
    "p <= 0.01018, Cramer's V = 0.23484.",
};

// ---- D: Kendall's tau ----------------------------------------------------------

constexpr std::array<const char*, 5> TAUSHOWS = {"   N = 8", " Tau = 0.7143", "   z = 2.4744",
                                                 "  p <= 0.0071", " Two-tailed p <= 0.0141"};
// The values alternate, X then Y, so the pairs are 1-2, 2-1, 3-3, 4-5, 5-4, 6-7, 7-8 and 8-6. The
// number of cases is not asked for beforehand; {F10} in the X field after a complete pair ends the
// list. Placed after an X value instead, it would come in the middle of a case.
constexpr TUTOREXAMPLE TAU = {&ORDALISMODULE, 4,
                              "1{Enter}2{Enter}2{Enter}1{Enter}3{Enter}3{Enter}4{Enter}5{Enter}"
                              "5{Enter}4{Enter}6{Enter}7{Enter}7{Enter}8{Enter}8{Enter}6{Enter}{F10}",
                              TAUSHOWS};

// The essays are listed in order of X, so the reader can copy the two rows column by column. X has
// to be a full ranking without ties, while Y may have them; an example with a tie in X would
// contradict the rule stated here.
constexpr std::array<const char*, 12> TAUKEYS = {
    "D  Kendall's Tau",
    "",
    "Entry D answers: do two rankings of the same cases agree? Example:",
    "two teachers each rank the same 8 essays, 1 the best. X is the first",
    "teacher's rank, which must run from 1 to 8 without ties; Y is the",
    "second teacher's rank of the same essay (Y may hold ties).",
    "     X (teacher 1):   1   2   3   4   5   6   7   8",
    "     Y (teacher 2):   2   1   3   5   4   7   8   6",
    "Press D. For each essay type X, Enter, then Y, Enter. When all 8 are",
    "in, press F10 in the X field: the result appears.",
    "",
    "The keys, from the moment you chose D:",
};

// Of the 28 pairs of essays, 4 are in the opposite order for the second teacher: ranks 2-1, 5-4,
// 7-6 and 8-6. That leaves 24 agreeing pairs, so tau is (24 - 4) / 28 = 0.7143. The printed p is
// not the normal-curve tail of z = 2.4744, because 8 cases fall in the range of the exact table; z
// and p should not be expected to match to the last digit.
constexpr std::array<const char*, 17> TAUREADING = {
    "Reading the result: Kendall's tau",
    "",
    "  N = 8 essays.",
    "  Tau = 0.7143 runs from -1 (one ranking the reverse of the other)",
    "  through 0 (no agreement) to 1 (the same order): the teachers agree",
    "  well. z = 2.4744 puts tau on the scale of the normal curve.",
    "  p <= 0.0071 is one-tailed: the chance of agreement this strong if",
    "  the teachers had ranked at random, when the question was only",
    "  whether they agree. Up to 10 cases it comes from an exact table.",
    "  The box below gives the two-tailed p <= 0.0141, for the question",
    "  whether the rankings are related in either direction.",
    "  Both are below 0.05.",
    "",
    "One-tailed or two-tailed: decide before you look at the data. Only",
    "a question that names its direction beforehand ('do they agree?')",
    "may use the one-tailed p; the two-tailed p is the usual, safer one.",
    "Press F10 on the result to leave, any other key for a next analysis.",
};

// ---- E: rank partial r ---------------------------------------------------------

constexpr std::array<const char*, 7> PARTIALSHOWS = {
    " Tau XY    = 0.7143", " Tau XZ    = 0.7857",       " Tau YZ    = 0.5000",
    " Tau XY.Z  = 0.6000", " p        <= 0.00278",      " Exact: all 8! orders of Y",
    " Two-tailed p <= 0.00556"};
// Here the values come in threes, X, Y and Z for one pupil, and each line of the string holds two
// pupils. The first line is therefore 1, 2, 1 and 2, 1, 3. The closing {F10} has to follow a
// complete triple, since it is in the X field that it ends the data.
constexpr TUTOREXAMPLE PARTIAL = {&ORDALISMODULE, 5,
                                  "1{Enter}2{Enter}1{Enter}2{Enter}1{Enter}3{Enter}"
                                  "3{Enter}4{Enter}2{Enter}4{Enter}3{Enter}5{Enter}"
                                  "5{Enter}6{Enter}4{Enter}6{Enter}5{Enter}7{Enter}"
                                  "7{Enter}8{Enter}6{Enter}8{Enter}7{Enter}8{Enter}{F10}",
                                  PARTIALSHOWS};

// The ranks are chosen so that both tests go with study time and with each other, otherwise there
// would be nothing for the third ranking to explain. The table is printed by variable but typed by
// pupil, so the keys follow its columns, not its rows.
constexpr std::array<const char*, 12> PARTIALKEYS = {
    "E  Rank partial r",
    "",
    "Entry E answers: do two rankings agree once a third is held constant?",
    "Example: 8 pupils ranked in a maths test (X), in a physics test (Y)",
    "and by the hours they study a week (Z). Do maths and physics go",
    "together only because both follow study time?",
    "     X (maths):     1   2   3   4   5   6   7   8",
    "     Y (physics):   2   1   4   3   6   5   8   7",
    "     Z (study):     1   3   2   5   4   7   6   8",
    "Press E. For each pupil type X, Y and Z, each followed by Enter.",
    "After the eighth pupil press F10 in the X field.",
    "The keys, from the moment you chose E:",
};

// The partial tau can be checked from the three taus above it. The numerator is 0.7143 - 0.7857 x
// 0.5000 = 0.3214, the denominator is the root of (1 - 0.7857 squared) x (1 - 0.5000 squared) =
// 0.5357, and their quotient is 0.6000. The remark on exact orders holds because 8 pupils are
// within the limit of 9; an example with 10 or more would need the z line explained instead.
constexpr std::array<const char*, 16> PARTIALREADING = {
    "Reading the result: rank partial r",
    "",
    "  Tau XY = 0.7143, Tau XZ = 0.7857 and Tau YZ = 0.5000 are the taus",
    "  of each two rankings, as entry D gives them.",
    "  Tau XY.Z = 0.6000 is the partial tau: the agreement of maths and",
    "  physics with study time held constant. It is below 0.7143, so",
    "  study time accounts for part of the link, but much of it remains.",
    "  p <= 0.00278 is one-tailed. Exact: all 8! orders of Y means the",
    "  program tried every order of the Y ranks and counted how often the",
    "  partial tau came out as large; it does so up to 9 cases, and uses",
    "  the normal curve (the z line) from 10 on.",
    "  The box below gives the two-tailed p <= 0.00556.",
    "  Both are below 0.05: the link holds with study time held.",
    "",
    "A researcher would write: Kendall's partial tau = 0.6000, N = 8,",
    "exact two-tailed p <= 0.00556.",
};

// ---- F: Somers' d --------------------------------------------------------------

constexpr std::array<const char*, 4> SOMERSSHOWS = {
    " Sample size       = 58",
    " d(Y|X)    =  0.41898  ASE = 0.10116  z =     4.142  p = 0.00003",
    " d(X|Y)    =  0.42086  ASE = 0.10129  z =     4.155  p = 0.00003",
    " Symmetric =  0.41992  ASE = 0.10116  z =     4.151  p = 0.00003"};
// The same pattern as in NXM: two sizes, then a bare {Enter} for each row's notice and the counts
// of that row. The counts are 9, 6, 2, then 5, 10, 6, then 2, 6, 12, with rows and columns both
// running from low to high.
constexpr TUTOREXAMPLE SOMERS = {&ORDALISMODULE, 6,
                                 "3{Enter}3{Enter}{Enter}9{Enter}6{Enter}2{Enter}"
                                 "{Enter}5{Enter}10{Enter}6{Enter}{Enter}2{Enter}6{Enter}12{Enter}",
                                 SOMERSSHOWS};

// The grades run C, B, A and not A, B, C, so that both variables rise in the same direction. With
// the columns in alphabetical order the same students would give a d of the opposite sign, and the
// reading page's remark on a positive d would no longer fit.
constexpr std::array<const char*, 13> SOMERSKEYS = {
    "F  Somers' d",
    "",
    "Entry F answers: how well does one ordered variable predict another?",
    "Example: 58 students by attendance (rows X: low, middle, high) and",
    "by grade (columns Y: C, B, A):",
    "                    C      B      A",
    "     low            9      6      2",
    "     middle         5     10      6",
    "     high           2      6     12",
    "Press F; type 3, Enter for the rows and 3, Enter for the columns. At",
    "each row's notice any key goes on (the keys below use Enter); then",
    "type the row's counts, each followed by Enter.",
    "The keys, from the moment you chose F:",
};

// The table holds 624 pairs of students in the same order on both variables and 156 in the
// opposite order, a difference of 468. d(Y|X) divides this by the 1117 pairs that differ in
// attendance, giving 0.41898; d(X|Y) divides it by the 1112 that differ in grade, giving 0.42086.
// The symmetric value uses the mean, 1114.5, so it lies between the two.
constexpr std::array<const char*, 17> SOMERSREADING = {
    "Reading the result: Somers' d",
    "",
    "  Sample size = 58 is the sum of the counts.",
    "  d(Y|X) = 0.41898 predicts the grade (Y, the columns) from the",
    "  attendance (X, the rows). Like tau it runs from -1 to 1; a positive",
    "  d means higher attendance goes with higher grades.",
    "  d(X|Y) = 0.42086 predicts the other way; the Symmetric d = 0.41992",
    "  lies between them, for when neither variable comes first.",
    "  ASE = 0.10116 is the standard error of d(Y|X), and z = 4.142 is d",
    "  divided by it. p = 0.00003 is two-tailed, from the normal curve: far",
    "  below 0.05, so the ordered link is clear. With few cases the normal",
    "  p is only a rough guide.",
    "Type the categories in their order, low to high, both ways: a table",
    "typed in another order gives another d.",
    "",
    "A researcher would write: Somers' d(Y|X) = 0.41898, ASE = 0.10116,",
    "z = 4.142, two-tailed p = 0.00003, N = 58.",
};

// ---- G: Guttman's lambda -------------------------------------------------------

constexpr std::array<const char*, 4> LAMBDASHOWS = {
    " Sample size       = 60", " Lambda(C|R) = 0.25000  ASE = 0.11024",
    " Lambda(R|C) = 0.40000  ASE = 0.15492", " Symmetric   = 0.31818  ASE = 0.11771"};
// This table is not square, so the order of the first two values counts: 2 rows, then 3 columns.
// Two bare {Enter} keys follow for the two row notices, each before three counts. Swapping the
// sizes would ask for three rows of two and shift the counts into the wrong cells.
constexpr TUTOREXAMPLE LAMBDA = {&ORDALISMODULE, 7,
                                 "2{Enter}3{Enter}{Enter}18{Enter}7{Enter}5{Enter}"
                                 "{Enter}6{Enter}9{Enter}15{Enter}",
                                 LAMBDASHOWS};

// Faculty and way of travel have no natural order, which is what sets this example apart from the
// one for entry F. The order of rows and columns does not affect lambda, but it must still match
// the order of the counts in the keys.
constexpr std::array<const char*, 13> LAMBDAKEYS = {
    "G  Guttman's Lambda",
    "",
    "Entry G answers: how much does knowing one category help to guess",
    "another, when the categories have no order? Example: 60 students by",
    "faculty (rows) and the way they travel to college (columns):",
    "                  walk     bus    cycle",
    "     arts          18       7       5",
    "     science        6       9      15",
    "Press G; type 2, Enter for the rows and 3, Enter for the columns. At",
    "each row's notice any key goes on (the keys below use Enter); then",
    "type the row's counts, each followed by Enter.",
    "",
    "The keys, from the moment you chose G:",
};

// Without the row, the best guess is walk, right for 24 of 60, so 36 are wrong. With the row, it
// is walk for arts and cycle for science, right for 18 + 15 = 33, so 27 are wrong. The saving is 9
// of 36, or 0.25000. The other way the errors fall from 30 to 18, which is 0.40000, and the
// symmetric value pools both: (9 + 12) / (36 + 30) = 0.31818.
constexpr std::array<const char*, 16> LAMBDAREADING = {
    "Reading the result: Guttman's lambda",
    "",
    "  Lambda(C|R) = 0.25000: knowing a student's faculty (the row) cuts",
    "  the errors in guessing the way of travel (the column) by a quarter.",
    "  The guess is the commonest column: without the row, the commonest",
    "  of all; with it, the commonest in that row.",
    "  Lambda(R|C) = 0.40000 guesses the faculty from the way of travel;",
    "  Symmetric = 0.31818 counts both guesses together.",
    "  Lambda runs from 0 (no help) to 1 (no errors left). ASE = 0.11024",
    "  is the standard error of Lambda(C|R): about two of them either side",
    "  of it give a rough 95 per cent interval.",
    "  Lambda can be 0 even when rows and columns are related, when one",
    "  column is the commonest in every row. There is no p here.",
    "",
    "A researcher would write: lambda(C|R) = 0.25000, ASE = 0.11024,",
    "N = 60.",
};

// ---- H: Jaspen's M -------------------------------------------------------------

constexpr std::array<const char*, 5> JASPENSHOWS = {
    "        1      4      56.50000", "        2      4      62.50000",
    "        3      4      70.00000", "      All     12      63.00000",
    " M = 0.97237   Population SD = 6.36396"};
// Only the number of categories is typed first; how many values each one holds is not, so an {F10}
// must close each category. There are three of them for the three categories, and the last one
// also brings up the result. A missing {F10} would let the next category's scores run on into the
// current one.
constexpr TUTOREXAMPLE JASPEN = {&ORDALISMODULE, 8,
                                 "3{Enter}52{Enter}58{Enter}61{Enter}55{Enter}{F10}"
                                 "60{Enter}64{Enter}59{Enter}67{Enter}{F10}"
                                 "66{Enter}71{Enter}69{Enter}74{Enter}{F10}",
                                 JASPENSHOWS};

// Categories are entered by position, so the first block typed is the lowest one. Taking them from
// much sleep to little would turn the order round and, with it, the sign of M.
constexpr std::array<const char*, 14> JASPENKEYS = {
    "H  Jaspen's M",
    "",
    "Entry H answers: how strongly does a measurement go with an ordered",
    "category, such as low, middle and high? Example: 12 students' test",
    "scores by the sleep they had before the test, in three ordered",
    "categories, category 1 the least sleep:",
    "     category 1 (little):   52   58   61   55",
    "     category 2 (some):     60   64   59   67",
    "     category 3 (much):     66   71   69   74",
    "Press H; type 3, Enter for the number of categories. Type the values",
    "of category 1, each followed by Enter, and press F10 to end the",
    "category; the same for categories 2 and 3. After the last F10 the",
    "result appears.",
    "The keys, from the moment you chose H:",
};

// The means come from sums of 226, 250 and 280 over 4 values each, and 756 over 12 gives 63.00000.
// The squared deviations from 63 add up to 486; divided by 12 and not 11 this is 40.5, whose root
// is 6.36396. Someone checking with the N - 1 form would get a larger spread and a figure that
// does not match the screen.
constexpr std::array<const char*, 14> JASPENREADING = {
    "Reading the result: Jaspen's M",
    "",
    "  Each line gives a category's N and mean: 56.50000, 62.50000 and",
    "  70.00000. All: the 12 values together, with a mean of 63.00000.",
    "  M = 0.97237 is the correlation of the score with the ordered",
    "  category, read much as Pearson's r is. Near 1, the scores rise",
    "  steadily from the lowest category to the highest.",
    "  Population SD = 6.36396 is the spread of all 12 scores, divided",
    "  by N rather than N - 1, as M's formula wants.",
    "  With two categories M is the biserial r. The screen gives no p;",
    "  the size of M is what it reports.",
    "",
    "A researcher would write: Jaspen's M = 0.97237, N = 12, three ordered",
    "categories of sleep.",
};

// ---- I: Kendall's W ------------------------------------------------------------

constexpr std::array<const char*, 7> WSHOWS = {
    " W                 = 0.84444", " Chi-square        = 10.13333",
    " df                = 4",       " p                 = 0.03824  chi-square",
    " p                 = 0.00778  exact", " Average rho       = 0.76667",
    " No tied ranks."};
// Judges come before objects, so 3 and 5 mean three rankings of five projects. Each line after the
// first group begins with the bare {Enter} that passes a judge's notice; the first judge's stands
// right after the sizes. Each judge's five ranks must use 1 to 5, with mid-ranks for ties.
constexpr TUTOREXAMPLE W = {&ORDALISMODULE, 9,
                            "3{Enter}5{Enter}{Enter}1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}"
                            "{Enter}2{Enter}1{Enter}3{Enter}5{Enter}4{Enter}"
                            "{Enter}1{Enter}3{Enter}2{Enter}4{Enter}5{Enter}",
                            WSHOWS};

// The rows of this table are judges and the columns are projects, the order in which the ranks are
// typed. The example has no ties on purpose of the text that follows it: the mid-rank rule is
// stated here, while the screen reports that there are no tied ranks.
constexpr std::array<const char*, 13> WKEYS = {
    "I  Kendall's W",
    "",
    "Entry I answers: how far do several judges agree in ranking the same",
    "objects? Example: 3 teachers each rank 5 science projects, 1 the best:",
    "     project:      1   2   3   4   5",
    "     teacher 1     1   2   3   4   5",
    "     teacher 2     2   1   3   5   4",
    "     teacher 3     1   3   2   4   5",
    "Press I; type 3, Enter for the judges and 5, Enter for the objects. At",
    "each judge's notice any key goes on (the keys below use Enter); then",
    "type that judge's rank of each object, each followed by Enter. Tied",
    "objects share their mid-rank, such as 2.5.",
    "The keys, from the moment you chose I:",
};

// The projects' rank sums are 4, 6, 8, 13 and 14, around a mean of 9. Their squared deviations add
// to 76, and W is 12 x 76 / (9 x 120) = 0.84444. Chi-square is 3 x 4 x W = 10.13333, and the
// average rho is (3 x W - 1) / 2 = 0.76667. The two p values differ widely because the example is
// so small, which is why the text tells the reader which one to report.
constexpr std::array<const char*, 15> WREADING = {
    "Reading the result: Kendall's W",
    "",
    "  W = 0.84444: agreement from 0 (none) to 1 (every judge the same).",
    "  Chi-square = 10.13333 with df = 4, the objects less 1, tests",
    "  whether the judges agree more than chance would make them.",
    "  p = 0.03824 (chi-square) comes from the chi-square curve, which is",
    "  rough for so few judges and objects. p = 0.00778 (exact) counts",
    "  every set of rankings the judges could have given; report it when",
    "  the screen shows it. Both are below 0.05: the teachers agree.",
    "  Only agreement makes W large, so this p needs no tails chosen.",
    "  Average rho = 0.76667 is the mean Spearman correlation of each two",
    "  judges. No tied ranks: W needed no correction for ties.",
    "",
    "A researcher would write: Kendall's W = 0.84444, m = 3 judges,",
    "N = 5 objects, chi-square(4) = 10.13333, exact p = 0.00778.",
};

// ---- J: Mann-Whitney U ---------------------------------------------------------

constexpr std::array<const char*, 7> MWSHOWS = {
    " N1 = 7         N2 = 8",
    " R1 = 33        R2 = 87",
    " U  = 5         U' = 51",
    " Consult table of U values.",
    " One-tailed p <= 0.0030",
    " Two-tailed p <= 0.0059",
    " H-L shift -7, 95% CI -11 to -2 (exact); r = 0.8214"};
// The group sizes are not typed; {F10} closes a group, so the 7 and 8 on the screen come from
// counting the values. The second group is split over two lines of source, but it is one run of
// eight values up to its {F10}.
constexpr TUTOREXAMPLE MW = {&ORDALISMODULE, 10,
                             "12{Enter}15{Enter}9{Enter}18{Enter}14{Enter}11{Enter}16{Enter}{F10}"
                             "20{Enter}17{Enter}22{Enter}19{Enter}25{Enter}13{Enter}21{Enter}"
                             "23{Enter}{F10}",
                             MWSHOWS};

// The scores are given in the order they are typed, not sorted, since the program does the
// ranking. No score occurs twice in the 15, so the ranks are whole numbers and the rank sums in
// the result stay whole as well.
constexpr std::array<const char*, 12> MWKEYS = {
    "J  Mann-Whitney U-Test",
    "",
    "Entry J answers: do two independent groups differ, without assuming",
    "that their values follow the normal curve? Example: quiz scores of",
    "15 students, 7 who revised alone (group I) and 8 who revised in",
    "pairs (group II):",
    "     group I:    12   15    9   18   14   11   16",
    "     group II:   20   17   22   19   25   13   21   23",
    "Press J. Type the values of group I, each followed by Enter, and",
    "press F10 to end the group. Type group II the same way and end it",
    "with F10: the result appears.",
    "The keys, from the moment you chose J:",
};

constexpr std::array<const char*, 17> MWREADING = {
    "Reading the result: Mann-Whitney U",
    "",
    "  N1 = 7 and N2 = 8 are the group sizes; R1 = 33 and R2 = 87 are the",
    "  sums of their ranks, all 15 values ranked together.",
    "  U = 5 is the smaller of the two, U' = 51 the larger: the smaller U,",
    "  the less the groups overlap.",
    "  With fewer than 10 values in a group there is no z. Consult table",
    "  of U values is what a printed table would be for; the box below",
    "  gives the exact probability of U instead:",
    "  One-tailed p <= 0.0030 if you asked beforehand whether group I",
    "  scores lower; two-tailed p <= 0.0059 if you asked whether the",
    "  groups differ at all. Both are far below 0.05.",
    "  H-L shift -7 is the typical difference, group I less group II; its",
    "  95% CI -11 to -2 (exact) does not include 0. r = 0.8214 is the",
    "  rank-biserial r, the size of the difference from 0 to 1.",
    "A researcher would write: U = 5, N1 = 7, N2 = 8, exact two-tailed",
    "p <= 0.0059.",
};

// ---- The pages -----------------------------------------------------------------

constexpr std::array<TUTORPAGE, 35> PAGES = {{
    {TEXTPAGE, OPENING, nullptr},
    {TEXTPAGE, ENTRIES, nullptr},
    {KEYSPAGE, ASSOCKEYS, &ASSOC},
    {RESULTPAGE, {}, &ASSOC},
    {TEXTPAGE, ASSOCREADING, nullptr},
    {KEYSPAGE, TWOKEYS, &TWOFIRST},
    {RESULTPAGE, {}, &TWOFIRST},
    {TEXTPAGE, TWOFIRSTREADING, nullptr},
    {KEYSPAGE, TWOSECONDKEYS, &TWO},
    {RESULTPAGE, {}, &TWO},
    {TEXTPAGE, TWOREADING, nullptr},
    {KEYSPAGE, NXMKEYS, &NXM},
    {RESULTPAGE, {}, &NXM},
    {TEXTPAGE, NXMREADING, nullptr},
    {KEYSPAGE, TAUKEYS, &TAU},
    {RESULTPAGE, {}, &TAU},
    {TEXTPAGE, TAUREADING, nullptr},
    {KEYSPAGE, PARTIALKEYS, &PARTIAL},
    {RESULTPAGE, {}, &PARTIAL},
    {TEXTPAGE, PARTIALREADING, nullptr},
    {KEYSPAGE, SOMERSKEYS, &SOMERS},
    {RESULTPAGE, {}, &SOMERS},
    {TEXTPAGE, SOMERSREADING, nullptr},
    {KEYSPAGE, LAMBDAKEYS, &LAMBDA},
    {RESULTPAGE, {}, &LAMBDA},
    {TEXTPAGE, LAMBDAREADING, nullptr},
    {KEYSPAGE, JASPENKEYS, &JASPEN},
    {RESULTPAGE, {}, &JASPEN},
    {TEXTPAGE, JASPENREADING, nullptr},
    {KEYSPAGE, WKEYS, &W},
    {RESULTPAGE, {}, &W},
    {TEXTPAGE, WREADING, nullptr},
    {KEYSPAGE, MWKEYS, &MW},
    {RESULTPAGE, {}, &MW},
    {TEXTPAGE, MWREADING, nullptr},
}};

}  // namespace

// The lesson is the one object defined outside the unnamed namespace, so it is the way in for the
// rest of the program; a const object at this level is visible to other files only if it has been
// declared extern beforehand. It takes PAGES as it stands, where two opening pages are followed by
// eleven groups of keys, result and reading, 35 in all, with entry B taking two groups. PAGES
// refers to the examples by address, so they must stay defined above it.
const TUTORLESSON ORDALISLESSON = {"  G  Non-parametric statistics", " NON-PARAMETRIC STATISTICS ", PAGES};
