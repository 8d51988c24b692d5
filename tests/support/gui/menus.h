// Finding the main window's menu lines, and reading the message pane, in the GUI tests.
#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

namespace outils {

// The menu's line with exactly this text, "&" included; null without one.
inline QAction* action_nommee(const QMenu* menu, const QString& texte) {
    for (QAction* a : menu->actions())
        if (a->text() == texte) return a;
    return nullptr;
}

// The menu's line texts in order, "-" for a separator.
inline QStringList textes(const QMenu* menu) {
    QStringList t;
    for (const QAction* a : menu->actions()) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

// Every pattern item of the Add-pattern menu, group by group; a group of one pattern is its own item.
inline QList<QAction*> items_patrons(const QMenu* ajouter) {
    QList<QAction*> items;
    for (QAction* groupe : ajouter->actions()) {
        if (!groupe->menu()) {
            if (groupe->data().toInt() != 0) items << groupe;
            continue;
        }
        for (QAction* a : groupe->menu()->actions())
            if (!a->menu() && a->data().toInt() != 0) items << a;
    }
    return items;
}

// The pane's lines, blank ones kept; an empty pane has none.
inline QStringList lignes(const QPlainTextEdit* memo) {
    QStringList l;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) l << b.text();
    if (l.size() == 1 && l.front().isEmpty()) l.clear();
    return l;
}

// The pane's lines without the blank ones.
inline QStringList lignes_non_vides(const QPlainTextEdit* memo) {
    QStringList l;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty()) l << b.text();
    return l;
}

}  // namespace outils
