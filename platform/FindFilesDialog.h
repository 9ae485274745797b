#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// A file search window: a name pattern, a folder to start in, whether to enter sub-folders, and
// the files found. The search runs in the window's own event loop so it can be stopped.
class FindFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindFilesDialog(const QString& folder, QWidget* parent = nullptr);

    void startSearch();
    void stopSearch() { m_stop = true; }
    bool searching() const { return m_searching; }

protected:
    void reject() override;

private:
    void addResult(const QString& path);
    void setSearching(bool on);
    void openResult();

    QLineEdit* m_pattern;
    QLineEdit* m_folder;
    QCheckBox* m_subFolders;
    QPushButton* m_find;
    QPushButton* m_stopButton;
    QTreeWidget* m_results;
    QLabel* m_status;
    bool m_stop = false;
    bool m_searching = false;
};
