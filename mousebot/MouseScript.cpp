#include "mousebot/MouseScript.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"

using namespace Qt::StringLiterals;

QList<MouseStep> MouseScript::F_Parse(QByteArrayView bytes)
{
    QList<MouseStep> steps;
    const QString text = Cp932::toUnicode(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (const auto step = MouseStep::F_FromFileLine(line))
            steps.append(*step);
    }
    return steps;
}

QByteArray MouseScript::F_Serialize(const QList<MouseStep>& steps)
{
    QByteArray bytes;
    for (const MouseStep& step : steps) {
        // Only digits, dots and TABs: every line is plain ASCII, so code page 932 holds it.
        bytes += step.F_FileLine().toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

MouseScript::Loaded MouseScript::F_Load(const QString& path)
{
    const RegularFile::Result file = RegularFile::read(path, kMaxBytes);
    if (!file.ok()) {
        if (file.error != 0)
            return {{}, AtomicFile::F_SystemError(file.error)};
        return {{}, RegularFile::reason(file, kMaxBytes)};
    }
    return {F_Parse(file.bytes), {}};
}

QString MouseScript::F_Save(const QString& path, const QList<MouseStep>& steps)
{
    return AtomicFile::F_Replace(path, F_Serialize(steps));
}
