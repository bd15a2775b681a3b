// The screen-image file: appending an image, and reading images back with
// the pair translation undone.
#include "image/kvd.h"

#include <cstdio>

#include "dostext/dosfile.h"

// Appends the image as DOS text, keeping every whole image already there.
bool KVDAPPEND(const char* path, const ScreenImage& image) {
    FILE* f = DOSAPPEND(path, SCREEN_BYTES);
    if (f == nullptr) return false;
    const bool written = DOSWRITE(f, image.data(), image.size());
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

// Adds one decoded image byte; true when it completed an image.
bool KVDPUT(KVDREADER& r, uint8_t b) {
    r.image[r.filled++] = b;
    if (b != 0x1A) r.onlyeof = false;
    if (r.filled < r.image.size()) return false;
    r.filled = 0;
    r.onlyeof = true;
    ++r.images;
    return true;
}

// Feeds stored bytes, turning each 0x0D 0x0A pair back into 0x0A.
bool KVDFEED(KVDREADER& r, std::string_view stored, const KVDIMAGE& onimage) {
    for (const char ch : stored) {
        const auto b = static_cast<uint8_t>(ch);
        const long long at = r.offset++;
        bool done = false;
        if (r.pendingcr) {
            r.pendingcr = false;
            if (b == 0x0A) {
                if (KVDPUT(r, 0x0A) && !onimage(r.image, r.images)) return false;
                continue;
            }
            done = KVDPUT(r, 0x0D);
            if (done && !onimage(r.image, r.images)) return false;
        }
        if (b == 0x0D) {
            r.pendingcr = true;
            continue;
        }
        if (b == 0x0A) {
            // A line feed on its own cannot come from the writer; the file was
            // changed afterwards (line ends converted, say). It can only stand
            // for the byte 0x0A, so it is taken as that and reported.
            if (r.lonelf++ == 0) r.firstlonelf = at;
        }
        if (KVDPUT(r, b) && !onimage(r.image, r.images)) return false;
    }
    return true;
}

// Ends the stream: a carriage return still waiting is an image byte of its own.
bool KVDFINISH(KVDREADER& r, const KVDIMAGE& onimage) {
    if (!r.pendingcr) return true;
    r.pendingcr = false;
    return !KVDPUT(r, 0x0D) || onimage(r.image, r.images);
}

// True when the bytes after the last whole image are not only end marks.
bool KVDTRUNCATED(const KVDREADER& r) { return r.filled > 0 && !r.onlyeof; }
