#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include <sys/stat.h>

// A cabinet built from files on disk, written in one go at the end (the format puts sizes and
// offsets of every file in its header).
class CabWriter {
public:
    CabWriter();
    ~CabWriter();
    CabWriter(const CabWriter&) = delete;
    CabWriter& operator=(const CabWriter&) = delete;

    // The file at `path` goes in as `name` ("/" separated); it is read when the cabinet is written.
    void add(const QByteArray& path, const QString& name, const struct stat& status);
    int count() const;
    // Writes the cabinet into the existing file at `path` (the creator's temporary file).
    // `stopRequested` is asked before each file; true abandons the write. Empty on success,
    // else the reason in Japanese.
    QString write(const QString& path, const std::function<bool()>& stopRequested);

    // The library's state; public only so its callbacks can reach it.
    struct Private;

private:
    std::unique_ptr<Private> d;
};
