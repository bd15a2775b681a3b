// Keys typed ahead, handed from the terminal console to a child program and
// back (the character set handed with them is chosen in terminal_charset.cpp).
//
// Keys typed ahead are kept, as a PC's keyboard buffer kept them across
// program starts: input bytes are decoded only as far as the program asks
// for events, and what was read but not yet decoded goes with the terminal
// to a child program (TYPEAHEAD_VARIABLE) and comes back from it when it
// ends.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "keydecode.h"
#include "terminal_state.h"

namespace terminal {

namespace {

// Typeahead handed between the menu shell and a child it starts: the shell
// makes a local socket pair for that one child and writes into it a random
// token, then the bytes it had read but not used; TYPEAHEAD_VARIABLE names
// the child's end and the token ("FD:TOKEN"). A child takes the keys only
// when FD is a local stream socket made by its own parent process whose
// first bytes are that token; anything else is ignored whole, and nothing
// is read from or written to FD then. A child that takes them writes
// TYPEAHEAD_TAKEN on the socket first and, at its end, what it left unread;
// after a child that did not (another program) the bytes are the shell's
// again. No write on the way back ever waits: what a full socket does not
// take at once is dropped.
constexpr const char* TYPEAHEAD_VARIABLE = "ORBA_TYPEAHEAD";
constexpr size_t TYPEAHEAD_TOKEN = 32;  // hexadecimal digits of the token
constexpr char TYPEAHEAD_TAKEN = '+';
constexpr size_t TYPEAHEAD_LIMIT = 16384;  // bytes handed on at most

int typeahead_back = -1;  // a child: where what it leaves unread goes at its end
int typeahead_pipe = -1;  // the shell: its end of the socket the child's leftover comes back on
int typeahead_child = -1; // the shell: its copy of the child's end, closed at resume
bool from_parent = false; // a child: the keys came from the parent that started it
std::string handed_on;    // the shell: the bytes handed on, kept for a child that did not take them

// The input read but not yet used: the bytes read ahead, after those of a
// key the decoder has begun (escape sequences only; a paste or control
// string in progress is not handed on). At most TYPEAHEAD_LIMIT bytes.
std::string unread_input() {
    std::string rest;
    if (decoder.inside == KeyDecoder::KEYS && decoder.events.empty()) rest = decoder.pending;
    rest.append(inbuf, inat, std::string::npos);
    if (rest.size() > TYPEAHEAD_LIMIT) rest.resize(TYPEAHEAD_LIMIT);
    return rest;
}

// A token no other start shares: random bytes from the kernel, in
// hexadecimal (the clock and the process id where those are not to be had).
std::string typeahead_token() {
    unsigned char raw[TYPEAHEAD_TOKEN / 2] = {};
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        struct timespec ts {};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        unsigned long long mix[2] = {static_cast<unsigned long long>(ts.tv_nsec) ^
                                         (static_cast<unsigned long long>(ts.tv_sec) << 20),
                                     static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ULL};
        std::memcpy(raw, mix, sizeof raw);
    }
    static constexpr char HEXDIGITS[] = "0123456789abcdef";
    std::string token;
    for (unsigned char c : raw) {
        token += HEXDIGITS[c >> 4];
        token += HEXDIGITS[c & 15];
    }
    return token;
}

// Sends all of bytes on a socket without waiting; false when it does not
// take them all at once (full, or gone).
bool send_now(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = ::send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(w));
    }
    return true;
}

// Reads what a socket holds now, up to limit bytes, without waiting.
std::string receive_now(int fd, size_t limit) {
    std::string got;
    char buf[4096];
    while (got.size() < limit) {
        const ssize_t r = ::recv(fd, buf, std::min(sizeof buf, limit - got.size()), MSG_DONTWAIT);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got.append(buf, static_cast<size_t>(r));
    }
    return got;
}

