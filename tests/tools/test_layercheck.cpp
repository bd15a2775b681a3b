// The layer check: every #include of a layer folder against the layer order
// of the top-level CMakeLists.txt, on a small tree of its own and on this one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/process_fixture.h"

namespace {

namespace fs = std::filesystem;
using processrun::OUTPUTOF;
using processrun::SCRATCH;

// ORBA_SOURCE_DIR must expand to a string the compiler can see, since it names both the script run
// here and the tree that the first test checks.
const std::string CHECK = std::string(ORBA_SOURCE_DIR) + "/tools/layercheck.sh";

// Makes the parent folders and appends, so a second call for the same path adds lines after those
// already there. The planted includes depend on this: their reported line numbers count on from
// the text LAYEREDTREE wrote. Binary mode keeps each line end a bare line feed.
void WRITEFILE(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::app) << text;
}

// Three levels, the top one shared by two programs, each folder including
// what it may: its own headers, lower levels, system headers.
void LAYEREDTREE(const fs::path& top) {
    // The list carries comments, a quoted pair for two folders of one level, and other commands
    // before and after it, so the script has to pick the order out of real-looking text.
    WRITEFILE(top / "CMakeLists.txt",
              "project(x)\nset(ORBA_LAYERS\n  low   # the bottom\n  mid\n"
              "  \"app tool\"  # the programs\n)\nadd_subdirectory(low)\n");
    WRITEFILE(top / "low/a.h", "#pragma once\n#include <cstdio>\n");
    WRITEFILE(top / "mid/m.h", "#pragma once\n#include \"low/a.h\"\n");
    // Three spellings that must pass: a path from the top, a bare name found beside the file, and
    // a directive with blanks around the hash sign.
    WRITEFILE(top / "mid/m.cpp", "#include \"mid/m.h\"\n#include \"m.h\"\n  #  include \"low/a.h\"\n");
    WRITEFILE(top / "app/main.cpp", "#include \"mid/m.h\"\n#include \"low/a.h\"\n");
    WRITEFILE(top / "tool/t.cpp", "#include \"low/a.h\"\n");
    WRITEFILE(top / "tests/t.cpp", "#include \"app/x.h\"\n");  // tests may include anything
}

}  // namespace

