#pragma once
#include <QByteArrayView>
#include <QString>

#include <dirent.h>

// One pass over a folder's entries ("." and ".." left out), in the order the file system
// gives them. Types come from the listing itself where the file system records them, so a
// listing of many cards examines none of them until asked; an entry is looked up relative to
// the open folder, not by its whole path. A folder that cannot be read lists nothing.
class FolderListing {
public:
    explicit FolderListing(const QString& folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Moves to the next entry; false at the end.
    bool next();
    QString name() const;
    // The name's bytes as the file system holds them, valid until the next move.
    QByteArrayView nameBytes() const { return QByteArrayView(m_name); }
    // A real folder: a symbolic link to one is not.
    bool isFolder() const;

private:
    DIR* m_dir = nullptr;
    const char* m_name = nullptr;
    unsigned char m_type = 0;
};
