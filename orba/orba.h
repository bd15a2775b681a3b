// The orba command: gives each user a folder of their own (work/ with the
// settings file, results/ as drive B), keeps one session at a time in it,
// and runs the menu shell there as part of orba's own job.
#pragma once

#include <string>
#include <vector>

// The folder that orba keeps work/ and results/ in, and the place of each.
struct ORBAFOLDER {
    std::string base;     // the data folder or the one --folder names, absolute
    std::string work;     // base/work: the shell's folder, with orba.sys
    std::string results;  // base/results: drive B
    bool named = false;   // base is the one --folder names, not the data folder
    // work and results with every symbolic link resolved, once MAKEFOLDERS
    // found them the user's alone: the folders the shell and its modules
    // are sent to, so that a link swapped after the check takes them nowhere
    // else.
    std::string workdir, resultsdir;
};

// The folder orba uses: the one --folder names (made absolute against the
// current folder), or ${XDG_DATA_HOME:-$HOME/.local/share}/orba, a relative
// XDG_DATA_HOME being ignored as the XDG base directory rules say. False,
// with the message in *error, when there is none (no HOME).
bool CHOOSEFOLDER(const std::string& named, ORBAFOLDER& f, std::string* error);

// Makes the folder, its missing parents, work/ and results/, and makes sure
// that the folder and its work/ and results/ are the user's alone: each must
// belong to the effective user, and no one else may write in it (the group's
// and others' write bits off), as ssh asks of its folder. Someone else could
// have put a settings file or a link of theirs into any other, so such a
// folder is refused with one line naming it, its owner or its mode, and
// --folder; nothing is made inside a folder refused. Every folder made here
// is 0700 whatever the umask (the XDG rules for a missing data folder: each
// user's results are private); work/, results/ and the data folder that
// others may read (not write) are made 0700 too, since nobody else could have
// put anything there; the mode of a folder --folder names is the user's and
// is kept. False, with the message in *error, when a folder cannot be made or
// is refused.
bool MAKEFOLDERS(ORBAFOLDER& f, std::string* error);

// Takes the session lock of the folder, an flock on work/orba.lock held by
// the open file (inherited by the shell and its modules, so that the folder
// stays in use while any of them runs), and writes this process's number
// into it. A crashed session leaves no lock behind: the kernel drops it with
// the last open descriptor. False, with the message in *error, when another
// session holds it or the file cannot be made.
bool LOCKFOLDER(const ORBAFOLDER& f, std::string* error);

// Runs a program (argv[0] its path) and waits for it, its standard error
// sent to /dev/null when quiet. Returns its exit status, 128 + the signal
// that ended it, or 127 when it could not be started.
int RUNTOOL(const std::vector<std::string>& argv, bool quiet);

// Runs the program (argv[0] its path) as a child in orba's own process
// group and waits for it to end, following its stops: when it stops, orba
// stops its whole job the same way, so that the job-control shell orba was
// typed into takes the terminal back and reports the job stopped; fg or bg
// continue the whole job, the child with it. The interrupt and quit signals
// are left to the child (orba outlives them to say where the results are);
// a hang-up or termination sent to orba is passed on to it. Returns the
// child's exit status, 128 + the signal that ended it, or 127 when it could
// not be started.
int RUNJOB(const std::vector<std::string>& argv);
