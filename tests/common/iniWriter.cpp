// Writes keys "<prefix>0" .. "<prefix><count-1>" of section "S", one call each, so that a test
// can run two of these against one settings file at the same time.
// Usage: iniWriter <file> <prefix> <count>; exits 1 when any write was refused.
#include "common/modINI.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i) {
        QString error;
        if (!modINI::F_WriteIni(QStringLiteral("S"), args.at(2) + QString::number(i), QString::number(i),
                                args.at(1), &error)) {
            std::fprintf(stderr, "write %d refused: %s\n", i, qPrintable(error));
            return 1;
        }
    }
    return 0;
}
