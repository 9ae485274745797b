/*
 * Gives the clock interface the local wall time, read afresh on every call.
 */
#pragma once

#include "platform/IClock.h"

class SystemClock final : public IClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
