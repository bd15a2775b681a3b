// A small PNG reader for the browser test: 8-bit RGB or RGBA images without
// interlacing, which is what the browser writes for a screenshot. The pixels
// come back as RGB triples, row by row.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Turns the bytes of a PNG into an RGB pixel array in three stages. The chunk walk takes the size
// and channel count from the header and gathers the compressed data, zlib inflates that into
// filtered rows, and a loop undoes each row's filter using the decoded row above. Failures come
// back as text in the result's error field, not as exceptions, so callers check it before using
// the pixels; width and height may already be set by then.
struct PNGIMAGE {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
    std::string error;         // empty when the file was read
};

// Big-endian 32-bit number at p.
inline uint32_t PNGU32(const uint8_t* p) {
    // Widening to 32 bits before shifting keeps a top byte of 0x80 or more out of the sign bit of
    // int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The Paeth predictor of the PNG filters.
inline int PNGPAETH(int a, int b, int c) {
    // Ties go to a, then b. With a=10, b=20, c=12, p is 18 and the distances are 8, 2 and 6, so b
    // is returned.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Decodes the bytes of a PNG file.
inline PNGIMAGE PNGREAD(const std::string& file) {
    PNGIMAGE img;
    const auto* d = reinterpret_cast<const uint8_t*>(file.data());
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (file.size() < 8 || std::string(file, 0, 8) != std::string(signature, signature + 8)) {
        img.error = "no PNG signature";
        return img;
    }
    int channels = 0;
    std::string idat;
    // Each chunk has 12 bytes around its body: length, type and a trailing CRC, which is skipped.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t len = PNGU32(d + at);
        const std::string type(file, at + 4, 4);
        if (at + 12 + len > file.size()) break;
        const uint8_t* body = d + at + 8;
        if (type == "IHDR" && len >= 13) {
            img.width = static_cast<int>(PNGU32(body));
            img.height = static_cast<int>(PNGU32(body + 4));
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0) {
                img.error = "not 8-bit RGB or RGBA without interlacing";
                return img;
            }
            channels = body[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // The chunks are pieces of one zlib stream, so they are joined before inflating.
            idat.append(reinterpret_cast<const char*>(body), len);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + len;
    }
    // Zero channels means no header chunk was accepted.
    if (channels == 0 || img.width <= 0 || img.height <= 0 || img.width > 20000 ||
        img.height > 20000) {
        img.error = "no usable image header";
        return img;
    }
    const size_t stride = static_cast<size_t>(img.width) * channels;
    // Each row has a leading filter byte: 2x3 RGB pixels need (6 + 1) * 3 = 21 bytes.
    std::vector<uint8_t> raw((stride + 1) * img.height);
    uLongf rawlen = raw.size();
    if (uncompress(raw.data(), &rawlen, reinterpret_cast<const Bytef*>(idat.data()),
                   idat.size()) != Z_OK ||
        rawlen != raw.size()) {
        img.error = "image data do not inflate to the image size";
        return img;
    }
    // The first row has no row above, so its filters see zeros.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* line = raw.data() + y * (stride + 1);
        const int filter = line[0];
        for (size_t x = 0; x < stride; ++x) {
            const int a = x >= static_cast<size_t>(channels) ? cur[x - channels] : 0;
            const int b = prev[x];
            const int c = x >= static_cast<size_t>(channels) ? prev[x - channels] : 0;
            int v = line[1 + x];
            switch (filter) {
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += PNGPAETH(a, b, c); break;
                default: break;
            }
            // Filter sums wrap modulo 256: 200 + 100 is stored as 44.
            cur[x] = static_cast<uint8_t>(v);
        }
        // Any alpha byte is dropped here.
        for (int x = 0; x < img.width; ++x)
            for (int k = 0; k < 3; ++k)
                img.rgb[(static_cast<size_t>(y) * img.width + x) * 3 + k] = cur[x * channels + k];
        prev.swap(cur);
    }
    return img;
}
