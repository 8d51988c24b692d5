// Relation tables (CSV) read as a model: units named by any text become elements, each row's
// relation becomes entries the labelling dialog could have made.
#pragma once

#include "model/entree_modele.h"
#include "model/noms_elements.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

// what(): "ligne N : " and the reason, the line counted from 1 in the file.
class techec_table : public std::runtime_error {
public:
    techec_table(int ligne, const std::string& raison);
    int ligne() const { return ligne_; }

private:
    int ligne_;
};

struct ttable_importee {
    std::vector<tentree_modele> entrees;
    tnoms_elements noms = noms_lettres();
};

// The whole table or nothing: throws techec_table at the first bad line. A consistent table
// gives, once per pair of units, entries stating what the whole table's closure gives between
// them, ordered so that the replay records no conflict wherever that can be (see virol-check(1)).
// UTF-8, or else Windows-1252; UTF-16 and UTF-32 are refused. A unit named by a capital letter
// is that element; the other units take the letters left. A table whose model would be too
// large to save is refused.
ttable_importee importe_table(std::string_view octets);

// A cell a spreadsheet would take for a formula (it starts with "=", "+", "-", "@", a tab or a
// carriage return), or such a cell after apostrophes. The CSV export writes such a cell after
// a "'", and the table reader takes one "'" off again where it stands before such a cell, so
// that every text comes back as it was.
bool cellule_a_proteger(std::string_view cellule);

}  // namespace virol
