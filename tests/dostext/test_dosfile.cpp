// DOS text streams: what a file holds after text is appended to it. Every
// line feed written is stored as carriage return and line feed, and the
// end-of-file marks (0x1A) the file ends in are replaced by the new text;
// with a record size, a mark that ends a whole record is data and stays.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "dostext/dosfile.h"
#include "tests/support/tempdir.h"

namespace {

using testfiles::READ;
using testfiles::WRITE;

// The bytes on disk after appending each of the writes to a file that held
// before (no file at all when before is null).
std::string APPENDED(const char* before, std::initializer_list<std::string> writes,
                     size_t record = 0) {
    testfiles::TempDir tmp("orba-dosfile-");
    if (before != nullptr) WRITE("text.txt", before);
    FILE* f = DOSAPPEND("text.txt", record);
    if (f == nullptr) return "(not opened)";
    for (const std::string& w : writes)
        if (!DOSWRITE(f, w.data(), w.size())) return "(not written)";
    std::fclose(f);
    return READ("text.txt");
}

TEST(DosFile, BytesInBytesOnDisk) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        const char* before;  // null: no file yet
        std::initializer_list<std::string> writes;
        size_t record;
        std::string stored;
    } CASES[] = {
        {"a new file", nullptr, {"\n\nTITLE\n line"}, 0, "\r\n\r\nTITLE\r\n line"},
        {"appended after the text", "old", {"\nnew"}, 0, "old\r\nnew"},
        {"every line feed gets its own CR", "", {"\r\n", "\n\n"}, 0, "\r\r\n\r\n\r\n"},
        {"a lone CR is stored as it is", "", {"a\rb"}, 0, "a\rb"},
        {"writes follow each other", "", {"one", "\ntwo", "\n"}, 0, "one\r\ntwo\r\n"},
        {"other bytes pass unchanged", "", {"\x00\x1A\xFF\t"s}, 0, "\x00\x1A\xFF\t"s},
        {"a mark at the end is replaced", "block\x1A", {"\nnext"}, 0, "block\r\nnext"},
        {"so are several", "block\x1A\x1A\x1A", {"!"}, 0, "block!"},
        {"a mark inside the file stays", "a\x1A" "b\x1A", {"c"}, 0, "a\x1A" "bc"},
        {"a file of marks only", "\x1A\x1A", {"x"}, 0, "x"},
        {"a mark that ends a whole record stays", "abcd\x1A", {"z"}, 5, "abcd\x1Az"},
        {"marks beyond the last record go", "abcd\x1A\x1A", {"z"}, 4, "abcdz"},
        {"records count a CR LF pair as one byte", "a\r\nb\x1A", {"z"}, 4, "a\r\nb\x1Az"},
        {"only the marks beyond the record go", "abc\x1A\x1A\x1A", {"z"}, 4, "abc\x1Az"},
    };
    for (const auto& c : CASES) EXPECT_EQ(APPENDED(c.before, c.writes, c.record), c.stored) << c.what;
}

// Only a regular file (or a new one) is opened; the reason says why not.
TEST(DosFile, RefusesWhatIsNoRegularFile) {
    testfiles::TempDir tmp("orba-dosfile-");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);  // would block an opening for writing
    ASSERT_EQ(mkdir("folder", 0700), 0);
    const struct {
        const char* path;
        const char* reason;
    } CASES[] = {
        {"fifo", "not a regular file"},
        {"folder", std::strerror(EISDIR)},
        {"", std::strerror(ENOENT)},
        {"missing/text.txt", std::strerror(ENOENT)},
    };
    for (const auto& c : CASES) {
        const char* reason = nullptr;
        EXPECT_EQ(DOSAPPEND(c.path, 0, &reason), nullptr) << c.path;
        EXPECT_STREQ(reason != nullptr ? reason : "(none)", c.reason) << c.path;
    }
    const char* reason = nullptr;
    EXPECT_FALSE(DOSWRITE(nullptr, "x", 1, &reason));
    EXPECT_STREQ(reason != nullptr ? reason : "(none)", std::strerror(EBADF));
}

// With nofollow a symbolic link in the last place is refused, whether it
// leads to a file or nowhere yet, and what it leads to is neither made nor
// changed; a regular file opens as before. Without it the link is followed.
TEST(DosFile, NoFollowRefusesALink) {
    testfiles::TempDir tmp("orba-dosfile-");
    testfiles::WRITE("target.txt", "kept");
    ASSERT_EQ(symlink("target.txt", "link.txt"), 0);
    ASSERT_EQ(symlink("nowhere.txt", "dangling.txt"), 0);
    for (const char* path : {"link.txt", "dangling.txt"}) {
        const char* reason = nullptr;
        EXPECT_EQ(DOSAPPEND(path, 0, &reason, true), nullptr) << path;
        EXPECT_STREQ(reason != nullptr ? reason : "(none)",
                     "a symbolic link, which is not followed here")
            << path;
    }
    EXPECT_EQ(testfiles::READ("target.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists("nowhere.txt"));
    for (const auto& [path, nofollow] : {std::pair{"target.txt", true}, std::pair{"link.txt", false}}) {
        FILE* f = DOSAPPEND(path, 0, nullptr, nofollow);
        ASSERT_NE(f, nullptr) << path;
        EXPECT_TRUE(DOSWRITE(f, "\n", 1));
        std::fclose(f);
    }
    EXPECT_EQ(testfiles::READ("target.txt"), "kept\r\n\r\n");
}

// A stream opened refusing links is followed as it was opened: a link put in
// its file's place later is refused, not written through, while a link the
// user made and opened without nofollow keeps being followed.
TEST(DosFile, AStreamOpenedWithoutLinksIsNotFollowedThroughALinkPutInItsPlace) {
    testfiles::TempDir tmp("orba-dosfile-");
    testfiles::WRITE("theirs.txt", "kept");
    FILE* f = DOSAPPEND("own.txt", 0, nullptr, true);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::rename("own.txt", "moved.txt"), 0);
    ASSERT_EQ(symlink("theirs.txt", "own.txt"), 0);
    const char* reason = nullptr;
    EXPECT_FALSE(DOSFOLLOW(f, "own.txt", 0, &reason, true));
    EXPECT_STREQ(reason != nullptr ? reason : "(none)",
                 "a symbolic link, which is not followed here");
    std::fclose(f);
    EXPECT_EQ(testfiles::READ("theirs.txt"), "kept");

    FILE* g = DOSAPPEND("own.txt", 0, nullptr, false);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(DOSFOLLOW(g, "own.txt", 0, nullptr, false));
    EXPECT_TRUE(DOSWRITE(g, "\n", 1));
    std::fclose(g);
    EXPECT_EQ(testfiles::READ("theirs.txt"), "kept\r\n");
}

}  // namespace
