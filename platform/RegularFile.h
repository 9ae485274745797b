#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The one way the suite opens a user's or its own data file. A pipe would block an open or a
// read for ever and a device like /dev/zero never ends, so only regular files (symbolic links
// followed) are read, and never more than a cap. Opening never blocks: a pipe is opened without
// waiting for a writer and then refused.
class RegularFile {
public:
    enum class Status {
        Ok,          // a regular file: read whole, opened, or there to be replaced
        Missing,     // nothing at the path (ENOENT); a writer may create it
        Folder,      // a folder
        NotRegular,  // a pipe, a socket or a device
        TooLarge,    // more bytes than the cap
        Failed,      // the system refused; `error` holds its errno
    };

    struct Result {
        Status status = Status::Failed;
        int error = 0;    // errno of the failed call for Missing and Failed
        mode_t mode = 0;  // the file's mode when it was seen
        qint64 size = 0;  // its size when it was seen
        QByteArray bytes; // read() only: the whole file
        bool ok() const { return status == Status::Ok; }
    };

    // The whole file when it is regular and holds at most `maxBytes`; a file that grows past
    // the cap while it is read counts as too large.
    static Result read(const QString& path, qint64 maxBytes);
    // Opens a regular file for reading; on Ok, `*fd` is a descriptor the caller closes (blocking
    // mode, close-on-exec) and `size` is what may be read from it. `*fd` is -1 otherwise.
    static Result open(const QString& path, int* fd);
    // What a writer would replace, without opening it: Ok for a regular file, Missing when the
    // name is free; links are followed.
    static Result inspect(const QString& path);

    // Why the file was refused, in Japanese without the path; empty for Ok.
    static QString reason(const Result& result, qint64 maxBytes = 0);
    // The same as a sentence naming the file.
    static QString message(const QString& path, const Result& result, qint64 maxBytes = 0);
};
