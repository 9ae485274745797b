#pragma once

#include <QString>
#include <QStringList>

class clsString;

// Lists of numbered file names: A08.lzh, A09.lzh, A10.lzh (the number before the extension) or
// data.001, data.002 (the number as the extension).
class NumberedNames {
public:
    enum class Target { FileName, Extension };
    enum class Form { ZeroPadded, Plain };

    struct Request {
        QString source;          // a file name with an extension, "A.lzh"
        int start = 0;
        int end = 10;
        int endDigitsTyped = 2;  // characters of the end number as typed: 2 pads to two digits
        Target target = Target::FileName;
        Form form = Form::ZeroPadded;
    };

    struct Result {
        QString text;      // one name per line, each followed by CR LF
        QString refusal;   // empty when the names were made
    };

    // The number box text as a number: digits only, empty is 0.
    static int F_Number(const QString& boxText);
    // A number box keeps at most three characters; a longer text stands for the largest number.
    static QString F_ClampBoxText(const QString& boxText);
    // Whether the start lies above the end.
    static bool F_RangeInvalid(int start, int end) { return start > end; }
    // The names, or why none can be made (the range, or a source without name or extension).
    static Result F_Make(const clsString& strings, const Request& request);
    // The progress shown while name `number` is made: its share of the end number in percent.
    // An end number of 0 counts as done.
    static int F_Percent(int number, int end);

    static QString refusalEmpty();      // "テキストが空です"
    static QString refusalRange();      // "連続数の設定が不正です。"
    static QString refusalParts();      // "ファイル名、または拡張子が入っていません。"
};
