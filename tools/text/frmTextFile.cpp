// The editor's files: new, open, save, the file pane and files dropped on the text area.
#include "tools/text/frmText.h"

#include "common/DroppedFiles.h"

#include "common/FilePane.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;


// Both areas are cleared, not only the visible one, so the hidden area keeps no old text for a
// later wrap switch.
void frmText::S_New()
{
    if (!m_doc.F_AskSave(this, dialogFolder()))
        return;
    for (QPlainTextEdit* area : m_txtText)
        area->clear();
    m_doc.S_New();
    focusArea();
}

void frmText::S_Open()
{
    if (!m_doc.F_AskSave(this, dialogFolder()))
        return;
    const QString path = m_doc.F_OpenDialog(this, dialogFolder());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (LoadFile(path))
        m_pane->S_ClearFileSelection();
    focusArea();
}

bool frmText::S_Save()
{
    return m_doc.F_Save(this, dialogFolder()) == TextDocument::SaveResult::Saved;
}

bool frmText::S_SaveAs()
{
    return m_doc.F_SaveAs(this, dialogFolder()) == TextDocument::SaveResult::Saved;
}

void frmText::S_Exit()
{
    if (m_doc.F_AskSave(this, dialogFolder()))
        close();
}

bool frmText::S_OpenPath(const QString& path)
{
    if (!m_doc.F_AskSave(this, dialogFolder()))
        return false;
    return LoadFile(path);
}

// When F_Read fails, nothing has been touched. The text goes into the visible area with the caret
// at the start, and S_Loaded is called last so the document's loaded state replaces the change
// that filling the area recorded.
bool frmText::LoadFile(const QString& path)
{
    const std::optional<TextDocument::FileText> file = m_doc.F_Read(this, path);
    if (!file)
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_pane->S_ShowFileFolder(absolute);
    setAreaText(file->text);
    QTextCursor top = activeEditor()->textCursor();
    top.movePosition(QTextCursor::Start);
    activeEditor()->setTextCursor(top);
    m_doc.S_Loaded(absolute, m_doc.text(), *file);
    focusArea();
    return true;
}

void frmText::onPaneFileClicked(const QString& path)
{
    S_OpenPath(path);
}

bool frmText::areaDragEvent(QEvent* event)
{
    // The result tells eventFilter whether the drag was consumed; a dropped file gets the save
    // question like S_OpenPath.
    return DroppedFiles::F_HandleFileDrag(event, [this](const QString& path) {
        if (m_doc.F_AskSave(this, dialogFolder()))
            LoadFile(path);
    });
}
