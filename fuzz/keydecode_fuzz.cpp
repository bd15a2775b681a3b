// Fuzz target for the key decoder: any bytes, with quiet times in between,
// must give only sound events and leave nothing waiting once the input has
// been quiet for the Esc delay.
//
// With libFuzzer (clang -fsanitize=fuzzer) the entry point below is used as
// it is; built without it (ORBA_FUZZ_MAIN) the program runs the files named
// on its command line, or else a fixed number of pseudo-random inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "console/keydecode.h"

namespace {

// Stops the run on a broken invariant.
void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "keydecode_fuzz: %s\n", what);
        std::abort();
    }
}

// Takes every event out and checks it.
void drain(KeyDecoder& d) {
    ConsoleEvent ev;
    while (keydecode_next(d, ev)) {
        if (ev.kind == ConsoleEvent::KEY) {
            require(ev.key >= 0 && ev.key < 512, "key code out of range");
        } else {
            require(ev.kind == ConsoleEvent::MOUSE, "event of no kind");
            require(ev.buttons >= 0 && ev.buttons <= 3, "mouse buttons out of range");
            require(ev.row >= 1 && ev.col >= 1, "mouse position below 1");
        }
    }
}

}  // namespace

// Byte 0xFE followed by n lets n milliseconds of quiet pass; every other byte
// is input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyDecoder d;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFE && i + 1 < size) {
            keydecode_elapsed(d, data[++i]);
        } else {
            keydecode_feed(d, data[i]);
        }
        require(d.pending.size() <= 64, "pending bytes keep growing");
        drain(d);
    }
    keydecode_elapsed(d, ESC_DELAY_MS);
    require(!keydecode_waiting(d), "bytes still waiting after the Esc delay");
    drain(d);
    return 0;
}

#ifdef ORBA_FUZZ_MAIN
int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        return 0;
    }
    // Random inputs biased towards the bytes sequences are made of.
    std::mt19937 rng(12345);
    const std::string alphabet = "\x1b[O<M;~0123456789ABCDPQRSmHF\x7f\r\n\xc3\xa9\xe2\x94\xf3\xfe";
    for (int run = 0; run < 200000; ++run) {
        std::string bytes(rng() % 40, '\0');
        for (char& c : bytes)
            c = rng() % 4 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::puts("keydecode_fuzz: 200000 inputs, no fault");
    return 0;
}
#endif
