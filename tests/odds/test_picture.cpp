// The picture of a distribution as cells: the bars' heights, which cells
// are shaded, the marks on the axis and the labels. The expected heights are
// worked out here from the densities' formulas (the normal's e^(-x^2/2),
// the binomial's C(n, k) / 2^n), not taken from the code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "odds/picture.h"
#include "screen/screen.h"
#include "tests/support/screen_picture.h"

namespace {

// The cells of one column: level half rows of bar from the base up, in the
// tail's or the body's character and attribute; blank above.
void EXPECTCOLUMN(int col, int level, bool tail) {
    SCOPED_TRACE(testing::Message() << "column " << col << " level " << level << (tail ? " tail" : ""));
    int row = PICTUREBASE;
    for (int i = 0; i < level / 2; ++i, --row) {
        EXPECT_EQ(CELLCHAR(row, col), tail ? TAILSHADE : BODYBLOCK) << "row " << row;
        EXPECT_EQ(CELLATTR(row, col), tail ? TAILATTR : BODYATTR) << "row " << row;
    }
    if (level % 2 == 1) {
        EXPECT_EQ(CELLCHAR(row, col), HALFBLOCK) << "row " << row;
        EXPECT_EQ(CELLATTR(row, col), tail ? TAILATTR : BODYATTR);
        --row;
    }
    for (; row >= PICTURETOP; --row) EXPECT_EQ(CELLCHAR(row, col), ' ') << "row " << row;
}

class Picture : public ::testing::Test {
protected:
    void SetUp() override { SCREENRESET(1, MODULECOPY); }
};

}  // namespace

// The standard normal from -4 to 4, 64 columns of 1/8: column c stands for
// x = -4 + (c + 1/2) / 8, the highest ones (c = 31, 32) at |x| = 1/16. The
// upper tail beyond x = 1 is shaded from screen column 9 + 40 = 49 on, where
// the mark is.
TEST_F(Picture, NormalUpperTailIsShadedRightOfTheValue) {
    DENSITYPICTURE({NORMALDIST, 0, 1}, SHADEUPPER, 1.0, 1.0, "shaded: P(X > x), the upper tail");
    for (int c = 0; c < 64; ++c) {
        const double x = -4 + (c + 0.5) / 8;
        const double top = 1.0 / 16;
        const int level = static_cast<int>(std::lround(12 * std::exp(-(x * x - top * top) / 2)));
        EXPECTCOLUMN(9 + c, level, c >= 40);
        if (c == 40) continue;  // the mark
        EXPECT_EQ(CELLCHAR(PICTUREAXIS, 9 + c), c > 40 ? TAILAXIS : AXISLINE) << c;
        EXPECT_EQ(CELLATTR(PICTUREAXIS, 9 + c), c > 40 ? TAILATTR : LIGHTGREY) << c;
    }
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 49), MARKUP);
    EXPECT_EQ(ROWPART(PICTURELABELS, 9, 2), "-4");
    EXPECT_EQ(ROWPART(PICTURELABELS, 49, 1), "1");
    EXPECT_EQ(ROWPART(PICTURELABELS, 72, 1), "4");
    EXPECT_EQ(CELLCHAR(PICTURELEGEND, 9), TAILSHADE);
    EXPECT_EQ(ROWPART(PICTURELEGEND, 11, 32), "shaded: P(X > x), the upper tail");
    // Nothing outside the picture's columns.
    for (int r = PICTURETOP; r <= PICTURELABELS; ++r) {
        EXPECT_EQ(ROWPART(r, 1, 8), std::string(8, ' ')) << r;
        EXPECT_EQ(ROWPART(r, 73, 8), std::string(8, ' ')) << r;
    }
}

// Both tails beyond -1.95996 and 1.95996: the columns with x <= -1.96 (c <=
// 15; c = 16 stands for -1.9375) and x >= 1.96 (c >= 48) shaded, the marks in
// the columns that hold the two values.
TEST_F(Picture, TwoTailsAreShadedOnBothSides) {
    DENSITYPICTURE({NORMALDIST, 0, 1}, SHADEBOTH, -1.959964, 1.959964, "shaded: both tails");
    for (int c = 0; c < 64; ++c) {
        const double x = -4 + (c + 0.5) / 8;
        const int level = static_cast<int>(std::lround(12 * std::exp(-(x * x - 1.0 / 256) / 2)));
        EXPECTCOLUMN(9 + c, level, c <= 15 || c >= 48);
    }
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 9 + 16), MARKUP);  // floor((4 - 1.96) * 8) = 16
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 9 + 47), MARKUP);  // floor((4 + 1.96) * 8) = 47
    EXPECT_EQ(ROWPART(PICTURELABELS, 9 + 16 - 4, 8), "-1.95996");
    EXPECT_EQ(ROWPART(PICTURELABELS, 9 + 47 - 3, 7), "1.95996");
}

