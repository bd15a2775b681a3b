// The screen-image file screens.kvd read back: cut into images with the DOS
// text pairs undone, end-of-file marks, damage and truncation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/kvd.h"
#include "tests/support/kvd_fixture.h"

namespace kvdtest {

// What a reader found in a stored byte stream.
struct Split {
    std::vector<ScreenImage> images;
    KVDREADER reader;
};

// Reads stored bytes in pieces of the given size.
Split SPLIT(const std::string& stored, size_t piece) {
    Split r;
    auto keep = [&](const ScreenImage& image, long long) {
        r.images.push_back(image);
        return true;
    };
    for (size_t at = 0; at < stored.size(); at += piece)
        KVDFEED(r.reader, std::string_view(stored).substr(at, piece), keep);
    KVDFINISH(r.reader, keep);
    return r;
}

TEST(KvdReader, UndoesThePairTranslationAtEveryPieceSize) {
    const ScreenImage ends0d = AWKWARD(0x0D);
    ScreenImage starts0a = BLANK(0x1F);  // after ends0d: 0x0D | 0x0D 0x0A spans two images
    PUT(starts0a, 1, 1, 0x0A, 0x1F);
    const ScreenImage ends0a = AWKWARD(0x0A);
    const ScreenImage plain = BLANK(0x1F);
    const std::vector<ScreenImage> written = {ends0d, starts0a, ends0a, plain, ends0d};
    std::string file;
    for (const ScreenImage& s : written) file += STORED(s);
    // AWKWARD has 1998 bytes 0x0A (1999 when its last attribute is 0x0A).
    ASSERT_EQ(file.size(), 5 * 4000u + 1998 + 1 + 1999 + 0 + 1998);
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{4000}, file.size()}) {
        SCOPED_TRACE("piece size " + std::to_string(piece));
        const Split r = SPLIT(file, piece);
        // The last image's final 0x0D is only known at the end of the file.
        EXPECT_EQ(r.images, written);
        EXPECT_EQ(r.reader.lonelf, 0);
        EXPECT_FALSE(KVDTRUNCATED(r.reader));
    }
}

TEST(KvdReader, ReadsBackWhatAltSWrote) {
    TempDir tmp;
    const ScreenImage saved = SCREEN;
    const ScreenImage first = AWKWARD(0x0D);
    const ScreenImage second = AWKWARD(0x0A);
    SCREEN = first;
    SNAPSHOT();
    SCREEN = second;
    SNAPSHOT();
    SCREEN = saved;
    const Split r = SPLIT(READ("screens.kvd"), 1000);
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[0], first);
    EXPECT_EQ(r.images[1], second);
    EXPECT_FALSE(KVDTRUNCATED(r.reader));
}

TEST(KvdReader, ImageEndingIn1ASurvivesTheNextAltS) {
    // An image whose last attribute is 0x1A (green on blue) ends the file in
    // what looks like end-of-file marks; the next image must not overwrite it.
    TempDir tmp;
    const ScreenImage saved = SCREEN;
    ScreenImage first = BLANK(0x1A);
    PUT(first, 25, 80, 0x1A, 0x1A);
    const ScreenImage second = AWKWARD(0x07);
    SCREEN = first;
    SNAPSHOT();
    SCREEN = second;
    SNAPSHOT();
    SCREEN = saved;
    const Split r = SPLIT(READ("screens.kvd"), 4096);
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[0], first);
    EXPECT_EQ(r.images[1], second);
    EXPECT_FALSE(KVDTRUNCATED(r.reader));
}

TEST(KvdReader, DamageAndTruncation) {
    const std::string one = STORED(AWKWARD(0x07));
    struct Case {
        const char* what;
        std::string file;
        size_t images;
        bool truncated;
        long long lonelf;
        long long firstlonelf;
    };
    // A file whose line ends were converted to bare line feeds.
    ScreenImage green = BLANK(0x0A);
    PUT(green, 1, 1, 'A', 0x07);
    std::string converted;
    for (const uint8_t b : green) converted += static_cast<char>(b);
    const Case cases[] = {
        {"empty file", "", 0, false, 0, -1},
        {"end-of-file marks only", "\x1A\x1A", 0, false, 0, -1},
        {"marks after an image", one + "\x1A\x1A\x1A", 1, false, 0, -1},
        {"last image cut short", one + one.substr(0, 999), 1, true, 0, -1},
        {"marks after a short image", one + "ab\x1A", 1, true, 0, -1},
        {"one byte short", one.substr(0, one.size() - 1), 0, true, 0, -1},
        {"bare line feed", one.substr(0, 10) + "\x0A" + one.substr(10, one.size() - 11), 1,
         false, 1, 10},
        {"converted line ends", converted + converted, 2, false, 2 * 1999, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Split r = SPLIT(c.file, 7);
        EXPECT_EQ(r.images.size(), c.images);
        EXPECT_EQ(KVDTRUNCATED(r.reader), c.truncated);
        EXPECT_EQ(r.reader.lonelf, c.lonelf);
        EXPECT_EQ(r.reader.firstlonelf, c.firstlonelf);
    }
    // Converted line ends still give back the images that were written.
    const Split r = SPLIT(converted, 4096);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0], green);
}

}  // namespace kvdtest
