// The velmoran menu shell: start-up, the opening and notice screens with the
// display-mode toggle, the master menu and the starting of modules.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// ---- Texts of the shell -------------------------------------------------------

extern const char SHELLTITLE[];   // status band title
extern const char PUBLISHERLINE[];  // row 25 of every shell screen
extern const char NOTICEYEAR[];   // the year in the publisher notice box

// ---- Start-up and the opening screens (velmoran.cpp) --------------------------

// The display mode as one digit, formed after the opening screens and
// handed to every module.
extern char DISPLAYDIGIT[2];

// Answers --help and --version on out; returns the exit status then, or -1
// when the arguments are for the shell itself.
int VELMORANOPTIONS(int argc, char** argv, FILE* out);

// The whole shell on the active console; returns the exit status (0).
int VELMORANMAIN(int argc, char** argv);

// Sets up the shell's copy of the screen library and the display mode.
void SHELLSTART();

// The opening screen with its help box and display-mode toggle. Returns
// false when the user left the system from it.
bool OPENINGSCREEN();

// The notice screen; any key continues.
void NOTICESCREEN();

// ---- Master menu and launching (menu.cpp) --------------------------------------

// Module table: entries B to F, index 0 to 4.
extern const char* const MODULEFILES[5];

// Runs the master menu until a module is chosen (returns its index 0 to 4)
// or the user leaves (returns -1, the work file already deleted).
int MASTERMENU();

// The credits screen; any key returns.
void CREDITSSCREEN();

// How the last start of a child program ended, as the launcher saw it.
enum class LaunchEnd {
    UNKNOWN,     // the launcher did not say
    NOTFOUND,    // no program file here, beside the shell or on PATH
    NOTSTARTED,  // found, but the system refused to run it; code: its errno
    EXITED,      // ran and ended; code: the exit status
    SIGNALLED,   // ran and was ended by a signal; code: the signal number
    LOST,        // ran, but its end could not be read; code: the errno of the wait
};
struct LaunchOutcome {
    LaunchEnd end = LaunchEnd::UNKNOWN;
    int code = 0;
    std::string message;  // the last line the child wrote on its standard error
    LaunchOutcome() = default;
    LaunchOutcome(LaunchEnd e, int c, std::string m = {}) : end(e), code(c), message(std::move(m)) {}
};

// Set by the launcher on every start; the notice names its cause from it.
extern LaunchOutcome LASTLAUNCH;

// The last line a module that did not end normally wrote on its standard
// error; the shell writes it there again when it has given the terminal
// back at its end. Empty while no module failed so.
extern std::string MODULEREASON;

// The box lines of the not-available notice for a module: the menu title
// and program file of the module, and how its start ended. Eight lines, or
// more when the module's own reason takes more than three rows (at most
// fourteen). Lines 1, 4 and the last are empty; lines 2-3 and 5 on are whole
// paragraphs, every text line
// indented two columns and padded to 42 characters, so that the box keeps
// its width and no text reaches the frame.
std::vector<std::string> NOTAVAILABLELINES(const std::string& title, const std::string& file,
                                           const LaunchOutcome& how);

// The name of a signal ("SIGSEGV"), or its number for one without a name.
std::string SIGNALNAME(int sig);

// The notice that module index 0 to 4 is not available, naming the cause;
// any key returns.
void NOTAVAILABLE(int index, const LaunchOutcome& how);

// Starts module index 0 to 4 with the display digit, "1" and "1"; shows the
// not-available notice when it does not end with status 0.
void LAUNCHMODULE(int index);

// Deletes printer.wrk in the current directory (a missing file is fine).
void REMOVEWORKFILE();

// ---- Child programs (launch.cpp) -----------------------------------------------

// Starts a program and waits for it: args[0] is the name as the shell knows
// it (ordalis.exe, tutor), the rest its arguments. Returns the exit status,
// -1 when it cannot be started; a child ended by a signal gives 128 + signal.
using LaunchFunction = int (*)(const std::vector<std::string>& args);

// The launcher in use; tests replace it with a double.
extern LaunchFunction LAUNCH;

// The real launcher: finds the program, gives the terminal to it, runs it
// and takes the terminal back.
int STARTPROGRAM(const std::vector<std::string>& args);

// Where a program name is found: its path, and whether it is a batch file
// run through the command interpreter. Empty path when nowhere; refused then
// holds the system's reason (EACCES) when a file of that name was there but
// may not be run, as execvp tells it from a name that is nowhere.
struct FoundProgram {
    std::string path;
    bool batch = false;
    int refused = 0;
};

// The package's folder of module programs (/usr/libexec/orba for the
// package): searched after the shell's own folder and before PATH. The
// build's ORBA_LIBEXECDIR; tests point it elsewhere, empty leaves it out.
extern std::string MODULEFOLDER;
// The folder searched as the shell's own: empty, the folder of the running
// program. Tests point it at a folder of their own, so that the modules built
// beside the test program are not found there.
extern std::string OWNFOLDER;

// Looks for a program in the current directory, the directory of the
// running shell, the folder of module programs, then each PATH directory,
// trying the DOS name rules.
FoundProgram FINDPROGRAM(const std::string& name);

// The directories searched, in order.
std::vector<std::string> SEARCHDIRS();

// The argument vector that starts a found program with the given arguments
// (the command interpreter first for a batch file).
std::vector<std::string> CHILDARGV(const FoundProgram& found, const std::vector<std::string>& args);

// Runs the program at path (looked up in PATH when it has no slash) with an
// argument vector as a child and waits; the status as for LAUNCH. The
// child's standard error is a pipe the shell reads while it runs: every
// byte goes on to the shell's own standard error, and the last line that
// holds text is kept in LASTLAUNCH.message.
int SPAWNWAIT(const std::string& path, const std::vector<std::string>& argv);

// The last line that holds text, of what a program wrote: lines end at a
// line feed or a carriage return; terminal control sequences and other
// control characters are dropped, tabs become blanks, and a character
// beyond ASCII becomes '?'. Fed piece by piece.
struct LASTLINE {
    std::string line;  // the line being written
    std::string last;  // the last finished line that holds text
    int escape = 0;    // inside a control sequence: 1 after ESC, 2 CSI, 3 a string
};
void KEEPLASTLINE(LASTLINE& kept, const char* bytes, size_t n);
// The last line with text, the unfinished one included.
std::string LASTLINEOF(const LASTLINE& kept);

// Sets the console's signal hook so that a running child gets the shell's
// terminating signal and is waited for before the terminal is restored.
void INSTALLCHILDHOOK();

// Pid of the running child, 0 when none.
int RUNNINGCHILD();
