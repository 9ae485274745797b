/*
 * Hosts a QDateTimeEdit that fills a host widget and converts sizes and positions between twips
 * and pixels. Style, range and calendar colours are kept in members, so they can be set before
 * Create, which applies them to each new picker; the setters for range and colours also update a
 * live picker. Create deletes any earlier picker, builds a new one, sets its format, popup,
 * colours and geometry, and adds a filter that selects the clicked section. Values are cut to
 * whole seconds on the way in and on the way out.
 */
#include "common/clsDTPicker.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Integer division drops the remainder: setWidth(1507) gives 100 pixels, and Width() then reports
// 1500.
constexpr int kTwipsPerPixel = 15;
// The ends of the range the picker offers when none is set.
const QDateTime kEarliest(QDate(1601, 1, 1), QTime(0, 0));
const QDateTime kLatest(QDate(9999, 12, 31), QTime(23, 59, 59));

// A click puts the text cursor inside a section, where a typed digit would make the section one
// digit too long and be refused. Selecting the clicked section makes typing replace it, as a
// date-time field is expected to work; a drag keeps the selection the user made.
class SectionOnClick : public QObject {
public:
    // Parenting the filter to the picker deletes it along with the picker.
    SectionOnClick(QDateTimeEdit* picker, QLineEdit* edit) : QObject(picker), m_picker(picker), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_edit->hasSelectedText()) {
            const qsizetype position = m_edit->cursorPosition();
            qsizetype from = 0;
            // Each section's text is searched for after the end of the previous match, so repeated
            // texts map to their own places. In "10:10:10", a click at position 4 skips the hour
            // at 0 to 2 and finds the minute at 3 to 5.
            for (int i = 0; i < m_picker->sectionCount(); ++i) {
                const QDateTimeEdit::Section section = m_picker->sectionAt(i);
                const QString text = m_picker->sectionText(section);
                const qsizetype start = m_edit->text().indexOf(text, from);
                // When a section's text cannot be found, the walk stops and nothing is selected.
                if (start < 0)
                    break;
                from = start + text.size();
                // The bound includes from, so a cursor just after a section's last character still
                // selects that section.
                if (position >= start && position <= from) {
                    m_picker->setSelectedSection(section);
                    break;
                }
            }
        }
        // The release goes on to the line edit, which handles it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit* m_picker;
    QLineEdit* m_edit;
};

} // namespace

clsDTPicker::~clsDTPicker()
{
    // QPointer is null if the host has already deleted the picker, and deleting null does nothing.
    delete m_picker.data();
}

void clsDTPicker::setPictureBox(QWidget* host)
{
    m_host = host;
    if (!host)
        return;
    if (auto* frame = qobject_cast<QFrame*>(host))
        frame->setFrameShape(QFrame::NoFrame);
    // The host is one font line high, plus 8 pixels for the picker's frame and padding.
    host->setFixedHeight(QFontMetrics(host->font()).height() + 8);
}

void clsDTPicker::Create()
{
    delete m_picker.data();
    // Without a host, the old picker is gone and no new one is made, so hwnd() returns nullptr.
    if (!m_host)
        return;
    m_picker = new QDateTimeEdit(m_host);
    m_picker->setObjectName(u"DTPicker"_s);
    // An unset (invalid) bound falls back to the widest range.
    m_picker->setMinimumDateTime(m_min.isValid() ? m_min : kEarliest);
    m_picker->setMaximumDateTime(m_max.isValid() ? m_max : kLatest);
    // applyStyle must come first, because it turns on the popup that applyCalendarColors checks
    // for.
    applyStyle();
    fitPicker();
    // The filter goes on the picker's inner line edit, the widget that actually receives the
    // clicks.
    if (auto* edit = m_picker->findChild<QLineEdit*>())
        edit->installEventFilter(new SectionOnClick(m_picker, edit));
    m_picker->show();
}

void clsDTPicker::applyStyle()
{
    switch (m_style) {
    // Styles 0 and 2 use the long date format and 1 and 3 the short one; any other value, 4
    // included, shows the time.
    case 0: case 2: m_picker->setDisplayFormat(u"yyyy'年'M'月'd'日'"_s); break;
    case 1: case 3: m_picker->setDisplayFormat(u"yyyy/MM/dd"_s); break;
    default: m_picker->setDisplayFormat(u"HH:mm:ss"_s); break;
    }
    m_picker->setCalendarPopup(m_style == 0 || m_style == 1);
    applyCalendarColors();
}

