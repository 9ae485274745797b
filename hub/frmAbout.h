#pragma once

#include <QDialog>

struct SharedServices;
class QLabel;

// The version box: the program's picture, name and version on a blue gradient, with a mail and
// a web address that open in the desktop's mail program and browser.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBands = 156;
    static constexpr int kBandHeight = 2;

    frmAbout(SharedServices& services, int iconDesign, QWidget* parent = nullptr);

    static QString mailAddress();
    static QString webAddress();
    // The colour of gradient band k, from the top.
    static QColor bandColor(int k);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* linkLabel(const QString& text, const QString& name, const QString& address);

    SharedServices& m_services;
};
