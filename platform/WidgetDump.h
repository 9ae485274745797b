#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QAction;
class QSocketNotifier;
class QWidget;

// Writes what every window of the program shows to the file named by HAKONIWA_WIDGET_DUMP, as
// JSON, when the program quits and each time it receives SIGUSR1. Developers compare a window
// with what it should show through it; automated checks drive a program and read back what it shows.
class WidgetDump : public QObject {
    Q_OBJECT
public:
    // Installs the dump when HAKONIWA_WIDGET_DUMP is set; does nothing otherwise.
    static void installFromEnvironment();

    explicit WidgetDump(QString path, QObject* parent = nullptr);
    ~WidgetDump() override;

    // Writes the file now, through a temporary file and a rename. False when it cannot be written.
    bool write() const;

    static QJsonObject snapshot();
    static QJsonObject describe(const QWidget* widget);
    static QJsonArray describeActions(const QList<QAction*>& actions);

private:
    static void onSignal(int);
    void onSignalPipe();

    QString m_path;
    QSocketNotifier* m_notifier = nullptr;
};
