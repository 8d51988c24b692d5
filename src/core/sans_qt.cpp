// The core builds without Qt. A Qt module linked to it, even through another library, brings
// Qt's include folders within its reach, and a Qt include in a core file would then build:
// this stops the build first.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<QObject>)
#error "virol_core voit les en-têtes de Qt : le cœur ne doit lier aucun module Qt"
#endif
