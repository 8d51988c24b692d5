// The memory a benchmark tells: the heap in use and its peak, counted by replacing the global
// operator new (so include this header in one file of a program only), and the peak resident
// size of a fresh run of the same program, whose main answers the option "--pic-memoire=".
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace virol::memoire {

inline std::size_t tas_en_cours = 0, tas_pic = 0;

inline void* compte(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    tas_en_cours += malloc_usable_size(p);
    tas_pic = std::max(tas_pic, tas_en_cours);
    return p;
}
// Out of line, so that the compiler does not pair the free with a new it cannot see replaced.
[[gnu::noinline]] inline void decompte(void* p) {
    if (p != nullptr) tas_en_cours -= malloc_usable_size(p);
    std::free(p);
}

// The heap's growth at its peak while f runs, in bytes.
template <typename F>
double pic_du_tas(F&& f) {
    const std::size_t avant = tas_en_cours;
    tas_pic = tas_en_cours;
    f();
    return static_cast<double>(tas_pic - avant);
}

constexpr std::string_view option = "--pic-memoire=";

// For the fresh run: this process's own peak resident size (VmHWM, which the usage counters
// would mix with the parent's it started as), printed in KB; the exit status.
inline int imprime_pic_resident() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 1;
    char ligne[256];
    long pic = -1;
    while (std::fgets(ligne, sizeof ligne, f) != nullptr)
        if (std::strncmp(ligne, "VmHWM:", 6) == 0) pic = std::strtol(ligne + 6, nullptr, 10);
    std::fclose(f);
    std::printf("%ld\n", pic);
    return pic < 0 ? 1 : 0;
}

// This program run again with option + nom; the peak it prints in KB, or -1.
inline double pic_resident_ko(const std::string& nom) {
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    std::string programme = "/proc/self/exe", argument = std::string(option) + nom;
    char* argv[] = {programme.data(), argument.data(), nullptr};
    pid_t enfant = 0;
    const bool parti = posix_spawn(&enfant, programme.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    std::string lu;
    char tampon[64];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) lu.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int statut = 0;
    if (!parti || ::waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return -1;
    return std::strtod(lu.c_str(), nullptr);
}

}  // namespace virol::memoire

void* operator new(std::size_t n) { return virol::memoire::compte(std::malloc(n == 0 ? 1 : n)); }
void* operator new[](std::size_t n) { return virol::memoire::compte(std::malloc(n == 0 ? 1 : n)); }
void operator delete(void* p) noexcept { virol::memoire::decompte(p); }
void operator delete[](void* p) noexcept { virol::memoire::decompte(p); }
void operator delete(void* p, std::size_t) noexcept { virol::memoire::decompte(p); }
void operator delete[](void* p, std::size_t) noexcept { virol::memoire::decompte(p); }
