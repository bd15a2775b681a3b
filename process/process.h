// Child programs as the menu shell and the orba command start and follow
// them: where the running program lies, the folders of a search list such
// as PATH, a process's state in /proc, a wait for a child that follows its
// stops, and the exit status a shell gives for a wait status. What each
// program does around them (the DOS program search and the standard-error
// reader of the shell, orba's job and terminal) stays in its own folder.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// The running program's own file, symbolic links followed, from
// /proc/self/exe; empty where /proc cannot tell (not mounted).
std::string PROCESSSELF();

// The folder of a path: all before its last '/', "/" for a file at the
// root, empty for a name without a folder (or an empty path).
std::string PROCESSFOLDEROF(const std::string& path);

// The folders of a search list as PATH holds it, in order, split at its
// colons; an empty entry (a colon at either end, two together) is the
// current folder ".". An empty list is one empty entry, as for the shells.
std::vector<std::string> PROCESSPATH(std::string_view list);

// The state letter ('R', 'S', 'T' when stopped, 'Z' when it has ended and
// waits for its parent) and the parent of a process, from /proc/PID/stat.
// False when /proc cannot tell (not mounted, or the process is gone).
bool PROCESSSTATE(pid_t pid, char* state, pid_t* parent);

// What a caller does when the child it follows has stopped: pid is the
// child, status its wait status (WIFSTOPPED).
using PROCESSSTOP = void (*)(pid_t pid, int status);

// Waits for the child pid to end, through interrupted waits, calling onstop
// for each of its stops (none: the stops are waited through) and waiting on. Returns pid with the wait status of
// its end in *status, or -1 with errno as the wait left it (no such child).
pid_t PROCESSFOLLOW(pid_t pid, int* status, PROCESSSTOP onstop);

// The exit status a shell gives for a wait status: the child's own exit
// code, 128 + the signal that ended it, 1 for anything else.
int PROCESSSTATUS(int status);
