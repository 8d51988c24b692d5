// What the reading yardsticks do with a file: its bytes read into a buffer kept by the caller.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virol::etalons {

// Open, fstat, read to the size it told, close; the bytes read.
inline std::size_t lit_dans(const std::string& chemin, std::string& octets) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    octets.resize(static_cast<std::size_t>(st.st_size));
    std::size_t lu = 0;
    while (lu < octets.size()) {
        const ssize_t n = ::read(fd, octets.data() + lu, octets.size() - lu);
        if (n <= 0) break;
        lu += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return lu;
}

// The line breaks among the first lu bytes, found with memchr.
inline std::size_t compte_lignes(const std::string& octets, std::size_t lu) {
    std::size_t lignes = 0;
    for (const char* p = octets.data();
         const void* t = std::memchr(p, '\n', static_cast<std::size_t>(octets.data() + lu - p));
         p = static_cast<const char*>(t) + 1)
        ++lignes;
    return lignes;
}

}  // namespace virol::etalons
