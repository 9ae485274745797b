#include "archive/frmList.h"

#include "archive/ArchiveWindowText.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmList::frmList(const ArchiverSet& set, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frmList"_s);
    setWindowTitle(u"DLL 一覧(ESC キーで終了)"_s);
    setModal(true);

    auto* list = new QListWidget(this);
    list->setObjectName(u"lstDll"_s);
    // The rows line up their columns with full-width blanks: only a font whose full-width
    // letters are exactly two half-width ones keeps them straight.
    QFont font(u"ＭＳ ゴシック"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    list->setFont(font);
    list->addItems(ArchiveWindowText::F_BackendRows(set));

    auto* web = new QPushButton(u"最新のDLLを入手する"_s, this);
    web->setObjectName(u"cmdWeb"_s);
    // The libraries come with the system's packages; there is no page to fetch them from.
    web->hide();
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"cmdOK"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(web);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list, 1);
    column->addLayout(buttons);

    const QFontMetrics metrics(font);
    resize(metrics.horizontalAdvance(u"ZIP　UNZIP32.DLL　Ver 00.00"_s) + 60,
           metrics.height() * 15 + ok->sizeHint().height() + 40);
}
