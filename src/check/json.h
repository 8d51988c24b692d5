// JSON string literals for the checker's output, from the two encodings its texts come in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace virol {

// Model file values are Latin-1 bytes: each byte is one character.
std::string texte_json_latin1(std::string_view octets);
// The program's own texts are UTF-8; a byte that starts no valid sequence is taken as Latin-1,
// so the result is valid JSON whatever came in.
std::string texte_json_utf8(std::string_view octets);

// The same literals appended to the report being written, so that it grows in one buffer.
void ajoute_texte_json_latin1(std::string& r, std::string_view octets);
void ajoute_texte_json_utf8(std::string& r, std::string_view octets);
void ajoute_nombre_json(std::string& r, std::int64_t n);

}  // namespace virol
