// kvdview: shows the screen images that Alt+S appended to screens.kvd, as
// coloured terminal text, plain UTF-8 text or one HTML page.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "kvdview/kvdview.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif

namespace {

// Turns a screen-image stream into one of three output views, showing every image or one picked by
// number. The command line is settled first, then the input is opened and read in pieces; KVDFEED
// gets each piece and calls onimage for the images in it. That callback writes at once, and its
// return value tells the read loop whether to go on. The outcome is gathered in shown, writeok,
// readfailed and the reader's own counts, which are turned into messages and the exit status only
// after the output is flushed.
constexpr const char* USAGE =
    "Usage: kvdview [--ansi | --text | --html] [--image N] FILE\n"
    "Shows the screen images of a screen-image file (screens.kvd), in which the\n"
    "statistics module appends the 80x25 screen at every Alt+S.\n\n"
    "  --ansi      coloured terminal text (the default when standard output is a\n"
    "              terminal and NO_COLOR is unset or empty)\n"
    "  --text      plain UTF-8 text, 25 lines of 80 characters per image (the\n"
    "              default otherwise)\n"
    "  --html      one self-contained HTML page with every image as a grid of\n"
    "              cells in the sixteen PC colours\n"
    "  --image N   only image N, counted from 1\n"
    "  --help      this text\n"
    "  --version   the program's version\n"
    "FILE may be - for standard input. Images follow each other in file order,\n"
    "separated by an empty line in the text views.\n"
    "Exit status: 0 when every image was shown whole, 1 when the file cannot be\n"
    "read, is damaged or cut short, or has no image N, 2 for a wrong command line.\n";

enum class VIEW { ANSI, TEXT, HTML };

// Prints a command-line refusal and gives its status.
int refuse(const char* what, const char* detail = "") {
    std::fprintf(stderr, "kvdview: %s%s\n", what, detail);
    std::fputs("Try 'kvdview --help'.\n", stderr);
    return 2;
}

// Reads an image number: decimal digits only, 1 or more; 0 when unusable.
long long imagenumber(std::string_view text) {
    // Twelve digits at most keep n below 10^12, so the multiplication cannot overflow a long long.
    if (text.empty() || text.size() > 12) return 0;
    long long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        // The text 12 goes 0, 1, 12. Leading zeros are accepted, so 007 gives 7, and a plain 0
        // gives the unusable value 0.
        n = n * 10 + (c - '0');
    }
    return n;
}

// Writes bytes to standard output; false on a write error.
bool emit(std::string_view bytes) {
    // A full count only says that stdio took the bytes; an error can still surface when the buffer
    // is written out, which is why main checks fflush too.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

// The view used when none is named: colour only for a terminal that may have it.
VIEW defaultview() {
    const char* nocolour = std::getenv("NO_COLOR");
    const bool colourwanted = nocolour == nullptr || *nocolour == '\0';
    return isatty(STDOUT_FILENO) && colourwanted ? VIEW::ANSI : VIEW::TEXT;
}

}  // namespace