// Error output is merged into the text, so the small tree must give no message of any kind as well
// as status 0. For the real tree only the status counts, and the output is shown if it fails.
TEST(LayerCheck, PassesALayeredTreeAndThisOne) {
    SCRATCH scratch("orba-layers");
    LAYEREDTREE(scratch.dir);
    int status = -1;
    EXPECT_EQ(OUTPUTOF(CHECK + " '" + scratch.dir.string() + "' 2>&1", &status), "");
    EXPECT_EQ(status, 0);
    const std::string out = OUTPUTOF(CHECK + " '" + ORBA_SOURCE_DIR + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
}

TEST(LayerCheck, NamesEveryIncludeAgainstTheOrder) {
    struct Case {
        const char* file;
        const char* line;
        const char* expected;  // the report line
    };
    const Case cases[] = {
        {"low/a.h", "#include \"mid/m.h\"", "low/a.h:3: #include \"mid/m.h\": mid/ is a layer above low/"},
        {"mid/m.cpp", "#include \"app/x.h\"", "mid/m.cpp:4: #include \"app/x.h\": app/ is a layer above mid/"},
        {"app/main.cpp", "#include \"tool/t.h\"",
         "app/main.cpp:3: #include \"tool/t.h\": app/ and tool/ are programs of the same level"},
        {"mid/m.h", "#include \"tests/x.h\"", "mid/m.h:3: #include \"tests/x.h\": tests/ is no layer"},
        {"mid/m.cpp", "#include \"../low/a.h\"",
         "mid/m.cpp:4: #include \"../low/a.h\": headers are named from the top of the tree"},
        {"low/a.h", "#include \"gone.h\"", "low/a.h:3: #include \"gone.h\": no such header beside it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new tree for each case keeps one planted line from shifting or adding to the reports
        // of the next; low/a.h and mid/m.cpp are both used twice.
        SCRATCH scratch("orba-layers");
        LAYEREDTREE(scratch.dir);
        WRITEFILE(scratch.dir / c.file, std::string(c.line) + "\n");
        int status = -1;
        const std::string out = OUTPUTOF(CHECK + " '" + scratch.dir.string() + "' 2>&1", &status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(processrun::FIRSTLINE(out), c.expected);
    }
}

// Two folders on one lower level stand on nothing: neither may include the other.
TEST(LayerCheck, RefusesIncludesAcrossASharedLowerLevel) {
    SCRATCH scratch("orba-layers");
    WRITEFILE(scratch.dir / "CMakeLists.txt",
              "set(ORBA_LAYERS\n  \"low base\"  # the bottom\n  app\n)\n");
    WRITEFILE(scratch.dir / "base/b.h", "#pragma once\n");
    WRITEFILE(scratch.dir / "app/main.cpp", "#include \"base/b.h\"\n");
    // The include from app/ goes down a level and is allowed; this one goes sideways, and must be
    // the first report.
    WRITEFILE(scratch.dir / "low/a.h", "#pragma once\n#include \"base/b.h\"\n");
    int status = -1;
    const std::string out = OUTPUTOF(CHECK + " '" + scratch.dir.string() + "' 2>&1", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(processrun::FIRSTLINE(out), "low/a.h:2: #include \"base/b.h\": low/ and base/ share a level");
}

// This tree's own order, on empty copies of its folders: the statistics and the
// DOS text stand on nothing and the work file draws nothing, so an include
// planted against that is refused.
TEST(LayerCheck, ThisTreesOrderRefusesWhatItsLayersMustNotInclude) {
    struct Case {
        const char* file;
        const char* header;
        const char* why;
    };
    const Case cases[] = {
        {"stats/planted.cpp", "screen/screen.h", "screen/ is a layer above stats/"},
        {"stats/planted.cpp", "dostext/dostext.h", "stats/ and dostext/ share a level"},
        {"dostext/planted.cpp", "stats/stats.h", "dostext/ and stats/ share a level"},
        {"image/planted.cpp", "console/console.h", "console/ is a layer above image/"},
        {"workfile/planted.cpp", "screen/screen.h", "screen/ is a layer above workfile/"},
        {"workfile/planted.cpp", "image/image.h", "workfile/ and image/ share a level"},
    };
    std::ifstream in(std::string(ORBA_SOURCE_DIR) + "/CMakeLists.txt", std::ios::binary);
    const std::string lists((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without the list, the search below would give npos and substr would throw, so the test stops
    // here first.
    ASSERT_NE(lists.find("set(ORBA_LAYERS"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SCRATCH scratch("orba-layers");
        WRITEFILE(scratch.dir / "CMakeLists.txt", lists);
        // Every folder of the order, empty but for the planted file.
        const std::size_t begin = lists.find("set(ORBA_LAYERS");
        std::string list = lists.substr(begin, lists.find("\n)", begin) - begin);
        std::string word;
        // Runs one step past the end, where a made-up line feed closes a word that ends the list.
        // Any character outside a to z ends a word, so a quoted pair gives two folders.
        for (std::size_t i = 0; i <= list.size(); ++i) {
            const char ch = i < list.size() ? list[i] : '\n';
            if (ch == '#') {
                // Steps to just before the line feed, so the loop's increment lands on it and
                // comment words make no folders. If the last line has a comment, find gives npos,
                // and the increment brings i back to npos, which ends the loop.
                i = list.find('\n', i) - 1;
            } else if (ch >= 'a' && ch <= 'z') {
                word += ch;
            } else {
                if (!word.empty()) fs::create_directories(scratch.dir / word);
                word.clear();
            }
        }
        // The included header is never created, so the expected report rests on the folder names
        // and their order. The planted line is the file's only one, hence the 1 in the report.
        WRITEFILE(scratch.dir / c.file, std::string("#include \"") + c.header + "\"\n");
        int status = -1;
        const std::string out = OUTPUTOF(CHECK + " '" + scratch.dir.string() + "' 2>&1", &status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(processrun::FIRSTLINE(out),
                  std::string(c.file) + ":1: #include \"" + c.header + "\": " + c.why);
    }
}

TEST(LayerCheck, RefusesATreeWithoutTheOrder) {
    SCRATCH scratch("orba-layers");
    WRITEFILE(scratch.dir / "CMakeLists.txt", "project(x)\n");
    int status = -1;
    const std::string out = OUTPUTOF(CHECK + " '" + scratch.dir.string() + "' 2>&1", &status);
    // Status 2 sets a tree whose order cannot be read apart from status 1, an include against the
    // order.
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("no ORBA_LAYERS list"), std::string::npos) << out;
}
