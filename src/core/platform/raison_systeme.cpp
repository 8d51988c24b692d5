/*
 * Maps an errno value to a short French phrase in one switch: a listed code returns at once, and
 * nothing is kept between calls. Codes that mean the same to the person reading share a phrase,
 * and a value outside the list comes back as a generic phrase with its number.
 */
#include "platform/raison_systeme.h"

#include <cerrno>

namespace virol {

std::string raison_systeme(int erreur) {
    switch (erreur) {
    case ENOENT: return "fichier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EACCES:
    case EPERM: return "permission refusée";
    case ELOOP: return "trop de niveaux de liens symboliques";
    case EISDIR: return "c'est un dossier";
    // The reader refuses what may never end or is no file: a pipe, a device, a socket.
    case EINVAL: return "ce n'est pas un fichier ordinaire";
    case EFBIG: return "fichier trop volumineux";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case EIO: return "erreur d'entrée-sortie";
    case ENOSPC: return "plus de place sur le périphérique";
    case EDQUOT: return "quota de disque dépassé";
    case EPIPE: return "tube fermé par le lecteur";
    case EROFS: return "système de fichiers en lecture seule";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case ENOMEM: return "mémoire insuffisante";
    case EBADF: return "sortie fermée";
    case ENXIO:
    case ENODEV: return "périphérique absent";
    // 0 has no phrase of its own either: it gives "erreur système 0".
    default: return "erreur système " + std::to_string(erreur);
    }
}

}  // namespace virol