int main(int argc, char** argv) {
    bool viewchosen = false;
    VIEW view = VIEW::TEXT;
    long long wanted = 0;  // 0: every image
    const char* file = nullptr;
    bool options = true;
    // Arguments are taken from left to right and the first refusal, --help or --version ends the
    // run, so an unknown option before --help still gives status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options && a == "--help") {
            std::fputs(USAGE, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (options && a == "--version") {
            std::printf("kvdview %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (options && (a == "--ansi" || a == "--text" || a == "--html")) {
            const VIEW v = a == "--ansi" ? VIEW::ANSI : a == "--text" ? VIEW::TEXT : VIEW::HTML;
            // Naming the same view twice is accepted; only two different views conflict.
            if (viewchosen && v != view) return refuse("choose one of --ansi, --text and --html");
            view = v;
            viewchosen = true;
            continue;
        }
        if (options && (a == "--image" || a.substr(0, 8) == "--image=")) {
            const char* value = nullptr;
            // The length tells the two forms apart: --image has 7 characters and takes the next
            // argument, while in --image=3 the value starts at index 8. A bare --image= leaves an
            // empty text, which imagenumber turns into 0 and the check below refuses.
            if (a.size() > 7) {
                value = argv[i] + 8;
            } else {
                if (i + 1 >= argc) return refuse("missing number after --image");
                value = argv[++i];
            }
            wanted = imagenumber(value);
            if (wanted < 1) return refuse("--image needs an image number from 1, not ", value);
            continue;
        }
        if (options && a == "--") {
            options = false;
            continue;
        }
        // A lone - is one character long and so passes on as the file name; after -- a name such
        // as -x does too.
        if (options && a.size() > 1 && a[0] == '-') return refuse("unknown option ", argv[i]);
        if (file != nullptr) return refuse("more than one file named: ", argv[i]);
        file = argv[i];
    }
    if (file == nullptr) return refuse("no screen-image file named");
    if (!viewchosen) view = defaultview();

    const bool fromstdin = std::string_view(file) == "-";
    const char* name = fromstdin ? "standard input" : file;
    FILE* in = fromstdin ? stdin : std::fopen(file, "rb");
    // The input is opened before the HTML head is written, so a file that cannot be opened leaves
    // standard output empty.
    if (in == nullptr) {
        std::fprintf(stderr, "kvdview: %s: cannot be read: %s\n", name, std::strerror(errno));
        return 1;
    }

    KVDREADER reader;
    long long shown = 0;
    bool writeok = true;
    if (view == VIEW::HTML) writeok = emit(KVDHTMLHEAD(std::string(name) + ": screen images"));
    // Draws one whole image in the chosen view; false once nothing more is wanted.
    auto onimage = [&](const ScreenImage& image, long long number) {
        // Returning true passes over this image but keeps the reader going towards the wanted one.
        if (wanted != 0 && number != wanted) return true;
        if (view == VIEW::HTML) {
            // emit stands to the left of && so that it still runs after an earlier failure, while
            // writeok, once false, stays false.
            writeok = emit(KVDHTMLIMAGE(image, std::string(name) + ": image " +
                                                   std::to_string(number))) && writeok;
        } else {
            if (shown > 0) writeok = emit("\n") && writeok;
            writeok = emit(view == VIEW::ANSI ? KVDANSI(image) : KVDTEXT(image)) && writeok;
        }
        ++shown;
        // Reading ends after the one wanted image, or as soon as a write has failed.
        return wanted == 0 && writeok;
    };

    bool more = true;
    bool readfailed = false;
    std::string buffer(1 << 16, '\0');
    while (more) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n > 0) more = KVDFEED(reader, std::string_view(buffer.data(), n), onimage);
        // A short read means end of input or an error. Input that fills the buffer exactly goes
        // round once more and ends on a read of 0 bytes.
        if (n < buffer.size()) {
            if (std::ferror(in)) readfailed = true;
            break;
        }
    }
    // Kept now because the closing and output calls below may change errno before the message is
    // printed.
    const int readerrno = errno;
    // Finishing is skipped after a read error or an early stop, since the reader has then not seen
    // the true end of the input.
    if (more && !readfailed) more = KVDFINISH(reader, onimage);
    if (!fromstdin) std::fclose(in);

    if (view == VIEW::HTML) writeok = emit(KVDHTMLTAIL(shown == 0)) && writeok;
    writeok = std::fflush(stdout) == 0 && writeok;

    int status = 0;
    if (readfailed) {
        std::fprintf(stderr, "kvdview: %s: read error after %lld bytes: %s\n", name,
                     reader.offset, std::strerror(readerrno));
        status = 1;
    }
    if (reader.lonelf > 0) {
        std::fprintf(stderr,
                     "kvdview: %s: damaged: %lld line feed%s without a carriage return, the "
                     "first at byte offset %lld; each was taken as the byte 0x0A\n",
                     name, reader.lonelf, reader.lonelf == 1 ? "" : "s", reader.firstlonelf);
        status = 1;
    }
    // A stop after the one wanted image leaves the rest of the file unread.
    const bool readall = more && !readfailed;
    // After 3 whole images the incomplete one is number 4, hence images + 1 in the message.
    if (readall && KVDTRUNCATED(reader)) {
        std::fprintf(stderr,
                     "kvdview: %s: image %lld is cut short: only %zu of its %d bytes are "
                     "there, so it is not shown\n",
                     name, reader.images + 1, reader.filled, SCREEN_BYTES);
        status = 1;
    }
    // After a read error the wanted image might lie beyond the failure, so its absence is not
    // claimed.
    if (wanted != 0 && shown == 0 && !readfailed) {
        std::fprintf(stderr, "kvdview: %s: there is no image %lld: the file holds %lld whole "
                     "image%s\n", name, wanted, reader.images, reader.images == 1 ? "" : "s");
        status = 1;
    }
    if (!writeok) {
        std::fprintf(stderr, "kvdview: write error on standard output\n");
        status = 1;
    }
    return status;
}
