#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// What a folder holds, for tests that check a step left it as it was or changed only one file.
namespace FolderContents {

// Every entry under the folder, links that lead nowhere too, sorted.
QStringList entriesUnder(const QString& folder);

// The bytes of a file; empty when it can't be read.
QByteArray bytesOf(const QString& path);

// Writes a file, making the folders it lies in (a failed write fails the test).
void writeFile(const QString& path, const QByteArray& contents);

// The file's inode, which tells whether the name still names the same file; 0 when there is none.
ino_t inodeOf(const QString& path);

}
