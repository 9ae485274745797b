// The painter's clipboard, clearing, the whole-picture effects and printing.
#include "tools/paint/frmGraphic.h"

#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "platform/PrinterChoice.h"
#include "tools/paint/CanvasView.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PastePlacement.h"
#include "tools/paint/PixelEffects.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPrinter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The busy pointer for as long as it lives, so an early return cannot leave it behind.
struct BusyPointer {
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

void frmGraphic::commitForCommand()
{
    abandonGesture();
    m_canvas->commit();
}

void frmGraphic::S_Copy()
{
    commitForCommand();
    if (!m_canvas->hasSelection())
        return;
    QApplication::clipboard()->setImage(m_canvas->selectionImage());
}

void frmGraphic::S_Cut()
{
    commitForCommand();
    if (!m_canvas->hasSelection())
        return;
    const QRect where = m_canvas->selectionRect();
    QApplication::clipboard()->setImage(m_canvas->selectionImage());
    m_canvas->endSelection();
    m_canvas->erase(where);
}

void frmGraphic::S_Delete()
{
    commitForCommand();
    if (!m_canvas->hasSelection())
        return;
    const QRect where = m_canvas->selectionRect();
    m_canvas->endSelection();
    m_canvas->erase(where);
}

void frmGraphic::S_Paste()
{
    commitForCommand();
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull())
        return;
    const QPoint topLeft = m_canvas->hasSelection()
                               ? m_canvas->selectionRect().topLeft()
                               : PastePlacement::F_TopLeft(m_view->viewport()->size(), picture.size(), m_canvas->pos());
    m_canvas->floatPicture(picture, topLeft);
}

void frmGraphic::S_ClearAll()
{
    if (m_services.platform.prompt->message(this, u"画像を消去してもいいですか？"_s, MsgIcon::Question,
                                            MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    abandonGesture();
    m_canvas->hideTextBox(true);
    m_canvas->clearImage();
    markChanged();
}

void frmGraphic::S_Flip(bool vertical)
{
    // The committed picture is the unflipped one, so undo takes the flip back.
    commitForCommand();
    m_canvas->flip(vertical);
    // A flipped picture is a changed one: closing must not lose it without asking.
    markChanged();
}

void frmGraphic::S_Mosaic()
{
    commitForCommand();
    int size = 0;
    for (;;) {
        const std::optional<QString> answer = m_services.platform.prompt->input(
            this, u"モザイクの大きさを入力してください。\r\n5～30"_s, QString(),
            QString::number(PixelEffects::kDefaultMosaic));
        if (!answer)
            return;
        // Full-width digits from an input method count as digits.
        size = PixelEffects::mosaicSize(m_services.string.F_StrToNumber(answer->normalized(QString::NormalizationForm_KC)));
        if (size == 0)
            return;
        if (size > 0)
            break;
    }
    const BusyPointer busy;
    // The picture is worked on in place, so nothing the user does may replace it meanwhile:
    // only painting runs between the blocks.
    m_canvas->mosaic(size, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    markChanged();
}

void frmGraphic::S_Print()
{
    if (m_services.platform.prompt->message(this, u"印刷してよろしいですか？"_s, MsgIcon::Question,
                                            MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    commitForCommand();
    QString error;
    const std::unique_ptr<QPrinter> printer = PrinterChoice::F_Printer(&error);
    if (printer) {
        printer->setDocName(windowTitle());
        error = printPicture(*printer, m_canvas->visibleImage());
    }
    if (!error.isEmpty())
        m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
}

QString frmGraphic::printPicture(QPrinter& printer, const QImage& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return u"印刷を開始できません。"_s;
    // At its size on the screen: one pixel is 15 twips, a 96th of an inch.
    const double scale = printer.resolution() / 96.0;
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
    // Ending the job sends the page to the printer at once.
    if (!painter.end())
        return u"印刷を終了できませんでした。"_s;
    return {};
}
