// libvterm, the headless terminal emulator the terminal tests draw into,
// loaded at run time, so that the test program starts without it and only
// the tests that draw into it say that it is missing.
#pragma once

#include <dlfcn.h>
#include <vterm.h>

#include <type_traits>

struct VtermApi {
    VTerm* (*make)(int, int);
    void (*destroy)(VTerm*);
    void (*set_utf8)(VTerm*, int);
    size_t (*input)(VTerm*, const char*, size_t);
    VTermScreen* (*screen)(VTerm*);
    void (*reset)(VTermScreen*, int);
    int (*cell)(const VTermScreen*, VTermPos, VTermScreenCell*);
    void (*resize)(VTerm*, int, int);
    VTermState* (*state)(VTerm*);
    void (*cursor)(const VTermState*, VTermPos*);
    void (*callbacks)(VTermScreen*, const VTermScreenCallbacks*, void*);
    void (*altscreen)(VTermScreen*, int);
    int (*penattr)(const VTermState*, VTermAttr, VTermValue*);
};

// The library's functions, or nullptr when it cannot be loaded.
inline const VtermApi* vterm_api() {
    static VtermApi api;
    static bool tried = false, loaded = false;
    if (tried) return loaded ? &api : nullptr;
    tried = true;
    void* lib = dlopen("libvterm.so.0", RTLD_NOW);
    if (lib == nullptr) return nullptr;
    bool ok = true;
    auto get = [lib, &ok](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (fn == nullptr) ok = false;
    };
    get(api.make, "vterm_new");
    get(api.destroy, "vterm_free");
    get(api.set_utf8, "vterm_set_utf8");
    get(api.input, "vterm_input_write");
    get(api.screen, "vterm_obtain_screen");
    get(api.reset, "vterm_screen_reset");
    get(api.cell, "vterm_screen_get_cell");
    get(api.resize, "vterm_set_size");
    get(api.state, "vterm_obtain_state");
    get(api.cursor, "vterm_state_get_cursorpos");
    get(api.callbacks, "vterm_screen_set_callbacks");
    get(api.altscreen, "vterm_screen_enable_altscreen");
    get(api.penattr, "vterm_state_get_penattr");
    loaded = ok;
    return ok ? &api : nullptr;
}
