#pragma once
#include "base/UserPrompts.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The shell file operation's rules over the file system, without widgets: move, copy or
// delete of path lists (full paths, each followed by ";"). The questions and the progress go
// through FileOperationQuestions, so the program shows dialogs and tests answer in code.
namespace FileOp {

enum Operation : int { Move = 1, Copy = 2, Delete = 3 };

// The operation flags this implementation honours; others are accepted and ignored
// (deletion is always permanent, whatever AllowUndo says).
enum Flag : quint16 {
    Silent = 0x0004, // no progress window
    NoConfirmation = 0x0010, // every question is answered yes
    AllowUndo = 0x0040,
    NoConfirmMkdir = 0x0200, // create a missing target folder without asking
    NoErrorUi = 0x0400, // errors end the operation without a message
};

// The longest path list one operation takes, its final ";" included.
constexpr int MaxPathList = 8191;

// The entries of a path list; empty entries are dropped.
QStringList PathListEntries(const QString& list);
// Appends path and ";"; false (and nothing appended) when the path holds a ";", which a
// path list cannot express.
bool AppendToPathList(QString& list, const QString& path);
// Cuts a path list into lists of at most limit characters each, between entries. An entry
// longer than limit makes a list of its own rather than being cut.
QStringList SplitPathList(const QString& list, int limit = MaxPathList);

// True when path is folder or lies below it (paths compared as cleaned text).
bool IsSameOrBelow(const QString& path, const QString& folder);

} // namespace FileOp

class FileOperationQuestions {
public:
    virtual ~FileOperationQuestions() = default;
    // A question or an error (MessageStyle buttons | icon); returns a DialogAnswer.
    virtual DialogAnswer ask(const QString& text, MessageStyle style) = 0;
    // Work done so far, in items; false when the user cancelled.
    virtual bool progress(qint64 done, qint64 total, const QString& text) = 0;
};

class FileOperation {
    Q_DECLARE_TR_FUNCTIONS(FileOperation)

public:
    explicit FileOperation(FileOperationQuestions& questions, quint16 flags = 0);

    // True when every item was carried out; false on refusal, error, cancel or a skipped item.
    // A source list longer than MaxPathList is carried out as several operations.
    bool run(int operation, const QString& sources, const QString& target);

private:
    struct Item {
        QString source;
        QString destination; // empty for delete
    };
    enum class Answer { Yes, No, Cancel };

    bool plan(const QStringList& entries, bool several, const QString& target, QList<Item>& items);
    bool expand(const QString& entry, QStringList& paths, bool& wildcard);
    bool checkItem(const Item& item);
    bool prepareTarget(const QString& folder);
    bool confirmDelete(const QList<Item>& items);
    Answer askYesNoCancel(const QString& text);
    bool error(const QString& text);
    bool cannot(const QString& path, const QString& reason);

    bool carry(const Item& item);
    bool moveItem(const QString& source, const QString& destination);
    bool copyItem(const QString& source, const QString& destination);
    bool removeItem(const QString& path);
    bool copyFile(const QString& source, const QString& destination, bool replace);
    bool copyLink(const QString& source, const QString& destination, bool replace);
    Answer resolveClash(const QString& source, const QString& destination);
    bool step(const QString& path);

    FileOperationQuestions& m_questions;
    quint16 m_flags;
    int m_operation = 0;
    QString m_createFolder; // a target folder to create before carrying out
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_skipped = false;
};
