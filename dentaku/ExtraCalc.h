#pragma once

#include <QString>

// Number-base conversions and the prime and leap-year tests. Each gives the answer to show, or
// a message when the value is refused.
class ExtraCalc {
public:
    struct Result {
        QString answer;
        QString message;
        bool ok() const { return message.isEmpty(); }
    };

    static Result F_ToHex(const QString& text);
    static Result F_ToOctal(const QString& text);
    static Result F_ToBinary(const QString& text);
    static Result F_FromHex(const QString& text);
    static Result F_Prime(const QString& text);
    static Result F_LeapYear(const QString& text);
};
