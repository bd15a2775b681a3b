// Fixture for the chi-square procedures: a headless screen in colour, the
// module state of a normal run, a temporary work file, and a record of every
// screen shown, so a test can look at the screen that waited for a key.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/state.h"
#include "tests/support/screen_picture.h"
#include "tests/support/tempdir.h"
#include "workfile/workfile.h"

namespace chitest {

inline std::vector<ScreenImage> SHOWN;  // every image presented since SetUp
inline ConsoleBackend RECORDER{};
inline void (*PASSON)(const ScreenImage&, int, int, int) = nullptr;

// Keeps a copy of each presented image, then lets the headless backend have it.
inline void RECORD(const ScreenImage& image, int row, int col, int border) {
    SHOWN.push_back(image);
    PASSON(image, row, col, border);
}

// Text of row r from column c, n cells, of a recorded image.
inline std::string IMAGEROWPART(const ScreenImage& image, int r, int c, int n) {
    std::string s;
    for (int col = c; col < c + n; ++col) s += static_cast<char>(image[CELLOFFSET(r, col)]);
    return s;
}

class ChiFixture : public ::testing::Test {
protected:
    testfiles::TEMPFOLDER folder{"orba-chi-"};
    std::string path = (folder.dir / "printer.wrk").string();
    WORKFILE wf;

    void SetUp() override {
        SCREENRESET(1, MODULECOPY);
        RUNMODE = 1;
        std::strcpy(TOPLINE, "Harbour Lane College - Statistics Laboratory");
        std::strcpy(IDENTIFIER, "123-45-6789");
        std::strcpy(BOTTOMLINE, "Licensed to the test bench");
        ROW25TEXT = BOTTOMLINE;
        SHOWN.clear();
        RECORDER = *CONSOLE;
        PASSON = RECORDER.present;
        RECORDER.present = RECORD;
        CONSOLE = &RECORDER;
        ASSERT_TRUE(WFOPEN(wf, path.c_str()));
    }

    void TearDown() override {
        if (wf.stream != nullptr) WFCLOSE(wf);
        console_use_headless();
    }

    // Queues text as keys; "\r" is Enter.
    static void KEYS(const std::string& text) { headless::type(text); }

    // Closes the work file and returns its text, line ends as line feeds
    // (testfiles::READTEXT).
    std::string FILETEXT() {
        if (wf.stream != nullptr) WFCLOSE(wf);
        return testfiles::READTEXT(path);
    }

    // Puts the first recorded screen that satisfies the test into SCREEN,
    // so the screen_picture helpers read it; false when none did.
    static bool FINDSCREEN(const std::function<bool()>& test, int from = 0) {
        const ScreenImage keep = SCREEN;
        for (size_t i = static_cast<size_t>(from); i < SHOWN.size(); ++i) {
            SCREEN = SHOWN[i];
            if (test()) return true;
        }
        SCREEN = keep;
        return false;
    }

    // The first recorded screen whose row r holds text at column c.
    static bool FINDSCREEN(int r, int c, const std::string& text) {
        return FINDSCREEN([&] { return ROWPART(r, c, static_cast<int>(text.size())) == text; });
    }

    // How many recorded screens satisfy the test.
    static int COUNTSCREENS(const std::function<bool()>& test) {
        const ScreenImage keep = SCREEN;
        int n = 0;
        for (const ScreenImage& image : SHOWN) {
            SCREEN = image;
            if (test()) ++n;
        }
        SCREEN = keep;
        return n;
    }
};

// The fixture for a table of cases, one test for each.
template <typename CASE>
class ChiCases : public ChiFixture, public ::testing::WithParamInterface<CASE> {};

// A test name made from typed keys: Enter becomes '_', a decimal point 'p',
// a blank 's'; other characters that a name cannot hold are dropped.
inline std::string KEYSNAME(std::string_view keys) {
    std::string name;
    for (char k : keys) {
        if (std::isalnum(static_cast<unsigned char>(k)) != 0) name.push_back(k);
        else if (k == '\r') name.push_back('_');
        else if (k == '.') name.push_back('p');
        else if (k == ' ') name.push_back('s');
    }
    return name.empty() ? "Nothing" : name;
}

}  // namespace chitest
