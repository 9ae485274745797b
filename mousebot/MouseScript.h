#pragma once

#include "mousebot/MouseStep.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Script files (".mb"): one step per line in code page 932 with CR LF line ends; LF alone is
// read too.
class MouseScript {
public:
    // Larger files are no script of ours; reading stops there instead of filling memory.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    struct Loaded {
        QList<MouseStep> steps;
        QString error;  // empty on success, else "<number> CR LF <description>"
    };

    static QList<MouseStep> F_Parse(QByteArrayView bytes);
    static QByteArray F_Serialize(const QList<MouseStep>& steps);

    static Loaded F_Load(const QString& path);
    // Empty on success, else "<number> CR LF <description>"; the old file survives a failure.
    static QString F_Save(const QString& path, const QList<MouseStep>& steps);
};
