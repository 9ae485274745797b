#include "hub/frmMain.h"

#include <QLabel>

using namespace Qt::StringLiterals;

frmMain::frmMain(const Platform& platform, QWidget* parent) : QMainWindow(parent), m_platform(platform)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"はこにわ～"_s);
    auto* label = new QLabel(u"はこにわ～"_s, this);
    label->setObjectName(u"lblTitle"_s);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(330, 260);
}
