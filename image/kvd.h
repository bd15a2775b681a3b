// The screen-image file screens.kvd: 4000-byte screen images one after the
// other, appended through a DOS text stream, so every byte 0x0A of an image
// is stored as the pair 0x0D 0x0A. Writing appends one image; reading undoes
// the pair translation and cuts the byte stream into whole images, and tells
// a damaged or cut file from one that only ends in end-of-file marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "image/image.h"

// ---- Writing ------------------------------------------------------------------

// Appends one image to the file at path (created when missing). A 0x1A that
// ends an earlier image stays; only end-of-file marks after the last whole
// image are replaced. Only a regular file (or a new one) takes the image, as
// DOSAPPEND opens it. False when the file cannot be opened or written.
bool KVDAPPEND(const char* path, const ScreenImage& image);

// ---- Reading ------------------------------------------------------------------

// Decoder state for a screens.kvd stream, fed in pieces of any size.
struct KVDREADER {
    ScreenImage image{};          // the image being filled
    size_t filled = 0;            // its bytes so far
    bool onlyeof = true;          // every byte of the partial image is 0x1A
    bool pendingcr = false;       // a 0x0D waits to see whether 0x0A follows
    long long offset = 0;         // stored bytes consumed
    long long images = 0;         // whole images found
    long long lonelf = 0;         // 0x0A bytes stored without their 0x0D
    long long firstlonelf = -1;   // file offset of the first of them
};

// Called for every whole image with its number, from 1; returns false to
// stop reading.
using KVDIMAGE = std::function<bool(const ScreenImage& image, long long number)>;

// Adds one decoded image byte; true when it completed an image.
bool KVDPUT(KVDREADER& r, uint8_t b);

// Feeds stored bytes; calls onimage for every whole image. Returns false
// when onimage stopped the reading.
bool KVDFEED(KVDREADER& r, std::string_view stored, const KVDIMAGE& onimage);

// Ends the stream: a carriage return still waiting is an image byte of its own.
bool KVDFINISH(KVDREADER& r, const KVDIMAGE& onimage);

// True when bytes are left over after the last whole image that are not just
// end-of-file marks (0x1A), that is when the last image was cut short.
bool KVDTRUNCATED(const KVDREADER& r);
