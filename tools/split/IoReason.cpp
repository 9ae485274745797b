/*
 * Turns a system error number into a Japanese reason for a message. The usual causes map to fixed
 * phrases followed by the number in full-width parentheses. Any other number falls back to the
 * system's own text from AtomicFile::F_SystemError, with its CR LF breaks joined into spaces so
 * the reason stays on one line.
 */
#include "tools/split/IoReason.h"

#include "platform/AtomicFile.h"

#include <cerrno>

using namespace Qt::StringLiterals;

QString IoReason::F_Text(int errorNumber)
{
    QString words;
    switch (errorNumber) {
    case ENOSPC: words = u"ディスクの空きが足りません"_s; break;
    case EDQUOT: words = u"ディスクの使用量の上限を超えました"_s; break;
    // Error numbers that a user would act on in the same way share one phrase, such as EACCES with
    // EPERM and EMFILE with ENFILE.
    case EACCES:
    case EPERM: words = u"アクセスが許可されていません"_s; break;
    case EROFS: words = u"読み取り専用のファイルシステムです"_s; break;
    case ENOENT: words = u"ファイルまたはフォルダが見つかりません"_s; break;
    case ENOTDIR: words = u"パスの途中にフォルダでないものがあります"_s; break;
    case EISDIR: words = u"同じ名前のフォルダがあります"_s; break;
    case EEXIST: words = u"同じ名前のファイルがあります"_s; break;
    case EIO: words = u"読み書きの途中で装置のエラーが起きました"_s; break;
    case EFBIG: words = u"ファイルシステムの扱えない大きさです"_s; break;
    case ENAMETOOLONG: words = u"名前が長すぎます"_s; break;
    case EMFILE:
    case ENFILE: words = u"開いているファイルが多すぎます"_s; break;
    default: break;
    }
    // No case matched, so words is still empty and the system text is used instead.
    if (words.isEmpty())
        return u"エラー番号 "_s + AtomicFile::F_SystemError(errorNumber).replace(u"\r\n"_s, u" "_s);
    return words + u"（エラー番号 %1）"_s.arg(errorNumber);
}
