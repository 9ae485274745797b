#pragma once

#include "platform/Platform.h"

#include <QMainWindow>

// The hub's main window.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(const Platform& platform, QWidget* parent = nullptr);

private:
    Platform m_platform;
};
