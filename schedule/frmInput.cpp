/*
 * Runs the entry dialog: S_Prepare fills the widgets from an entry line and a "yyyy/MM/dd" date,
 * and F_ShowForm shows it modally and returns the resulting line. On OK, S_Ok checks the text
 * first and then, if repeat is ticked, the repeat end day. It then builds the line from the
 * picker's time and the text, and passes it to the commit callback when one is set. The result,
 * repeat flag and last day are stored only after that succeeds, so the accessors read the stored
 * answer after exec returns. Cancel puts back the original line and clears the repeat request.
 */
#include "schedule/frmInput.h"

#include "platform/IPrompt.h"
#include "schedule/ScheduleMonth.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives the label an object name as well as its text, so findChild can look it up by name.
QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Base is the palette role for a text box's typing area, so this colours the box's background
// rather than its text.
void setBoxColour(QLineEdit* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

frmInput::frmInput(IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt)
{
    setObjectName(u"frmInput"_s);
    buildUi();
}

void frmInput::buildUi()
{
    auto* upper = new QGroupBox(u"予定"_s, this);
    upper->setObjectName(u"fraInput"_s);
    auto* upperGrid = new QGridLayout(upper);
    upperGrid->addWidget(namedLabel(u"lblTime"_s, u"時間"_s, upper), 0, 0);
    m_pickerHost = new QWidget(upper);
    m_pickerHost->setObjectName(u"picTime"_s);
    m_pickerHost->setFixedWidth(110);
    // The picker is given its host widget and style before Create is called; the host's fixed
    // width bounds what the picker can draw in.
    m_picker.setPictureBox(m_pickerHost);
    m_picker.setStyle(4);
    m_picker.Create();
    upperGrid->addWidget(m_pickerHost, 0, 1, Qt::AlignLeft);
    upperGrid->addWidget(namedLabel(u"lblText"_s, u"内容"_s, upper), 1, 0);
    m_text = new QLineEdit(upper);
    m_text->setObjectName(u"txtSchedule"_s);
    m_text->setToolTip(u"スケジュール内容を入力します"_s);
    m_text->setMinimumWidth(320);
    upperGrid->addWidget(m_text, 1, 1);

    auto* lower = new QGroupBox(u"予定"_s, this);
    lower->setObjectName(u"fraLoop"_s);
    auto* lowerBox = new QVBoxLayout(lower);
    m_loopBox = new QCheckBox(u"繰り返しあり(今月のみ)"_s, lower);
    m_loopBox->setObjectName(u"chkLoop"_s);
    lowerBox->addWidget(m_loopBox);
    // The labels of a line read as one date: no gaps between number and unit.
    auto* start = new QHBoxLayout;
    start->setSpacing(0);
    m_year = namedLabel(u"lblYear"_s, {}, lower);
    m_month = namedLabel(u"lblMonth"_s, {}, lower);
    m_day = namedLabel(u"lblDay"_s, {}, lower);
    start->addWidget(m_year);
    start->addWidget(new QLabel(u"年"_s, lower));
    start->addWidget(m_month);
    start->addWidget(new QLabel(u"月"_s, lower));
    start->addWidget(m_day);
    start->addWidget(new QLabel(u"日"_s, lower));
    start->addWidget(new QLabel(u"から"_s, lower));
    start->addStretch();
    lowerBox->addLayout(start);
    auto* end = new QHBoxLayout;
    end->setSpacing(0);
    m_endYear = namedLabel(u"lblEndYear"_s, {}, lower);
    m_endMonth = namedLabel(u"lblEndMonth"_s, {}, lower);
    m_endDay = new QLineEdit(lower);
    m_endDay->setObjectName(u"txtLoopEnd"_s);
    // Two characters are enough for any day of the month; the narrow fixed width keeps the end
    // line as compact as the start line.
    m_endDay->setMaxLength(2);
    m_endDay->setFixedWidth(36);
    m_endDay->setAutoFillBackground(true);
    end->addWidget(m_endYear);
    end->addWidget(new QLabel(u"年"_s, lower));
    end->addWidget(m_endMonth);
    end->addWidget(new QLabel(u"月"_s, lower));
    end->addSpacing(4);
    end->addWidget(m_endDay);
    end->addSpacing(4);
    end->addWidget(new QLabel(u"日"_s, lower));
    end->addWidget(new QLabel(u"まで繰り返す"_s, lower));
    end->addStretch();
    lowerBox->addLayout(end);

    m_ok = new QPushButton(u"OK(&E)"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(u"キャンセル(&C)"_s, this);
    m_cancel->setObjectName(u"cmdCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower);
    layout->addLayout(buttons);

    connect(m_loopBox, &QCheckBox::toggled, this, &frmInput::S_LoopToggled);
    connect(m_ok, &QPushButton::clicked, this, &frmInput::S_Ok);
    connect(m_cancel, &QPushButton::clicked, this, &frmInput::S_Cancel);
}

// All results are reset here, not only the widgets. A dialog used a second time therefore reports
// nothing from the first run. Closing with Esc calls reject() without S_Cancel, and still returns
// the original line.
void frmInput::S_Prepare(const QString& strDataLine, const QString& strNowDate)
{
    m_original = strDataLine;
    m_result = strDataLine;
    m_loop = false;
    m_loopEnd = 0;
    // If the date is not in exactly this format, m_date is invalid: the title's date part is empty
    // and F_LastDay falls back to 31.
    m_date = QDate::fromString(strNowDate, u"yyyy/MM/dd"_s);
    setWindowTitle(u"予定入力画面【"_s + m_date.toString(u"yyyy年MM月dd日"_s) + u"】"_s);
    const QTime time = QTime::fromString(ScheduleMonth::F_LineTime(strDataLine), u"HH:mm:ss"_s);
    // The picker holds a full QDateTime, but only its time is read back in S_Ok, so the date part
    // is a fixed placeholder; a time that cannot be parsed shows as 00:00.
    m_picker.setValue(QDateTime(QDate(2000, 1, 1), time.isValid() ? time : QTime(0, 0)));
    m_text->setText(ScheduleMonth::F_LineText(strDataLine));
    m_year->setText(QString::number(m_date.year()));
    m_month->setText(m_date.toString(u"MM"_s));
    m_day->setText(m_date.toString(u"dd"_s));
    // The repeat stays within the selected month, so the end line shows the start's year and month
    // and only the day is typed.
    m_endYear->setText(m_year->text());
    m_endMonth->setText(m_month->text());
    m_endDay->clear();
    m_loopBox->setChecked(false);
    // setChecked(false) emits toggled only when the box was checked. Calling the slot directly
    // therefore greys and disables the end box in every case.
    S_LoopToggled(false);
}

QString frmInput::F_ShowForm(const QString& strDataLine, const QString& strNowDate)
{
    S_Prepare(strDataLine, strNowDate);
    m_text->setFocus();
    // Blocks until S_Ok accepts or the dialog is rejected; m_result then holds either the stored
    // line or the original one.
    exec();
    return m_result;
}

void frmInput::S_LoopToggled(bool checked)
{
    m_endDay->setEnabled(checked);
    // The disabled end box is painted grey (100,100,100) so it visibly differs from the white
    // editable state.
    setBoxColour(m_endDay, checked ? QColor(255, 255, 255) : QColor(100, 100, 100));
    if (checked)
        m_endDay->setFocus();
}

// Last day of the selected month, for example 29 for 2024/02/15 and 30 for 2024/04/01.
int frmInput::F_LastDay() const { return m_date.isValid() ? m_date.daysInMonth() : 31; }

bool frmInput::F_CheckText()
{
    // An empty message means the text passed; otherwise the message is shown and focus returns to
    // the text box.
    const ScheduleMonth::TextCheck check = ScheduleMonth::F_CheckText(m_text->text());
    if (check.message.isEmpty())
        return true;
    m_prompt.message(this, check.message, MsgIcon::Exclamation);
    m_text->setFocus();
    // A negative badIndex means no single span is at fault; otherwise the offending characters are
    // selected so the user sees what to change.
    if (check.badIndex >= 0)
        m_text->setSelection(int(check.badIndex), int(check.badLength));
    return false;
}

bool frmInput::F_CheckLoopEnd()
{
    const QString error = ScheduleMonth::F_CheckRepeatEnd(m_endDay->text(), m_date.day(), F_LastDay());
    if (error.isEmpty())
        return true;
    m_prompt.message(this, error, MsgIcon::Exclamation);
    m_endDay->setFocus();
    return false;
}

void frmInput::S_Ok()
{
    // The text is checked before the end day, so focus lands on the first field that fails.
    if (!F_CheckText())
        return;
    if (m_loopBox->isChecked() && !F_CheckLoopEnd())
        return;
    const QString line =
        ScheduleMonth::F_EntryLine(m_picker.Value().time().toString(u"HH:mm:ss"_s), m_text->text());
    const bool loop = m_loopBox->isChecked();
    // The end day is read only when repeating and has already passed F_CheckLoopEnd; without
    // repeat it is 0.
    const int loopEnd = loop ? m_endDay->text().trimmed().toInt() : 0;
    // The commit runs before any result is stored. If it fails, the error is shown and the dialog
    // stays open with the typed values, and m_result still holds the original line.
    if (m_commit) {
        const QString error = m_commit(line, loop, loopEnd);
        if (!error.isEmpty()) {
            m_prompt.message(this, error, MsgIcon::Exclamation);
            m_text->setFocus();
            return;
        }
    }
    // Only a committed, or uncommitted-but-unhooked, answer reaches these fields; accept() then
    // ends exec in F_ShowForm.
    m_result = line;
    m_loop = loop;
    m_loopEnd = loopEnd;
    accept();
}

void frmInput::S_Cancel()
{
    // Resetting here makes a cancelled dialog report the line it was given and no repeat, whatever
    // was ticked or typed.
    m_result = m_original;
    m_loop = false;
    m_loopEnd = 0;
    reject();
}