// The descriptor of a well-formed "FD:TOKEN" value, or -1.
int typeahead_descriptor(std::string_view value, std::string_view& token) {
    const size_t colon = value.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 6) return -1;
    int fd = 0;
    for (size_t i = 0; i < colon; ++i) {
        if (value[i] < '0' || value[i] > '9') return -1;
        fd = fd * 10 + (value[i] - '0');
    }
    token = value.substr(colon + 1);
    if (fd <= 2 || token.size() != TYPEAHEAD_TOKEN) return -1;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return -1;
    return fd;
}

// Whether fd is the socket the parent made for this process and wrote the
// token into first: a local stream socket whose other end the parent
// process created, the token waiting at its head. Looks without taking.
bool from_our_parent(int fd, std::string_view token) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    int domain = 0, type = 0;
    socklen_t len = sizeof domain;
    if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &len) != 0 || domain != AF_UNIX) return false;
    len = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM) return false;
    struct ucred peer {};
    len = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.pid != ::getppid())
        return false;
    char head[TYPEAHEAD_TOKEN];
    const ssize_t r = ::recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    return r == static_cast<ssize_t>(sizeof head) && token == std::string_view(head, sizeof head);
}

}  // namespace

// Hands the unread input to a child program: a socket pair for this one
// child, the token and the keys written into it, and the variable naming
// the child's end and the token. Where that cannot be made the keys stay.
void hand_on_typeahead() {
    const std::string rest = unread_input();
    inbuf.clear();
    inat = 0;
    keydecode_reset(decoder);
    handed_on = rest;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
    const std::string token = typeahead_token();
    if (!send_now(fds[0], token) || !send_now(fds[0], rest) || ::fcntl(fds[1], F_SETFD, 0) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    typeahead_pipe = fds[0];
    typeahead_child = fds[1];  // inherited by the child
    const std::string value = std::to_string(fds[1]) + ":" + token;
    ::setenv(TYPEAHEAD_VARIABLE, value.c_str(), 1);
}

// Takes back what the child left unread, ahead of what is typed since.
void take_back_typeahead() {
    ::unsetenv(TYPEAHEAD_VARIABLE);
    if (typeahead_child >= 0) {
        ::close(typeahead_child);
        typeahead_child = -1;
    }
    std::string back;
    if (typeahead_pipe >= 0) {
        back = receive_now(typeahead_pipe, TYPEAHEAD_LIMIT + 1);
        ::close(typeahead_pipe);
        typeahead_pipe = -1;
    }
    const std::string first = !back.empty() && back[0] == TYPEAHEAD_TAKEN ? back.substr(1) : handed_on;
    inbuf = first + inbuf.substr(inat);
    inat = 0;
    handed_on.clear();
}

// A child of the shell: the bytes the shell had read ahead become the first
// input, and the socket is kept for what is left unread at the end. A value
// that does not come from the parent is ignored whole; the variable goes in
// any case, so that no child of ours sees it.
void receive_typeahead() {
    const char* told = std::getenv(TYPEAHEAD_VARIABLE);
    if (told == nullptr) return;
    const std::string value = told;
    ::unsetenv(TYPEAHEAD_VARIABLE);
    std::string_view token;
    const int fd = typeahead_descriptor(value, token);
    if (fd < 0 || !from_our_parent(fd, token)) return;
    const std::string got = receive_now(fd, TYPEAHEAD_TOKEN + TYPEAHEAD_LIMIT);
    if (got.size() < TYPEAHEAD_TOKEN) return;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    from_parent = true;
    typeahead_back = fd;
    send_now(fd, std::string_view(&TYPEAHEAD_TAKEN, 1));
    inbuf = got.substr(TYPEAHEAD_TOKEN) + inbuf.substr(inat);
    inat = 0;
}

// At the end, what was read and not used goes back to the shell, as much
// as the socket takes at once.
void return_typeahead() {
    if (typeahead_back < 0) return;
    send_now(typeahead_back, unread_input());
    ::close(typeahead_back);
    typeahead_back = -1;
    inbuf.clear();
    inat = 0;
}

// Whether the keys came from the parent that started this program.
bool keys_from_parent() { return from_parent; }

}  // namespace terminal
