#pragma once
// Writers of one category folder, in any process of this program on this
// machine, take turns: the check that a play's file is still the one that was
// read and the write that replaces it are one step, so a store and a settle
// of the same play never both believe they saw the file last.

#include <QString>

namespace tactivo {

class FolderLock {
public:
    // Waits until no other process holds the folder's lock, then holds it
    // until destroyed. A folder that cannot be opened is not locked (the
    // write that follows fails on it anyway).
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace tactivo
