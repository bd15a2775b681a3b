// Helpers for the tests of the two rank procedures: a headless run with a
// temporary work file, the images shown at every key wait, and checks of
// boxes and texts in those images.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/procedures.h"
#include "procedures/state.h"
#include "tests/support/frame_fixture.h"
#include "workfile/workfile.h"

namespace rank {

namespace fs = std::filesystem;

constexpr const char* TOPTEXT = "Riverside Institute  Department of Psychology";

// The headless screen with recorded key waits, colour display, the module's
// library copy, a top line, and a fresh work file in a temporary directory.
class RankTest : public ::testing::Test {
protected:
    testfiles::TEMPFOLDER folder{"orba-rank-"};
    fs::path dir = folder.dir;
    std::string path;
    WORKFILE wf;

    void SetUp() override {
        frame::RECORD(1);
        LIBRARYCOPY = MODULECOPY;
        std::snprintf(TOPLINE, sizeof TOPLINE, "%s", TOPTEXT);
        RUNMODE = 1;
        IDENTIFIER[0] = '\0';
        path = (dir / "printer.wrk").string();
        ASSERT_TRUE(WFOPEN(wf, path.c_str()));
    }

    void TearDown() override {
        WFCLOSE(wf);
        TOPLINE[0] = '\0';
        IDENTIFIER[0] = '\0';
        RUNMODE = 0;
    }

    // Starts a new headless run (script and recorded waits emptied); the
    // work file keeps what earlier runs appended.
    void RESTART() { frame::RECORD(1); }

    // The work file's text so far, line ends as line feeds (testfiles::READTEXT).
    std::string FILETEXT() const { return testfiles::READTEXT(path); }

    // The images shown at every key wait since the last reset.
    static const std::vector<ScreenImage>& WAITS() { return frame::WAITS(); }

    // Index of the first wait image from `from` on that shows text at (row,
    // col); -1 when none does.
    static int FINDWAIT(int row, int col, std::string_view text, int from = 0) {
        const auto& waits = frame::WAITS();
        for (int i = from; i < static_cast<int>(waits.size()); ++i)
            if (frame::IMAGEPART(waits[static_cast<size_t>(i)], row, col,
                                 static_cast<int>(text.size())) == text)
                return i;
        return -1;
    }

    // Index of the last wait image that shows text at (row, col); -1 when none.
    static int LASTWAIT(int row, int col, std::string_view text) {
        const auto& waits = frame::WAITS();
        for (int i = static_cast<int>(waits.size()) - 1; i >= 0; --i)
            if (frame::IMAGEPART(waits[static_cast<size_t>(i)], row, col,
                                 static_cast<int>(text.size())) == text)
                return i;
        return -1;
    }

    // How many wait images show text at (row, col).
    static int COUNTWAITS(int row, int col, std::string_view text) {
        int count = 0;
        for (const ScreenImage& image : frame::WAITS())
            if (frame::IMAGEPART(image, row, col, static_cast<int>(text.size())) == text) ++count;
        return count;
    }
};

// Text of row r from column c, n cells, of an image.
inline std::string PART(const ScreenImage& image, int r, int c, int n) {
    return frame::IMAGEPART(image, r, c, n);
}

// Character of the cell at (r, c) of an image.
inline int CHARAT(const ScreenImage& image, int r, int c) {
    return image[CELLOFFSET(r, c)];
}

// True when a double-line frame with the given corners stands in the image,
// in attribute attr at its corners.
inline ::testing::AssertionResult HASBOX(const ScreenImage& image, int top, int left, int bottom,
                                         int right, int attr) {
    const struct {
        int r, c, ch;
    } corners[] = {
        {top, left, 0xC9}, {top, right, 0xBB}, {bottom, left, 0xC8}, {bottom, right, 0xBC}};
    for (const auto& k : corners) {
        if (CHARAT(image, k.r, k.c) != k.ch || frame::IMAGEATTR(image, k.r, k.c) != attr)
            return ::testing::AssertionFailure()
                   << "no corner 0x" << std::hex << k.ch << " in attribute 0x" << attr << " at ("
                   << std::dec << k.r << ", " << k.c << "): found 0x" << std::hex
                   << CHARAT(image, k.r, k.c) << " in 0x" << frame::IMAGEATTR(image, k.r, k.c);
    }
    return ::testing::AssertionSuccess();
}

// Every row of an image, for failure messages.
inline std::string PICTURE(const ScreenImage& image) {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += frame::IMAGEROW(image, r) + "\n";
    return s;
}

using testfiles::FORMAT;

}  // namespace rank
