#pragma once

#include <QColor>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QPointer>

// A date-and-time picker placed in a host widget: the host is sized to one text line and the
// picker fills it. Sizes and positions are in twips (15 per pixel), as the windows lay out.
//
// Styles: 0 long date with a drop-down calendar, 1 short date with the calendar, 2 long date
// with spin buttons, 3 short date with spin buttons, 4 time (hours, minutes, seconds).
class clsDTPicker {
public:
    clsDTPicker() = default;
    ~clsDTPicker();
    clsDTPicker(const clsDTPicker&) = delete;
    clsDTPicker& operator=(const clsDTPicker&) = delete;

    void setPictureBox(QWidget* host);
    QWidget* PictureBox() const { return m_host; }
    int Style() const { return m_style; }
    void setStyle(int style) { m_style = style; }

    // Replaces this instance's picker by a new one in the host.
    void Create();

    void setValue(const QDateTime& value);
    QDateTime Value() const;
    void setMin(const QDateTime& value);
    void setMax(const QDateTime& value);
    QDateTime Min() const;
    QDateTime Max() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    QColor CalendarBackColor() const { return m_calendarBack; }
    QColor CalendarForeColor() const { return m_calendarFore; }
    QColor CalendarTitleBackColor() const { return m_titleBack; }
    QColor CalendarTitleForeColor() const { return m_titleFore; }
    QColor CalendarTrailingColor() const { return m_trailing; }
    void setCalendarBackColor(const QColor& color);
    void setCalendarForeColor(const QColor& color);
    void setCalendarTitleBackColor(const QColor& color);
    void setCalendarTitleForeColor(const QColor& color);
    void setCalendarTrailingColor(const QColor& color);

    // The picker itself, nullptr before Create.
    QDateTimeEdit* hwnd() const { return m_picker; }
    void GotFocus();

private:
    void applyStyle();
    void applyCalendarColors();
    void fitPicker();

    QPointer<QWidget> m_host;
    QPointer<QDateTimeEdit> m_picker;
    int m_style = 0;
    QDateTime m_min;
    QDateTime m_max;
    QColor m_calendarBack;
    QColor m_calendarFore;
    QColor m_titleBack;
    QColor m_titleFore;
    QColor m_trailing;
};
