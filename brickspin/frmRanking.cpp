/*
 * Builds the modal ranking dialog from the records: a mouse-selectable label with the ranking text
 * in a fixed pixel-size font, and a default button that accepts the dialog. The dialog's palette
 * is white on black, so the button gets a fresh default palette and keeps its normal colours.
 */
#include "brickspin/frmRanking.h"

#include "brickspin/RankingText.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmRanking::frmRanking(const BrickRecords& records, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmRanking"_s);
    setWindowTitle(u"ランキング"_s);
    setModal(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    // Without auto-fill, the black Window colour in the palette would not be painted behind the
    // widgets.
    setAutoFillBackground(true);

    auto* text = new QLabel(this);
    text->setObjectName(u"lblRanking"_s);
    // The label shows line breaks only as LF; the text keeps its CR LF for whoever copies it.
    text->setText(RankingText::F_Text(records).remove(u'\r'));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fixed(u"IPAGothic"_s);
    fixed.setPixelSize(14);
    text->setFont(fixed);

    auto* back = new QPushButton(u"戻る(&B)"_s, this);
    back->setObjectName(u"cmdBack"_s);
    back->setPalette(QPalette());
    back->setDefault(true);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(text);
    layout->addWidget(back, 0, Qt::AlignRight);
}
