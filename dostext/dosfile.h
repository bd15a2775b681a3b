// DOS text streams: the files the module appends to are DOS text, so a new
// write replaces the end-of-file marks (0x1A) at their end, and every line
// feed is stored as carriage return and line feed.
#pragma once

#include <cstddef>
#include <cstdio>

// Opens a file for appending as a DOS text stream: trailing end-of-file marks
// (0x1A) are removed first so that new text replaces them. With record > 0
// only marks beyond the last whole record of that size are removed, so a
// record that ends in 0x1A stays whole. Only a regular file (or a new one) is
// opened: a FIFO or a device is refused without waiting. With nofollow a
// symbolic link in the path's last place is refused too, never followed.
// nullptr on failure, with the reason in *reason when it is given.
FILE* DOSAPPEND(const char* path, size_t record = 0, const char** reason = nullptr,
                bool nofollow = false);
// Writes bytes with every 0x0A stored as 0x0D 0x0A, straight to the file:
// whole, or the file is cut back to its length before. Returns false on
// error, with the system's reason in *reason when it is given.
bool DOSWRITE(FILE* f, const void* data, size_t len, const char** reason = nullptr);
// Keeps a stream opened by DOSAPPEND writing to the file its path names now.
// While the open file still is that one (the same device and inode, not
// removed) nothing happens. When it was replaced (an editor's or a backup's
// copy renamed over it) or removed, the path is opened again as DOSAPPEND
// opens it and the new file takes the stream's own descriptor, so that the
// stream its owner holds writes there from now on. False, the stream as it
// was and the reason in *reason, when the path cannot be opened. nofollow
// as DOSAPPEND takes it: the stream was opened so, and is opened again so.
bool DOSFOLLOW(FILE* f, const char* path, size_t record = 0, const char** reason = nullptr,
               bool nofollow = false);
