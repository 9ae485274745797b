/*
 * Builds the launcher page as a five-column grid of twenty RunSlotBox widgets over one title
 * label, and routes their signals to a LauncherSlots object that holds the slot data. A left click
 * starts an item, the right button opens the frmRun editor, drops are decided by F_DecideDrop, and
 * hovering shows the slot's name in the title. S_RefreshSlot works a slot's kind out again and
 * paints its picture, a broken mark or nothing, copying the caption to any attached menu entry.
 * The constructor loads the slots but draws nothing; pictures appear at the first refresh, which
 * S_AttachMenu triggers.
 */
#include "hub/RunturePage.h"

#include "hub/RunSlotBox.h"
#include "common/ElidedLabel.h"
#include "common/SharedServices.h"
#include "hub/frmRun.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kBoxSize = 37;  // 555 twips
constexpr int kPitch = 40;
}  // namespace

RunturePage::RunturePage(SharedServices& services, QWidget* parent)
    : QFrame(parent), m_services(services),
      m_slots(services.settingsFile, services.fileExe, *services.platform.shell),
      m_lblGoRunTitle(new ElidedLabel(Qt::ElideRight, this))
{
    setObjectName(u"FrameMode(1)"_s);
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 4);
    auto* grid = new QGridLayout;
    // The gap between boxes is the pitch less the box size: 40 − 37 = 3 pixels.
    grid->setSpacing(kPitch - kBoxSize);
    for (int n = 0; n < LauncherSlots::kSlotCount; ++n) {
        auto* box = new RunSlotBox(n, this);
        box->setFixedSize(kBoxSize, kBoxSize);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        connect(box, &RunSlotBox::leftClicked, this, &RunturePage::S_Start);
        connect(box, &RunSlotBox::rightClicked, this, [this](int i) { S_Edit(i); });
        connect(box, &RunSlotBox::filesDropped, this, &RunturePage::S_Drop);
        connect(box, &RunSlotBox::hovered, this, [this](int i) { m_lblGoRunTitle->setFullText(m_slots.slot(i).Name); });
        // Five boxes per row: slot 7 lands at row 1, column 2, and the twenty slots fill four
        // rows.
        grid->addWidget(box, n / 5, n % 5);
        m_boxes.append(box);
    }
    layout->addLayout(grid);
    m_lblGoRunTitle->setObjectName(u"lblGoRunTitle"_s);
    m_lblGoRunTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblGoRunTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont(u"ＭＳ Ｐゴシック"_s);
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    m_lblGoRunTitle->setFont(titleFont);
    layout->addWidget(m_lblGoRunTitle);
    // Loaded once every box exists; the boxes stay blank until S_RefreshSlot or S_RefreshAll runs.
    m_slots.S_Load();
}

void RunturePage::S_AttachMenu(const QList<QAction*>& entries)
{
    m_menu = entries;
    // Menu entry n starts slot n, just as a left click does; each lambda captures its own index by
    // value.
    for (int n = 0; n < m_menu.size(); ++n)
        connect(m_menu.at(n), &QAction::triggered, this, [this, n] { S_Start(n); });
    S_RefreshAll();
}

void RunturePage::S_RefreshAll()
{
    for (int n = 0; n < LauncherSlots::kSlotCount; ++n)
        S_RefreshSlot(n);
}

void RunturePage::setCaption(int n, const QString& caption)
{
    m_boxes.at(n)->setToolTip(caption);
    // Fewer menu entries than slots is allowed, and then only the box gets the caption. An empty
    // caption hides the entry, so an unnamed slot takes no room in the menu.
    if (n < m_menu.size()) {
        m_menu.at(n)->setText(caption);
        m_menu.at(n)->setVisible(!caption.isEmpty());
    }
}

void RunturePage::showBroken(int n, const QString& text)
{
    // The mark replaces any picture, and the text passed in goes to both the tool tip and the menu
    // entry.
    m_boxes.at(n)->setPixmap(F_BrokenMark(kBoxSize));
    setCaption(n, text);
}

void RunturePage::S_Start(int n)
{
    // F_Start returns an empty string on success, so only a failure reaches the user, in a message
    // with its own title.
    if (const QString error = m_slots.F_Start(n); !error.isEmpty())
        m_services.platform.prompt->message(window(), error, MsgIcon::Exclamation, MsgButtons::Ok, u"実行エラー"_s);
}

