// 32-bit geometry that refuses to wrap: an overflow throws, so that the event handler that
// met it is abandoned and the error box reports it.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace virol {

class tdepassement : public std::overflow_error {
public:
    tdepassement() : std::overflow_error("Dépassement de capacité") {}
};

inline std::int32_t somme_controlee(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw tdepassement();
    return r;
}

inline std::int32_t difference_controlee(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw tdepassement();
    return r;
}

inline std::int32_t en_32_bits(std::int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) throw tdepassement();
    return static_cast<std::int32_t>(v);
}

inline std::int32_t produit_controle(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw tdepassement();
    return r;
}

}  // namespace virol