void clsDTPicker::applyCalendarColors()
{
    // Without a popup there is nothing to colour; the colours stay in the members until a Create
    // with style 0 or 1.
    if (!m_picker || !m_picker->calendarPopup())
        return;
    QCalendarWidget* calendar = m_picker->calendarWidget();
    QPalette palette = calendar->palette();
    // A colour that was never set is invalid and leaves the palette's own entry in place.
    if (m_calendarBack.isValid())
        palette.setColor(QPalette::Base, m_calendarBack);
    if (m_calendarFore.isValid())
        palette.setColor(QPalette::Text, m_calendarFore);
    if (m_titleBack.isValid())
        palette.setColor(QPalette::Highlight, m_titleBack);
    if (m_titleFore.isValid())
        palette.setColor(QPalette::HighlightedText, m_titleFore);
    // The calendar draws the days of the neighbouring months in the disabled text colour.
    if (m_trailing.isValid())
        palette.setColor(QPalette::Disabled, QPalette::Text, m_trailing);
    calendar->setPalette(palette);
}

void clsDTPicker::fitPicker()
{
    if (m_picker && m_host)
        m_picker->setGeometry(0, 0, m_host->width(), m_host->height());
}

void clsDTPicker::setValue(const QDateTime& value)
{
    // Without a picker the value is discarded, not kept for Create; milliseconds are dropped.
    if (m_picker)
        m_picker->setDateTime(QDateTime(value.date(), QTime(value.time().hour(), value.time().minute(),
                                                            value.time().second())));
}

QDateTime clsDTPicker::Value() const
{
    // Before Create the result is an invalid QDateTime.
    if (!m_picker)
        return {};
    const QDateTime value = m_picker->dateTime();
    const QTime time = value.time();
    return QDateTime(value.date(), QTime(time.hour(), time.minute(), time.second()));
}

void clsDTPicker::setMin(const QDateTime& value)
{
    m_min = value;
    // The bound is stored for the next Create and also applied to a live picker.
    if (m_picker)
        m_picker->setMinimumDateTime(value);
}

void clsDTPicker::setMax(const QDateTime& value)
{
    m_max = value;
    if (m_picker)
        m_picker->setMaximumDateTime(value);
}

// A live picker's own bounds are returned; before Create the stored value is returned, which may
// be invalid even though Create would use the defaults.
QDateTime clsDTPicker::Min() const { return m_picker ? m_picker->minimumDateTime() : m_min; }
QDateTime clsDTPicker::Max() const { return m_picker ? m_picker->maximumDateTime() : m_max; }

int clsDTPicker::Left() const { return m_host ? m_host->x() * kTwipsPerPixel : 0; }
int clsDTPicker::Top() const { return m_host ? m_host->y() * kTwipsPerPixel : 0; }
int clsDTPicker::Width() const { return m_host ? m_host->width() * kTwipsPerPixel : 0; }
int clsDTPicker::Height() const { return m_host ? m_host->height() * kTwipsPerPixel : 0; }

void clsDTPicker::setLeft(int twips)
{
    if (m_host)
        m_host->move(twips / kTwipsPerPixel, m_host->y());
}

void clsDTPicker::setTop(int twips)
{
    if (m_host)
        m_host->move(m_host->x(), twips / kTwipsPerPixel);
}

void clsDTPicker::setWidth(int twips)
{
    if (!m_host)
        return;
    // A fixed size keeps layouts from resizing the host; fitPicker then stretches the picker to
    // match.
    m_host->setFixedWidth(twips / kTwipsPerPixel);
    fitPicker();
}

void clsDTPicker::setHeight(int twips)
{
    if (!m_host)
        return;
    m_host->setFixedHeight(twips / kTwipsPerPixel);
    fitPicker();
}

// Each colour setter stores its colour and reapplies all of them to a live popup.
void clsDTPicker::setCalendarBackColor(const QColor& color) { m_calendarBack = color; applyCalendarColors(); }
void clsDTPicker::setCalendarForeColor(const QColor& color) { m_calendarFore = color; applyCalendarColors(); }
void clsDTPicker::setCalendarTitleBackColor(const QColor& color) { m_titleBack = color; applyCalendarColors(); }
void clsDTPicker::setCalendarTitleForeColor(const QColor& color) { m_titleFore = color; applyCalendarColors(); }
void clsDTPicker::setCalendarTrailingColor(const QColor& color) { m_trailing = color; applyCalendarColors(); }

void clsDTPicker::GotFocus()
{
    if (m_picker)
        m_picker->setFocus();
}
