/*
 * A test clock whose now() returns a stored time, which changes only through set() or advanceMs().
 * By default it starts at midnight at the start of 2000.
 */
#pragma once

#include "platform/IClock.h"

// A clock that stands still until told otherwise.
class ManualClock final : public IClock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
        : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& when) { m_now = when; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};
