// Walking a lesson: each text page and keys page drawn as one frame on a
// cleared screen, each result page the screen its module's procedure draws
// for the example, and the keys that turn the pages.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "tutor/tutor.h"

namespace {

// The lesson's help box about the page keys.
constexpr std::array<const char*, 8> PAGEHELP = {
    "     T U R N I N G   T H E   P A G E S",
    "",
    " Space bar or any other key   the next page ",
    " PgUp                         the page before ",
    " F10 or *                     back to the lessons ",
    " F1 or ?                      this help ",
    " Alt+S                        keep the screen in screens.kvd ",
    " Ctrl+L                       draw the screen again "};

// The widest line of the message box about an example that cannot be shown.
constexpr size_t MESSAGEWIDTH = 70;

// Shows the help box over the page until a key is pressed.
void pagehelp() {
    int line = 1;
    for (const char* text : PAGEHELP) SETLINE(line++, text);
    BOX(2, LIGHTCYAN, 4, 8, static_cast<int>(PAGEHELP.size()));
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The key that answers a result page: its picture is the procedure's own,
// status area included, so it is shown as it is and only the key is read,
// with the meanings of the status line's wait.
int resultkey() {
    LOCATE(25, 80);
    return STATUSKEY(HELPEXITLEGEND);
}

// The box that says why an example's result cannot be shown; returns its key.
int cannotshow(const std::string& why) {
    static std::vector<std::string> lines;
    lines.clear();
    lines.emplace_back();
    lines.emplace_back(" This example cannot be shown: ");
    for (size_t at = 0; at < why.size() && lines.size() < 8; at += MESSAGEWIDTH)
        lines.push_back(" " + why.substr(at, MESSAGEWIDTH) + " ");
    lines.emplace_back();
    for (size_t i = 0; i < lines.size(); ++i) SETLINE(static_cast<int>(i + 1), lines[i].c_str());
    CLS(BLACKONBLACK);
    BOX(2, WHITEONRED, 25, 80, static_cast<int>(lines.size()));
    const int key = STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
    CLEARLINES();
    return key;
}

// Shows one page and returns the key that leaves it; F1 shows the help box
// and the page again.
int showpage(const TUTORLESSON& lesson, size_t index) {
    const TUTORPAGE& page = lesson.pages[index];
    for (;;) {
        int key = 0;
        if (page.kind == RESULTPAGE) {
            ScreenImage image{};
            std::string why;
            if (page.example == nullptr) return cannotshow("the page names no example");
            if (!TUTORRUN(*page.example, image, why)) return cannotshow(why);
            SCREEN = image;
            key = resultkey();
        } else {
            TUTORDRAWPAGE(lesson, index);
            key = STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, KEYWAIT, PRESSSPACEBAR);
        }
        if (key != HELPCODE) return key;
        pagehelp();
    }
}

}  // namespace

void TUTORDRAWPAGE(const TUTORLESSON& lesson, size_t index) {
    if (index >= lesson.pages.size()) return;
    const TUTORPAGE& page = lesson.pages[index];
    if (page.kind == RESULTPAGE) return;
    CLS(BLACKONBLACK);
    FRAME(LIGHTCYAN, TUTORROW, TUTORCOL, TUTORHEIGHT, TUTORWIDTH, ' ');
    const auto heading = static_cast<int>(std::strlen(lesson.heading));
    PRINTAT(LIGHTCYAN, TUTORROW, TUTORCOL + (TUTORWIDTH - heading) / 2, lesson.heading);
    const std::string counter =
        " Page " + std::to_string(index + 1) + " of " + std::to_string(lesson.pages.size()) + " ";
    const int bottom = TUTORROW + TUTORHEIGHT - 1;
    PRINTAT(LIGHTCYAN, bottom, TUTORCOL + (TUTORWIDTH - static_cast<int>(counter.size())) / 2, counter);
    // Nothing is drawn past the frame's last text row, whatever a page holds.
    const int last = TUTORROW + TUTORLINES;
    const auto fit = [](const std::string_view text) {
        return text.substr(0, std::min(text.size(), static_cast<size_t>(TUTORTEXTWIDTH)));
    };
    int row = TUTORROW + 1;
    for (const char* line : page.lines) {
        if (row > last) return;
        PRINTAT(YELLOW, row++, TUTORCOL + 2, fit(line != nullptr ? line : ""));
    }
    if (page.kind != KEYSPAGE || page.example == nullptr) return;
    ++row;
    for (const std::string& keys : TUTORKEYTEXT(page.example->keys, TUTORTEXTWIDTH)) {
        if (row > last) return;
        PRINTAT(BLACKONCYAN, row++, TUTORCOL + 2, fit(keys));
    }
}

void TUTORWALK(const TUTORLESSON& lesson) {
    size_t index = 0;
    while (index < lesson.pages.size()) {
        const int key = showpage(lesson, index);
        if (key == LEAVECODE) return;
        if (key == PCKEY_PGUP) {
            if (index == 0)
                CONOUT('\a');
            else
                --index;
            continue;
        }
        ++index;
    }
}
