/*
 * Shows help text in a fixed-size dialog with one read-only text box, a monospace font, no
 * wrapping and both scroll bars always visible. Line ends are turned into LF before display, and
 * an event filter on the text box closes the window when Esc is pressed.
 */
#include "help/frmHelp.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmHelp::frmHelp(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_txtHelp(new QPlainTextEdit(this))
{
    setObjectName(u"frmHelp"_s);
    // caption() is static, so startup can use the same title before any window exists.
    setWindowTitle(caption());
    m_txtHelp->setObjectName(u"txtHelp"_s);
    m_txtHelp->setReadOnly(true);
    m_txtHelp->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtHelp->setToolTip(u"ヘルプ内容"_s);
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPointSize(9);
    font.setStyleHint(QFont::Monospace);
    m_txtHelp->setFont(font);
    // Each line arrives ended by CR LF, so "A\r\nB\r\n" becomes "A\nB" and no empty line shows
    // below the last one.
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s);
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    m_txtHelp->setPlainText(shown);
    // The window sees every key before the text box, so Esc ends help wherever the focus is.
    m_txtHelp->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_txtHelp);
    setFixedSize(560, 385);
}

QString frmHelp::caption()
{
    return u"はこにわ～ ヘルプ (Esc キーで終了)"_s;
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes Esc before the text box sees it, and all other events pass to the
    // base class unchanged.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
