#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A picture description: one drawing command per line; a line starting with "#" is a comment. A line is a
// command word, positional arguments and key=value options; text with spaces is quoted
// ("Happy Birthday", font="Liberation Serif").
struct ArtCommand {
    QString op;
    QStringList args;
    QHash<QString, QString> options;
    int line = 0;

    QString option(const QString& key, const QString& fallback = QString()) const
    {
        return options.value(key, fallback);
    }
};

struct ArtScript {
    QString file; // where it was read from; includes are found beside it
    QList<ArtCommand> commands;
};

// Splits one line into words, keeping quoted text together; a quote inside a word ends it
// after the closing quote, so font="Liberation Serif" stays one word. Quotes are removed.
QStringList SplitArtLine(const QString& line);

// Parses the text of a description. An error names the line and what is wrong.
bool ParseArtScript(const QString& text, ArtScript& script, QString* error);
bool ReadArtScript(const QString& file, ArtScript& script, QString* error);
