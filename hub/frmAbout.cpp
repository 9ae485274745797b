/*
 * Builds the modal version box. A fixed-size dialog shows the chosen design's picture, the title,
 * the version, a short text and two link labels on a grid, all in white over a gradient painted by
 * hand. A click on a link label passes its target to clsFileExe::F_OpenBrowser, and any error goes
 * out through the prompt. paintEvent draws the gradient beneath the child labels, which is why
 * their text colour is forced to white.
 */
#include "hub/frmAbout.h"

#include "common/SharedServices.h"
#include "hub/frmMain.h"
#include "platform/IPrompt.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmAbout::frmAbout(SharedServices& services, int iconDesign, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_services(services)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"はこにわ～のバージョン情報"_s);
    // F_DesignIcon maps any design other than 0 to the second icon, so this call and the picture
    // below show the same design.
    setWindowIcon(frmMain::F_DesignIcon(iconDesign == 0 ? 0 : 1));
    setFixedSize(317, 232);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"picIcon"_s);
    picture->setPixmap(frmMain::F_DesignIcon(iconDesign).pixmap(48, 48));
    auto* title = new QLabel(u"はこにわ～"_s, this);
    title->setObjectName(u"lblTitle"_s);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(u"バージョン %1"_s.arg(QStringLiteral(HAKONIWA_VERSION)), this);
    version->setObjectName(u"lblVersion"_s);
    auto* about = new QLabel(u"日々の小さな道具をひとつの箱に。\nはこにわ～ 開発チーム"_s, this);
    about->setObjectName(u"lblAuthor"_s);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"cmdOK"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 10);
    // The picture spans the title and version rows in column 0, the rows below span both columns,
    // and column 1 takes all spare width.
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(about, 2, 0, 1, 2);
    // The shown text and the link differ: the link puts the mailto: scheme before the address.
    grid->addWidget(linkLabel(u"メール: "_s + mailAddress(), u"lblMail"_s, u"mailto:"_s + mailAddress()), 3, 0, 1, 2);
    grid->addWidget(linkLabel(webAddress(), u"lblWeb"_s, webAddress()), 4, 0, 1, 2);
    grid->addWidget(ok, 5, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    // Runs after every label exists, link labels included, so all of them get white text; link
    // text keeps the colour set in the anchor's inline style.
    for (QLabel* label : findChildren<QLabel*>()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
    }
}

QString frmAbout::mailAddress()
{
    return u"hakoniwa@example.org"_s;
}

QString frmAbout::webAddress()
{
    return u"https://example.org/hakoniwa/"_s;
}

QColor frmAbout::bandColor(int k)
{
    // Blue rises by one per band: band 0 is (75, 75, 100) and band 155 is (75, 75, 255), the top
    // of the range.
    return QColor(75, 75, 100 + k);
}

QLabel* frmAbout::linkLabel(const QString& text, const QString& name, const QString& address)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // The address and the text are both HTML-escaped before going into the rich-text anchor, so a
    // character such as & or a quote cannot break the markup.
    label->setText(u"<a href=\"%1\" style=\"color:#ffffa0\">%2</a>"_s.arg(address.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    // openExternalLinks stays off, so the label opens nothing by itself and every click goes
    // through F_OpenBrowser.
    connect(label, &QLabel::linkActivated, this, [this](const QString& link) {
        const QString error = m_services.fileExe.F_OpenBrowser(this, link);
        if (!error.isEmpty())
            m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
    });
    return label;
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Each band is a full-width strip kBandHeight tall; band k starts at y = 2k.
    for (int k = 0; k < kBands; ++k)
        painter.fillRect(0, k * kBandHeight, width(), kBandHeight, bandColor(k));
    // Below the last band the window keeps the last band's colour rather than a grey strip.
    const int bottom = kBands * kBandHeight;
    // The bands cover 156 × 2 = 312 pixels, more than the fixed height of 232, so this fill runs
    // only if the dialog grows taller.
    if (bottom < height())
        painter.fillRect(0, bottom, width(), height() - bottom, bandColor(kBands - 1));
}
