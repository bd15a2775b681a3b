// The orba command: starts the ORBA statistics system in a folder of the
// user's own.
//
// The folder (the data folder, ${XDG_DATA_HOME:-$HOME/.local/share}/orba, or
// the one --folder names) holds work/, where the menu shell runs with its
// settings file orba.sys and its own printer.wrk, and results/, drive B,
// where the module appends every result. The first start makes both and
// writes the practice settings; later starts keep a settings file that the
// user changed. The programs are the ones beside this one: the build folder,
// /usr/bin, or an unpacked package anywhere.
//
// This is the one place that prepares a work folder: tools/start.sh runs it
// with the checkout as its folder.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "module/settings.h"
#include "orba/orba.h"
#include "process/process.h"
#include "workfile/workfile.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif
#ifndef ORBA_LICENCE
#error "ORBA_LICENCE comes from the build (cmake/versions.cmake)"
#endif

namespace {

constexpr const char* USAGE =
    "Usage: orba [--folder DIR] [--wait]\n"
    "Starts the menu shell velmoran in DIR/work with drive B in DIR/results,\n"
    "where every result is kept. DIR is ${XDG_DATA_HOME:-$HOME/.local/share}/orba\n"
    "unless --folder names another. The first start makes both folders and the\n"
    "practice settings file DIR/work/orba.sys; a settings file you changed is kept.\n"
    "\n"
    "  --folder DIR  keep work/ and results/ in DIR\n"
    "  --wait        at the end, ask for Enter before ending (for a window that\n"
    "                closes when orba ends)\n"
    "  -h, --help    show this text and end\n"
    "  --version     show the version and end\n";

constexpr const char* NEEDSFOLDER = "orba: --folder needs a folder; see orba --help\n";

// The texts of the practice settings that orba writes.
constexpr std::string_view TOPLINE = "ORBA statistics - practice installation";
constexpr std::string_view SHORTLINE =
    "Results are kept in printer.wrk in results/ beside the work folder";
constexpr std::string_view KEPTIN = "Results are kept in ";
// The bottom line of the first start command's settings, the work file in
// the work folder: those are orba's own too.
constexpr std::string_view WORKLINE = "Results are appended to printer.wrk in this directory";

// The folder of this program, after following symbolic links: from
// /proc/self/exe, or where /proc is not mounted (a bare chroot) from the
// command's name, looked up in PATH as the shell found it.
std::string PROGRAMFOLDER(const char* argv0) {
    std::string self = PROCESSSELF();
    if (self.empty()) {
        std::string named = argv0;
        if (named.find('/') == std::string::npos) {
            const char* search = std::getenv("PATH");
            for (const std::string& folder : PROCESSPATH(search != nullptr ? search : "/usr/bin:/bin")) {
                const std::string candidate = folder + "/" + named;
                if (::access(candidate.c_str(), X_OK) == 0) {
                    named = candidate;
                    break;
                }
            }
        }
        char* resolved = ::realpath(named.c_str(), nullptr);
        self = resolved != nullptr ? resolved : named;
        std::free(resolved);
    }
    const std::string folder = PROCESSFOLDEROF(self);
    return folder.empty() ? "." : folder;
}

// Whether the settings file is orba's own: what it writes (colour, drive B,
// no first field, its top line and one of its bottom lines, for any folder)
// or what the first start command wrote. Any other file, one with the same
// texts and other colours too, is the user's.
bool OWNSETTINGS(const std::string& path) {
    SETTINGS s;
    if (!READSETTINGSFILE(path.c_str(), s)) return false;
    const std::string_view bottom = s.bottom;
    if (s.displaymode != 1 || s.field1[0] != '\0' || s.top != TOPLINE) return false;
    if (s.outputflag == 1) return bottom == WORKLINE;
    return s.outputflag == 0 &&
           (bottom == SHORTLINE || (bottom.starts_with(KEPTIN) && bottom.ends_with("/printer.wrk")));
}

// Writes the practice settings. The bottom row names the results file when
// it fits the row's 80 columns and the settings file can hold its
// characters, and says where it lies otherwise.
bool WRITESETTINGS(const std::string& orbaset, const std::string& path, const std::string& results) {
    const std::string bottom = std::string(KEPTIN) + results + "/printer.wrk";
    auto write = [&](const std::string& line, bool quiet) {
        return RUNTOOL({orbaset, "--display", "1", "--output", "0", "--top", std::string(TOPLINE),
                        "--bottom", line, path},
                       quiet) == 0;
    };
    return (bottom.size() <= 80 && write(bottom, true)) || write(std::string(SHORTLINE), false);
}

// The end of orba --wait: a window that a desktop's menu opened for orba
// closes when orba ends, so its last line (where the results are, or why
// nothing started) would vanish unread. Asks for Enter and waits for it;
// keys typed before the question are dropped so that none answers it, and
// the end of the input ends the wait too.
void WAITFORENTER() {
    std::fflush(stderr);
    std::fputs("Press Enter to close this window\n", stdout);
    std::fflush(stdout);
    if (::isatty(STDIN_FILENO) != 0) ::tcflush(STDIN_FILENO, TCIFLUSH);
    for (int c = std::getchar(); c != EOF && c != '\n' && c != '\r'; c = std::getchar()) {
    }
}

// orba without its --wait: the exit status.
int ORBA(const std::vector<std::string_view>& args, const char* argv0) {
    std::string named;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "-h" || a == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orba %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
            return 0;
        }
        if (a == "--folder") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fputs(NEEDSFOLDER, stderr);
                return 2;
            }
            named = args[++i];
        } else if (a.starts_with("--folder=")) {
            named = a.substr(9);
            if (named.empty()) {
                std::fputs(NEEDSFOLDER, stderr);
                return 2;
            }
        } else {
            std::fprintf(stderr, "orba: unknown argument '%s'; see orba --help\n",
                         std::string(a).c_str());
            return 2;
        }
    }

    ORBAFOLDER f;
    std::string error;
    if (!CHOOSEFOLDER(named, f, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string programs = PROGRAMFOLDER(argv0);
    for (const char* program : {"velmoran", "ordalis", "orbaset"}) {
        const std::string path = programs + "/" + program;
        if (::access(path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "orba: %s is missing; it must lie beside orba\n", path.c_str());
            return 1;
        }
    }
    if (!MAKEFOLDERS(f, &error) || !LOCKFOLDER(f, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    // The practice settings are written afresh at every start, so that they
    // name the results folder of this start; the user's own are kept.
    const std::string settings = f.workdir + "/orba.sys";
    if (::access(settings.c_str(), F_OK) != 0 || OWNSETTINGS(settings)) {
        if (!WRITESETTINGS(programs + "/orbaset", settings, f.results)) return 1;
    } else {
        std::printf("Keeping your own settings in %s/orba.sys.\n", f.work.c_str());
    }
    std::fflush(stdout);

    // Both folders are the user's alone: a link found in the place of the
    // work file or results.csv was put there by someone else, and the
    // module refuses it rather than write through it.
    if (::setenv("ORBA_DRIVE_B", f.resultsdir.c_str(), 1) != 0 ||
        ::setenv(WFNOFOLLOWVARIABLE, "1", 1) != 0 || ::chdir(f.workdir.c_str()) != 0) {
        std::fprintf(stderr, "orba: cannot enter %s: %s\n", f.work.c_str(), std::strerror(errno));
        return 1;
    }
    const int status = RUNJOB({programs + "/velmoran"});
    // The shell refuses to start with status 1 (no terminal) after saying
    // why; 127: it could not be run. Then there is nothing to report.
    if (status == 1 || status == 127) return status;

    // Output flag 0 sends the results to drive B; any other keeps them in
    // the work folder, where the shell removes its printer.wrk when the user
    // leaves.
    SETTINGS s;
    if (READSETTINGSFILE(settings.c_str(), s) && s.outputflag == 0) {
        const std::string results = f.results + "/printer.wrk";
        struct stat st {};
        if (::stat((f.resultsdir + "/printer.wrk").c_str(), &st) == 0 && st.st_size > 0)
            std::printf("Your results are in %s, the report, and results.csv beside it, for "
                        "other programs\n",
                        results.c_str());
        else
            std::printf("No results yet; they will be kept in %s and results.csv beside it\n",
                        results.c_str());
    } else {
        std::printf("Your settings in %s keep the results in %s/printer.wrk, which the shell "
                    "removes when you leave it.\n",
                    (f.work + "/orba.sys").c_str(), f.work.c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // --wait anywhere on the line; the other arguments are orba's as given.
    bool wait = false;
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // The folder after --folder is a folder, whatever its name.
        if (a == "--folder" && i + 1 < argc) {
            args.push_back(a);
            args.emplace_back(argv[++i]);
        } else if (a == "--wait") {
            wait = true;
        } else {
            args.push_back(a);
        }
    }
    const int status = ORBA(args, argv[0]);
    if (wait) WAITFORENTER();
    return status;
}
