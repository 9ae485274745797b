#pragma once

#include "archive/FileJoiner.h"

#include <QObject>
#include <QPointer>
#include <memory>

class IPrompt;
class QWidget;
class clsPrgBar;

// The join command of a window: its checks and questions, a progress bar under a pane of the
// window, the joiner driven between the window's events, and the closing message.
class JoinRun : public QObject {
    Q_OBJECT
public:
    JoinRun(IPrompt& prompt, QWidget* window);
    ~JoinRun() override;

    // Joins the set `piece` belongs to. With `chosenFolder` the output goes into `folderText`
    // (trimmed; it must name an existing folder), else beside the pieces. The bar goes 5 pixels
    // under `pane` (nullptr: no bar). True when the joined file was made.
    bool run(const QString& piece, bool chosenFolder, const QString& folderText, QWidget* pane);
    // The run ends before its next block.
    void requestStop();
    bool isRunning() const { return m_joiner.state() == FileJoiner::State::Running; }
    const FileJoiner& joiner() const { return m_joiner; }

Q_SIGNALS:
    void progress(int percent);

private:
    IPrompt& m_prompt;
    QPointer<QWidget> m_window;
    FileJoiner m_joiner;
    std::unique_ptr<clsPrgBar> m_bar;
};
