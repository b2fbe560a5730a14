/*
 * Reads and writes folders for tests: lists every entry beneath a folder, reads and writes whole
 * files, and gives a path's inode.
 */
#include "support/FolderContents.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace FolderContents {

QStringList entriesUnder(const QString& folder)
{
    QStringList found;
    // Hidden and system entries count too, and subfolders are descended; sorting makes the list
    // independent of the file system's order.
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        found << it.next();
    }
    found.sort();
    return found;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents)
{
    // Parent folders are made first, so opening for writing does not fail on a missing folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(contents), contents.size());
}

ino_t inodeOf(const QString& path)
{
    struct stat status = {};
    // 0 where stat fails.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

}
