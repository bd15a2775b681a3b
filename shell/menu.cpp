// The master menu: six entries (the instruction program and five modules),
// the credits screen, help, leaving the system, and the start of a module
// with the notice shown when it is not available.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "shell/velmoran.h"

std::string MODULEREASON;

const char* const MODULEFILES[5] = {"odds.exe", "kinship.exe", "slope.exe", "means.exe",
                                    "ordalis.exe"};

namespace {

constexpr const char MENUHEADING[] = "          YOUR VELMORAN PROGRAM          ";
constexpr const char* const MENULINES[6] = {
    " A  Instruction",
    " B  Probability Functions",
    " C  Measures of Association",
    " D  Elementary Regression",
    " E  Parametric Hypothesis Tests",
    " F  Non-Parametric Hypothesis Tests ",
};

// The instruction program behind entry A.
constexpr const char TUTORFILE[] = "tutor";

// The credits box: who wrote the program, its licence and where the manual
// is. The licence line is the longest, 28 characters, which sets the box's
// width and so its place.
constexpr const char* const CREDITLINES[6] = {
    "   VELMORAN PROGRAM CREDITS",
    "",
    " Written and maintained by",
    " The ORBA developers",
    " Free software: MIT (Expat).",
    " The manual: man orba",
};
static_assert(sizeof(" Free software: MIT (Expat).") - 1 == 28);

// The not-available notice: 42 columns inside the frame, every text line
// indented two columns and kept two columns clear of the right side, so that
// no text reaches the frame.
constexpr size_t NOTICEWIDTH = 42;
constexpr size_t NOTICEINDENT = 2;
constexpr size_t NOTICETEXT = NOTICEWIDTH - 2 * NOTICEINDENT;
// The most rows a module's reason may take: the box of 5 + 14 rows and its
// frame stay clear of the status line, also on a terminal of 23 rows.
constexpr size_t NOTICEREASONROWS = 14;

// Splits a text into lines of at most width characters at its blanks; a
// word longer than a line is split where the line ends.
std::vector<std::string> WRAPWORDS(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end;
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        while (word.size() > width) {
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Wraps before + part + after into at most limit lines. When that is too
// long, part (a text from outside, such as the system's reason) is cut, at
// the end of a word where that is enough, and marked with "..." in place of
// the full stop that after may begin with.
std::vector<std::string> FITPARAGRAPH(const std::string& before, const std::string& part,
                                      const std::string& after, size_t limit) {
    std::vector<std::string> lines = WRAPWORDS(before + part + after, NOTICETEXT);
    if (lines.size() <= limit) return lines;
    const std::string rest = !after.empty() && after[0] == '.' ? after.substr(1) : after;
    for (int anywhere = 0; anywhere < 2; ++anywhere) {
        for (size_t n = part.size(); n-- > 0;) {
            if (anywhere == 0 && part[n] != ' ') continue;
            std::string cut = part.substr(0, n);
            while (!cut.empty() && (cut.back() == ' ' || cut.back() == '.' || cut.back() == ','))
                cut.pop_back();
            lines = WRAPWORDS(before + cut + "..." + rest, NOTICETEXT);
            if (lines.size() <= limit) return lines;
        }
    }
    lines.resize(limit);  // before and after alone are too long: not so for the texts here
    return lines;
}

// The module's title as its menu line shows it, without the entry letter.
std::string MENUTITLE(int index) {
    std::string title = MENULINES[index + 1];
    title.erase(0, 4);  // " B  "
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

// Draws the master menu with its status area, ready for the light bar.
void DRAWMENU() {
    CLS(BLACKONBLACK);
    SETLINE(1, "");
    SETLINE(2, MENUHEADING);
    SETLINE(3, "");
    BOX(2, WHITEONBLUE, 1, 80, 3);
    for (int i = 0; i < 6; ++i) SETLINE(i + 1, MENULINES[i]);
    BOX(2, WHITEONRED, 7, 21, 6);
    PRINTAT(WHITEONRED, 7, 32, " Master Menu ");
    STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, NOWAIT, PRESSCAPITAL);
}

}  // namespace

// Shows the credits screen until a key is pressed.
void CREDITSSCREEN() {
    CLS(BLACKONBLACK);
    NOTICEBOX(NOTICEYEAR, 1, 8);
    for (int i = 0; i < 6; ++i) SETLINE(i + 1, CREDITLINES[i]);
    BOX(2, BRIGHTWHITE, 25, 80, 6);
    STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The name of a signal (SIGSEGV), or its number for one the C library does
// not name.
std::string SIGNALNAME(int sig) {
    const char* name = sigabbrev_np(sig);
    return name != nullptr ? std::string("SIG") + name : std::to_string(sig);
}

// The notice's eight lines: which module is not available, then the cause
// and what to do about it.
std::vector<std::string> NOTAVAILABLELINES(const std::string& title, const std::string& file,
                                           const LaunchOutcome& how) {
    std::vector<std::string> which =
        WRAPWORDS("The module " + title + " (" + file + ") is not available.", NOTICETEXT);
    if (which.size() > 2 || title.empty())
        which = FITPARAGRAPH("The module ", file, " is not available.", 2);
    std::vector<std::string> cause;
    const std::string again = " choose it again.";
    switch (how.end) {
        case LaunchEnd::NOTFOUND:
            cause = FITPARAGRAPH("Its program file was not found here, beside this program or on "
                                 "PATH. Put it in one of them, then",
                                 "", again, 3);
            break;
        case LaunchEnd::NOTSTARTED:
            cause = how.code != 0
                        ? FITPARAGRAPH("It was found but could not be started: ",
                                       std::strerror(how.code), ". Check the file, then" + again, 3)
                        : FITPARAGRAPH("It was found but could not be started. Check the file, "
                                       "then",
                                       "", again, 3);
            break;
        case LaunchEnd::SIGNALLED:
            cause = FITPARAGRAPH("It started but was ended by signal ", SIGNALNAME(how.code),
                                 ". Choose it again, and report the fault if it recurs.", 3);
            break;
        case LaunchEnd::LOST:
            cause = FITPARAGRAPH("It started, but how it ended could not be learned",
                                 how.code != 0 ? ": " + std::string(std::strerror(how.code)) : "",
                                 ". Try again.", 3);
            break;
        case LaunchEnd::EXITED:
        case LaunchEnd::UNKNOWN: {
            // What it reported last, without the program's own name before
            // it: whole, on as many rows as it takes (the box grows), cut
            // only where it would not fit on the screen.
            std::string said = how.message;
            const std::string stem = file.substr(0, file.find('.')) + ": ";
            if (said.starts_with(stem)) said.erase(0, stem.size());
            cause = said.find_first_not_of(' ') != std::string::npos
                        ? FITPARAGRAPH("It ended with status " + std::to_string(how.code) + ": ", said, "",
                                       NOTICEREASONROWS)
                        : FITPARAGRAPH("It started but ended with status ", std::to_string(how.code),
                                       ". Put right what it reported, then" + again, 3);
            break;
        }
    }
    // Rows 5-7 hold the cause; a longer reason pushes the closing blank row down.
    std::vector<std::string> lines(8 + (cause.size() > 3 ? cause.size() - 3 : 0));
    auto place = [](const std::string& text) {
        std::string line(NOTICEINDENT, ' ');
        line += text;
        line.resize(NOTICEWIDTH, ' ');
        return line;
    };
    for (size_t i = 0; i < which.size(); ++i) lines[1 + i] = place(which[i]);
    for (size_t i = 0; i < cause.size(); ++i) lines[4 + i] = place(cause[i]);
    // Every line that holds text is 42 wide; a missing one is blank but as wide.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (i != 3 && lines[i].empty()) lines[i] = std::string(NOTICEWIDTH, ' ');
    return lines;
}

// Shows that the chosen module cannot be used, and why, until a key is pressed.
void NOTAVAILABLE(int index, const LaunchOutcome& how) {
    if (index < 0 || index > 4) return;
    // The box keeps pointers to its lines: they live on after the call.
    static std::vector<std::string> lines;
    lines = NOTAVAILABLELINES(MENUTITLE(index), MODULEFILES[index], how);
    const int rows = static_cast<int>(lines.size());
    for (int i = 0; i < rows; ++i) SETLINE(i + 1, lines[static_cast<size_t>(i)].c_str());
    CLS(BLACKONBLACK);
    BOX(2, REDONGREY, 25, 80, rows);
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// Deletes the work file of this visit; its absence is no error. A symbolic
// link there is removed itself, never what it points to.
void REMOVEWORKFILE() { std::remove("printer.wrk"); }

// Runs the master menu until a module is chosen or the user leaves.
int MASTERMENU() {
    for (;;) {
        DRAWMENU();
        int choice = MENUBAR(WHITEONRED, REDONGREY, 6, 36, 8, 22);
        if (choice == 0) {
            CREDITSSCREEN();
            continue;
        }
        if (choice == LEAVECODE || choice == PCKEY_F10) {
            ONEMOMENT("");
            REMOVEWORKFILE();
            CLS(LIGHTGREY);
            SHOWSCREEN();
            return -1;
        }
        if (choice == HELPCODE || choice == PCKEY_F1) {
            MENUHELP();
            continue;
        }
        CLS(BLACKONBLACK);
        if (choice >= 'A' && choice <= 'Z') choice += 'a' - 'A';
        ONEMOMENT("");
        if (choice == 1 || choice == 'a') {
            LAUNCH({TUTORFILE});
            continue;
        }
        if (choice >= 2 && choice <= 6) return choice - 2;
        if (choice >= 'b' && choice <= 'f') return choice - 'b';
    }
}

// Starts a module and shows the notice when it did not end normally.
void LAUNCHMODULE(int index) {
    if (index < 0 || index > 4) return;
    LASTLAUNCH = {};
    const int status = LAUNCH({MODULEFILES[index], DISPLAYDIGIT, "1", "1"});
    if (status == 0) return;
    // A launcher that did not say how the start ended: its status tells.
    LaunchOutcome how = LASTLAUNCH;
    if (how.end == LaunchEnd::UNKNOWN)
        how = status < 0 ? LaunchOutcome{LaunchEnd::NOTSTARTED, 0}
                         : LaunchOutcome{LaunchEnd::EXITED, status};
    // Passed on while the alternate screen was up, the line would go with
    // it: it is written again once the shell has given the terminal back.
    if (!how.message.empty()) MODULEREASON = how.message;
    NOTAVAILABLE(index, how);
}
