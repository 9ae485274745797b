#include "common/clsControl.h"

#include "common/UpDownButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// The alignment lives on the button itself, so any instance of the helper reads it back.
constexpr char kAlignmentProperty[] = "hkTextAlignment";

Qt::Alignment verticalAlignment(int vertical)
{
    switch (vertical) {
    case 0: return Qt::AlignVCenter;
    case 1: return Qt::AlignTop;
    case 2: return Qt::AlignBottom;
    default: return {};
    }
}

Qt::Alignment horizontalAlignment(int horizontal)
{
    switch (horizontal) {
    case 0: return Qt::AlignHCenter;
    case 1: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    default: return {};
    }
}

// The style-sheet words for an alignment; an axis left open is centred, which is how a push
// button draws its caption by default.
QString textAlignWords(Qt::Alignment alignment)
{
    QStringList words;
    if (alignment & Qt::AlignTop)
        words << u"top"_s;
    else if (alignment & Qt::AlignBottom)
        words << u"bottom"_s;
    if (alignment & Qt::AlignLeft)
        words << u"left"_s;
    else if (alignment & Qt::AlignRight)
        words << u"right"_s;
    return words.isEmpty() ? u"center"_s : words.join(u' ');
}

// Replaces the text-align declaration of the button's own style sheet and keeps the rest of it.
QString withTextAlign(QString sheet, Qt::Alignment alignment)
{
    static const QRegularExpression declaration(u"\\s*text-align\\s*:[^;}]*;?"_s);
    sheet.remove(declaration);
    const QString ours = u"text-align: %1;"_s.arg(textAlignWords(alignment));
    // A sheet made of rules needs a rule of its own; bare declarations can take one more.
    if (sheet.contains(u'{'))
        return sheet + u" QAbstractButton { %1 }"_s.arg(ours);
    sheet = sheet.trimmed();
    if (!sheet.isEmpty() && !sheet.endsWith(u';'))
        sheet += u';';
    return sheet.isEmpty() ? ours : sheet + u' ' + ours;
}

} // namespace

UpDownButton* clsControl::F_UpDownCreate(QWidget* parent, QLineEdit* buddy, int maximum,
                                         int minimum, int start, bool /*showError*/) const
{
    if (!parent || !buddy)
        return nullptr;
    return new UpDownButton(buddy, maximum, minimum, start);
}

void clsControl::S_UpDownDestroy(UpDownButton* upDown) const
{
    if (!upDown)
        return;
    upDown->detachFromBuddy();
    delete upDown;
}

Qt::Alignment clsControl::F_ButtonAlign(QAbstractButton* button, int vertical, int horizontal,
                                        bool /*showError*/) const
{
    if (!button)
        return {};
    const Qt::Alignment previous =
        Qt::Alignment::fromInt(button->property(kAlignmentProperty).toInt());
    const Qt::Alignment alignment = verticalAlignment(vertical) | horizontalAlignment(horizontal);
    button->setProperty(kAlignmentProperty, int(alignment.toInt()));
    button->setStyleSheet(withTextAlign(button->styleSheet(), alignment));
    return previous;
}

QPushButton* clsControl::F_NewButton(const QString& caption, const QString& name, const QString& toolTip,
                                     QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

QAction* clsControl::F_NewMenuItem(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& keys)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}