void RunturePage::S_RefreshSlot(int n)
{
    // The kind is worked out again first, so a target that has come back since the last refresh is
    // drawn by its current kind.
    m_slots.S_Recheck(n);
    const RunSlot& s = m_slots.slot(n);
    // Cleared first, so a slot that has become empty or has kind 0 does not keep its old picture.
    m_boxes.at(n)->clear();
    setCaption(n, s.Name);
    if (s.Path.isEmpty())
        return;
    // A target that is gone gets the broken mark whatever its stored kind.
    if (!LauncherSlots::F_TargetExists(s.Path)) {
        showBroken(n, LauncherSlots::F_MissingText(s.Name));
        return;
    }
    // Kind 0 leaves the box empty but keeps the caption set above.
    if (s.Kind == 0)
        return;
    // The picture fits inside the sunken frame; with a frame width of 1, for example, it is 37 − 2
    // = 35 pixels a side.
    const QPixmap picture = F_ItemPicture(s.Path, s.Kind, kBoxSize - 2 * m_boxes.at(n)->frameWidth());
    if (picture.isNull()) {
        showBroken(n, LauncherSlots::F_IconFailText(s.Name));
        return;
    }
    m_boxes.at(n)->setPixmap(picture);
}

QPixmap RunturePage::F_ItemPicture(const QString& path, int kind, int size)
{
    QIcon icon;
    const QFileInfo info(path);
    // The kind picks where the icon comes from: 3 takes the theme's folder icon, 1 a program icon,
    // and any other kind an icon found from the file's MIME type.
    if (kind == 3) {
        icon = QIcon::fromTheme(u"folder"_s);
    } else if (kind == 1) {
        // A program's own icon when the theme has one by its name, else the generic one.
        icon = QIcon::fromTheme(info.fileName(), QIcon::fromTheme(u"application-x-executable"_s));
    } else {
        // Falls back from the type's own icon to its generic icon, then to a plain text icon.
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
        icon = QIcon::fromTheme(mime.iconName(),
                                QIcon::fromTheme(mime.genericIconName(), QIcon::fromTheme(u"text-x-generic"_s)));
    }
    // A null icon means the theme had not even the fallback; the caller then shows the broken
    // mark.
    if (icon.isNull())
        return {};
    return icon.pixmap(QSize(size, size));
}

QPixmap RunturePage::F_BrokenMark(int size)
{
    QPixmap mark(size, size);
    // The transparent fill lets the box's panel show around the mark.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    QFont font(u"ＭＳ Ｐゴシック"_s);
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(200, 10, 10));
    // Drawn one pixel in from the top-left corner, clipped to the box.
    painter.drawText(QRect(1, 1, size - 1, size - 1), Qt::AlignLeft | Qt::AlignTop, u"×"_s);
    return mark;
}

void RunturePage::S_Edit(int n, std::optional<QString> dropped)
{
    // The dialog works on this same LauncherSlots, so whatever it stores is what the refresh below
    // reads; a dropped path, when there is one, goes to the dialog with it.
    frmRun dialog(m_services, m_slots, n, std::move(dropped), window());
    dialog.exec();
    // Refreshed even after the dialog is cancelled, which also catches a target that changed while
    // the dialog was open.
    S_RefreshSlot(n);
}

void RunturePage::S_Drop(int n, const QStringList& paths)
{
    // LauncherSlots only decides; the dialog, the start and any message stay on this page.
    const LauncherSlots::DropAction action = m_slots.F_DecideDrop(n, paths);
    switch (action.kind) {
    case LauncherSlots::DropAction::Register:
        // A register decision opens the editor with the path, so nothing is stored until the
        // dialog stores it.
        S_Edit(n, action.path);
        break;
    case LauncherSlots::DropAction::OpenWithProgram:
        // The document goes to the slot's program as its one argument; only a failure is reported.
        if (const QString error = m_slots.F_StartWith(n, action.path); !error.isEmpty())
            m_services.platform.prompt->message(window(), error, MsgIcon::Exclamation, MsgButtons::Ok,
                                                u"実行エラー"_s);
        break;
    case LauncherSlots::DropAction::Refuse:
        m_services.platform.prompt->message(window(), action.message, MsgIcon::Exclamation, MsgButtons::Ok,
                                            action.title);
        break;
    }
}
