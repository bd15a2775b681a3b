// The lesson "The menus and your results": its pages, in order.
#include <array>

#include "tutor/tutor.h"

namespace {

// The letters and names copy the master menu by hand, so a change to that menu has to be repeated
// here. The next page and the first pages of the module lessons use the same letters: odds is B,
// kinship C and means E.
constexpr std::array<const char*, 14> MASTER = {
    "The system starts with the master menu. Each entry is a program:",
    "",
    "  A  Instruction                      these lessons",
    "  B  Probability Functions            the module odds",
    "  C  Measures of Association          the module kinship",
    "  D  Elementary Regression            the module slope",
    "  E  Parametric Hypothesis Tests      the module means",
    "  F  Non-Parametric Hypothesis Tests  the module ordalis",
    "",
    "Press the letter, or move the light bar and press Enter. While the",
    "module starts, the screen says \"One Moment Please\". A module may",
    "first ask for the output disk in drive B: press the space bar.",
    "",
    "F10 at the master menu leaves the system."};

// The list starts at B because A, the lessons themselves, computes nothing. Its contents have to
// keep step with the modules' own menus: the five measures under C, for instance, are the entries
// A to E that the kinship lesson works through one by one.
constexpr std::array<const char*, 14> MODULES = {
    "What each module computes:",
    "",
    "  B  Probability Functions: the normal, Student's t, chi-square, F,",
    "     binomial and Poisson distributions, from a value to its tails or",
    "     from a probability to its value",
    "  C  Measures of Association: Pearson's r, Spearman's rho, the",
    "     point-biserial r, Goodman and Kruskal's gamma, two r compared",
    "  D  Elementary Regression: the least-squares line, a prediction, the",
    "     scatter, the line from summary values, the residuals",
    "  E  Parametric Hypothesis Tests: the one-sample, two-sample and",
    "     paired t tests, one-way analysis of variance, proportions",
    "  F  Non-Parametric Hypothesis Tests: chi-square tests of tables,",
    "     Kendall's tau and W, rank partial r, Somers' d, Guttman's",
    "     lambda, Jaspen's M and the Mann-Whitney U test"};

// These keys hold for each module's menu, so the later lessons can start from a chosen entry
// without explaining them again. "C to G" are letters of the lesson menu; the modules themselves
// are B to F, one letter earlier.
constexpr std::array<const char*, 14> PROCMENU = {
    "Each module shows its own menu of procedures, in the same style as",
    "the master menu:",
    "",
    "  A letter    starts the procedure beside it",
    "  F1          shows the module's introduction pages",
    "  Esc         shows the module's credits",
    "  F10         goes back to the master menu",
    "",
    "A procedure asks for its values, then shows the result with \"Press",
    "Space Bar\" in the status line. Any key then starts the procedure",
    "again for new values; F10 in its first field goes back to the menu.",
    "",
    "The lessons C to G take each module in turn, with a worked example",
    "for every procedure."};

// The two files differ in how long they last, and the page keeps that apart: the shell deletes
// printer.wrk in its own folder on leaving, but never results.csv. A reader who wants to keep
// figures has to know which file to rely on.
constexpr std::array<const char*, 16> RESULTS = {
    "Every result you see is also kept, in two files side by side:",
    "",
    "  printer.wrk  the work file: each result as a block of text, in the",
    "               order you made them. It only grows; nothing is lost.",
    "  results.csv  the same results as numbers, one row a figure, at full",
    "               precision, for a spreadsheet, R or another program",
    "",
    "Where they are depends on the settings. Started with the command",
    "orba, the system keeps them in the folder results/ of your own data",
    "folder, and orba says where when you leave. A work file kept in the",
    "shell's own folder instead lasts one visit only: the shell deletes",
    "printer.wrk there when you leave it. The shell never removes",
    "results.csv.",
    "",
    "The lessons themselves write nothing: their examples run in a folder",
    "of their own that is removed afterwards."};

// The options are aligned by spaces inside the strings, so a longer option means shifting the
// column in its neighbours as well. This page builds on the one before it, which says what
// results.csv is and where it lies.
constexpr std::array<const char*, 13> REPORT = {
    "The command orbareport prints results from results.csv as a table,",
    "ready to be pasted into a report:",
    "",
    "  orbareport                 the last result",
    "  orbareport --all           every result in the file",
    "  orbareport --analysis 3    result number 3",
    "  orbareport --inputs        the values you typed, as well",
    "",
    "Each result has its analysis number, its procedure and its time.",
    "Without a file named, orbareport reads results.csv of the current",
    "folder, or else the one in orba's results folder, and says which.",
    "",
    "The command kvdview shows the screens you kept with Alt+S."};

// The pages are plain text: no keys or result pages and so no examples, which is why this file
// needs no module's header. The order goes from the master menu through a module to its results
// and the report.
constexpr std::array<TUTORPAGE, 5> PAGES = {{
    {TEXTPAGE, MASTER},
    {TEXTPAGE, MODULES},
    {TEXTPAGE, PROCMENU},
    {TEXTPAGE, RESULTS},
    {TEXTPAGE, REPORT},
}};

}  // namespace

// As lesson B it comes before the module lessons C to G, which rely on the menus it explains.
const TUTORLESSON MENUSLESSON = {"  B  The menus and your results", " THE MENUS AND YOUR RESULTS ", PAGES};
