#pragma once

#include <QDateTime>

// The time every date text and timer reads, so tests can set it.
class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime now() const = 0;
};
