// The painter's files: new picture and its size, open, save, the file pane and files dropped on
// the canvas.
#include "tools/paint/frmGraphic.h"

#include "common/DroppedFiles.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PictureFile.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// PNG is read too: it is the picture format a Linux desktop hands around most.
const QString kPattern = u"*.jpg;*.bmp;*.gif;*.ico;*.png"_s;
// Each side of a picture set with "決定" must lie from kMinSide to kMaxSide, ends included.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 2000;

}  // namespace

QWidget* frmGraphic::buildFilePane()
{
    m_pane = new FilePane(*m_services.platform.prompt, m_services.fileExe, m_services.folder);
    // The pane lists only files matching this pattern.
    m_pane->S_SetPattern(kPattern);
    m_pane->setMinimumHeight(150);
    connect(m_pane, &FilePane::fileClicked, this, &frmGraphic::onPaneFileClicked);
    return m_pane;
}

bool frmGraphic::F_AskSave()
{
    // An unchanged picture needs no question, so the caller carries on.
    if (!m_changed)
        return true;
    const MsgAnswer answer = m_services.platform.prompt->message(
        this, u"画像内容が変更されています。\r\n保存しますか？"_s, MsgIcon::Question, MsgButtons::YesNoCancel);
    switch (answer) {
    case MsgAnswer::Yes:
        // What was to follow (a new picture, another file) would throw the unsaved picture
        // away, so it follows only a save that really happened.
        return S_Save();
    // No throws the changes away: both marks are cleared, so a second F_AskSave before any edit
    // asks nothing.
    case MsgAnswer::No:
        showChanged(false);
        m_lblReadOnly->hide();
        return true;
    // Cancel, or any other answer, stops the calling action.
    default:
        return false;
    }
}

void frmGraphic::S_New()
{
    if (!F_AskSave())
        return;
    // The new picture keeps the current size until "決定" is pressed; the boxes are enabled and the
    // width box takes the focus for that.
    setBlankImage(m_canvas->imageSize());
    setWindowTitle(u"無題"_s);
    m_txtWidth->setEnabled(true);
    m_txtHeight->setEnabled(true);
    m_cmdSize->setEnabled(true);
    m_txtWidth->setFocus(Qt::OtherFocusReason);
}

void frmGraphic::S_SetSize()
{
    // Non-finite numbers count as 0, and the rest are clamped before the cast so no int overflows:
    // 5e9 becomes 100000 and is refused as too wide, while -7 becomes -1 and is refused as too
    // narrow.
    auto side = [this](const QLineEdit* box) {
        const double number = m_services.string.F_StrToNumber(box->text());
        return std::isfinite(number) ? int(std::clamp(number, -1.0, 100000.0)) : 0;
    };
    const int width = side(m_txtWidth);
    const int height = side(m_txtHeight);
    // Checks run in this order and only the first failure is shown, with its box focused: width 10
    // and height 3000 report only the small width.
    const struct {
        bool refused;
        QLineEdit* box;
        QString text;
    } checks[] = {
        {width < kMinSide, m_txtWidth, u"入力された幅が小さすぎます。"_s},
        {height < kMinSide, m_txtHeight, u"入力された高さが小さすぎます。"_s},
        {width > kMaxSide, m_txtWidth, u"入力された幅が大きすぎます。"_s},
        {height > kMaxSide, m_txtHeight, u"入力された高さが大きすぎます。"_s},
    };
    for (const auto& check : checks) {
        if (check.refused) {
            m_services.platform.prompt->message(this, check.text, MsgIcon::Exclamation);
            check.box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Only a size that passed every check reaches the canvas; the boxes are then disabled until
    // the next New.
    setBlankImage(QSize(width, height));
    setWindowTitle(u"無題"_s);
    m_txtWidth->setEnabled(false);
    m_txtHeight->setEnabled(false);
    m_cmdSize->setEnabled(false);
    m_canvas->setFocus(Qt::OtherFocusReason);
}

void frmGraphic::S_Open()
{
    if (!F_AskSave())
        return;
    const QStringList chosen = m_services.file.F_GetFileDialog(
        true, this,
        {u"ビットマップ (*.bmp)"_s, u"*.bmp"_s, u"JPEG (*.jpg)"_s, u"*.jpg"_s, u"PNG (*.png)"_s, u"*.png"_s,
         u"アイコン (*.ico)"_s, u"*.ico"_s, u"すべてのファイル"_s, u"*.*"_s},
        m_pane->folder(), u"ファイルオープン"_s, QString(), false);
    if (chosen.isEmpty())
        return;
    // The pane's file selection is cleared only when the file was loaded.
    if (LoadFile(chosen.first()))
        m_pane->S_ClearFileSelection();
}

bool frmGraphic::S_Save()
{
    // A path whose file no longer exists, or a new picture's empty path, falls back to Save As.
    if (!m_documentPath.isEmpty() && QFileInfo(m_documentPath).isFile())
        return F_WriteTo(m_documentPath);
    return S_SaveAs();
}

bool frmGraphic::S_SaveAs()
{
    const QStringList chosen = m_services.file.F_GetFileDialog(
        false, this, {u"ビットマップ(*.bmp)"_s, u"*.bmp"_s, u"すべてのファイル"_s, u"*.*"_s}, m_pane->folder(),
        u"ファイルを保存"_s, u"bmp"_s, false);
    // A dialog closed without a name returns false, so F_AskSave and closeEvent stop.
    if (chosen.isEmpty())
        return false;
    return F_WriteTo(chosen.first());
}

bool frmGraphic::LoadFile(const QString& path)
{
    QString error;
    // The file is read with the canvas's background colour; a null image means failure, with the
    // reason in error.
    const QImage picture = PictureFile::F_Read(path, PaintCanvas::backgroundColor(), &error);
    // On failure the picture, path, title and marks stay as they were.
    if (picture.isNull()) {
        m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
        return false;
    }
    // The running gesture and the text box are dropped before the picture is replaced, so neither
    // reaches the new one.
    abandonGesture();
    m_canvas->hideTextBox(true);
    m_canvas->setImage(picture);
    // The absolute path is stored, so the title, the pane and a later S_Save all use the same full
    // path.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    showDocument(absolute);
    layOutView();
    showChanged(false);
    // The read-only mark reflects the loaded file, not the last one.
    m_lblReadOnly->setVisible(PictureFile::F_IsReadOnly(absolute));
    return true;
}

bool frmGraphic::F_WriteTo(const QString& path)
{
    // The visible picture is written, the same image S_Print uses.
    const QString error = PictureFile::F_Write(path, m_canvas->visibleImage());
    if (!error.isEmpty()) {
        m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
        return false;
    }
    // A successful write clears both marks and makes this path the picture's file, so the next
    // S_Save writes here without asking.
    showChanged(false);
    m_lblReadOnly->hide();
    showDocument(QFileInfo(path).absoluteFilePath());
    return true;
}

void frmGraphic::showDocument(const QString& path)
{
    m_documentPath = path;
    setWindowTitle(path);
    // The pane is pointed at the folder of the shown file.
    m_pane->S_ShowFileFolder(path);
}

void frmGraphic::onPaneFileClicked(const QString& path)
{
    // A click in the pane loads the file only after the save question allows it.
    if (F_AskSave())
        LoadFile(path);
}

bool frmGraphic::canvasDragEvent(QEvent* event)
{
    // Each dropped file path goes through the same save question before it loads.
    return DroppedFiles::F_HandleFileDrag(event, [this](const QString& path) {
        if (F_AskSave())
            LoadFile(path);
    });
}
