// The precedence graph: vertices of simultaneous endpoints in columns of time, the
// reduced edges between them, their vertical layout and the status text.
#pragma once

#include "graph/noeuds.h"
#include "platform/canvas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace virol {

class tgrille;

class tgraphe {
public:
    tgraphe() = default;
    tgraphe(const tgraphe&) = delete;
    tgraphe& operator=(const tgraphe&) = delete;

    void vide();
    void construit(const tgrille& grille);
    void dessine(canvas& c) const;
    trect cadre() const;

    tsommet* sommet(int i) const;
    int dernier_sommet() const { return static_cast<int>(sommets_.size()) - 1; }
    ttrait* trait(int i) const;
    int dernier_trait() const { return static_cast<int>(traits_.size()) - 1; }
    void ajoute_trait(std::unique_ptr<ttrait> t);
    // The first vertex whose noms holds the name, and the name's index inside it (-1 if none).
    tsommet* sommet_de(std::string_view nom, int& indice) const;
    bool atteint(const tsommet* v, const tsommet* w) const;
    bool chemin_indirect(const tsommet* v, const tsommet* w) const;
    const std::string& statut() const { return statut_; }

private:
    std::vector<std::unique_ptr<tsommet>> sommets_;
    std::vector<std::unique_ptr<ttrait>> traits_;
    std::string statut_;
};

}  // namespace virol