// The binomial n = 10, p = 1/2 has 11 values, k = 0 to 10: 5 columns each
// (4 of bar and a gap), 55 in all, from column 9 + 4 = 13. P(X = k) is
// C(10, k) / 1024, highest at k = 5 (252); the lower tail k <= 3 shaded.
TEST_F(Picture, BinomialBarsUpToKAreShaded) {
    DENSITYPICTURE({BINOMIALDIST, 10, 0.5}, SHADELOWER, 3, 3, "shaded: P(X <= k), the lower tail");
    const int choose[11] = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};
    for (int k = 0; k <= 10; ++k) {
        const int level = static_cast<int>(std::lround(12.0 * choose[k] / 252));
        for (int i = 0; i < 4; ++i) EXPECTCOLUMN(13 + 5 * k + i, level, k <= 3);
        EXPECTCOLUMN(13 + 5 * k + 4, 0, false);  // the gap
    }
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 13 + 15 + 1), MARKUP);  // k = 3, the middle of its bar
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 13 + 15), TAILAXIS);
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 13 + 20), AXISLINE);    // k = 4
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 13 + 19), AXISLINE);    // the gap after k = 3
}

// A value far beyond the picture (z = 15, more than twice the span of -4 to
// 4 from its left end) is an arrow at the right end; no cell is shaded, since
// the tail lies outside the columns.
TEST_F(Picture, FarValueIsAnArrowAtTheEnd) {
    DENSITYPICTURE({NORMALDIST, 0, 1}, SHADEUPPER, 15, 15, "shaded: P(X > x), the upper tail");
    EXPECT_EQ(CELLCHAR(PICTUREAXIS, 72), MARKRIGHT);
    for (int c = 9; c < 72; ++c) {
        EXPECT_EQ(CELLCHAR(PICTUREAXIS, c), AXISLINE) << c;
        for (int r = PICTURETOP; r <= PICTUREBASE; ++r) EXPECT_NE(CELLCHAR(r, c), TAILSHADE);
    }
    EXPECT_EQ(ROWPART(PICTURELABELS, 71, 2), "15");
}

// In monochrome every colour is light grey, and the tail is still told from
// the body by its character.
TEST_F(Picture, MonochromeTailKeepsItsShade) {
    SCREENRESET(0, MODULECOPY);
    DENSITYPICTURE({NORMALDIST, 0, 1}, SHADEUPPER, 0, 0, "x");
    EXPECT_EQ(CELLCHAR(PICTUREBASE, 9 + 31), BODYBLOCK);
    EXPECT_EQ(CELLCHAR(PICTUREBASE, 9 + 33), TAILSHADE);
    EXPECT_EQ(CELLATTR(PICTUREBASE, 9 + 33), LIGHTGREY);
}

TEST(OddsNumbers, ShownAsTheirKindAsks) {
    struct Case {
        double v;
        const char* number;
        const char* prob;  // nullptr: not a probability
    };
    for (const Case& c : {Case{7, "7", "7.00000"}, Case{2.1, "2.10000", "2.10000"},
                          Case{0.0178644205628, "0.01786", "0.01786"},
                          Case{1.1285884059538408e-19, "1.12859E-19", "1.12859E-19"},
                          Case{0.0000099999, "9.99990E-06", "9.99990E-06"}, Case{0.00001, "1.00000E-05", "0.00001"},
                          Case{0, "0", "0"}, Case{-1.959963984540054, "-1.95996", nullptr},
                          Case{1002327.310781219, "1002327.31078", "1002327.31078"},
                          Case{4.11361234567e10, "4.11361E+10", nullptr}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(ODDSNUMBER(c.v), c.number);
        if (c.prob != nullptr) {
            EXPECT_EQ(ODDSPROB(c.v), c.prob);
        }
    }
}
