#include "tools/rename/ReNameBatch.h"

#include "platform/AtomicFile.h"
#include "platform/SafeRename.h"

#include <QCoreApplication>
#include <QHash>

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

ReNameBatch::ReNameBatch(RenameOp rename) : m_rename(std::move(rename))
{
    if (!m_rename)
        m_rename = &SafeRename::F_RenameAt;
}

QByteArray ReNameBatch::freeTempName(const QByteArray& folderNative)
{
    for (;;) {
        const QByteArray name = "~hakoniwa-" + QByteArray::number(::getpid()) + '-'
                                + QByteArray::number(++m_tempSerial) + ".tmp";
        if (!SafeRename::F_Exists(folderNative + name))
            return name;
    }
}

QString ReNameBatch::step(const ReNamePlan& plan, ReNameLog& log, const QByteArray& fromRaw,
                          const QByteArray& fromLog, const QByteArray& toRaw, const QByteArray& toLog,
                          qsizetype& renamed)
{
    if (const QString error = m_rename(m_folderFd, fromRaw, toRaw); !error.isEmpty())
        return error;
    ++renamed;
    if (const QString error = log.F_Add(plan.folderLog(), fromLog, toLog); !error.isEmpty()) {
        // A rename the log does not hold could not be undone: take it back while we still can.
        m_rename(m_folderFd, toRaw, fromRaw);
        --renamed;
        return u"名前変更の記録を書けませんでした。\r\n"_s + log.path() + u"\r\n"_s + error;
    }
    return {};
}

ReNameBatch::Result ReNameBatch::F_Run(const ReNamePlan& plan, ReNameLog& log, int batchNo)
{
    m_folderFd = SafeRename::F_OpenFolder(plan.folderNative());
    if (m_folderFd < 0) {
        Result result;
        result.error = plan.folderText() + u"\r\n"_s + AtomicFile::F_SystemError(errno);
        return result;
    }
    Result result = run(plan, log, batchNo);
    SafeRename::F_CloseFolder(m_folderFd);
    m_folderFd = -1;
    return result;
}

ReNameBatch::Result ReNameBatch::run(const ReNamePlan& plan, ReNameLog& log, int batchNo)
{
    Result result;
    const QList<ReNamePlan::Step>& steps = plan.steps();
    auto key = [&plan](const QByteArray& raw, const QString& name) {
        return plan.ignoresCase() ? name.toCaseFolded().toUtf8() : raw;
    };
    // Where each file is now (it may move aside), and who waits for a name to become free.
    QList<QByteArray> currentRaw;
    QList<QByteArray> currentLog;
    QHash<QByteArray, qsizetype> holder;   // name key -> step still holding it
    QHash<QByteArray, qsizetype> waiter;   // name key -> step waiting for it
    std::deque<qsizetype> ready;
    qsizetype pending = 0;
    holder.reserve(steps.size());
    currentRaw.reserve(steps.size());
    currentLog.reserve(steps.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        currentRaw.append(steps.at(i).from.raw);
        currentLog.append(steps.at(i).oldLog);
        if (!steps.at(i).unchanged()) {
            holder.insert(key(steps.at(i).from.raw, steps.at(i).from.name), i);
            ++pending;
        }
    }
    if (pending == 0)
        return result;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const ReNamePlan::Step& s = steps.at(i);
        if (s.unchanged())
            continue;
        const auto h = holder.constFind(key(s.newRaw, s.newName));
        if (h != holder.cend() && *h != i)
            waiter.insert(key(s.newRaw, s.newName), i);
        else
            ready.push_back(i);
    }

    if (const QString error = log.F_Begin(batchNo); !error.isEmpty()) {
        result.error = u"名前変更の記録を書けませんでした。\r\n"_s + log.path() + u"\r\n"_s + error;
        return result;
    }
    result.ran = true;
    auto fail = [&](const ReNamePlan::Step& s, const QString& error) {
        log.F_End();
        result.error = s.from.name + u" → "_s + s.newName + u"\r\n"_s + error;
        return result;
    };
    // The holders only decide who waits, above; from here on only the waiters need looking up,
    // and a batch without any (the usual one) skips that too.
    auto release = [&](const QByteArray& freedKey) {
        if (waiter.isEmpty())
            return;
        if (const auto w = waiter.constFind(freedKey); w != waiter.cend()) {
            ready.push_back(*w);
            waiter.erase(w);
        }
    };

    while (pending > 0) {
        if (ready.empty()) {
            // Every remaining file waits for another's name: a ring. Move one aside.
            const qsizetype i = waiter.cbegin().value();
            const ReNamePlan::Step& s = steps.at(i);
            const QByteArray temp = freeTempName(plan.folderNative());
            if (const QString error = step(plan, log, currentRaw.at(i), currentLog.at(i), temp, temp, result.renamed);
                !error.isEmpty())
                return fail(s, error);
            const QByteArray freed = key(s.from.raw, s.from.name);
            currentRaw[i] = temp;
            currentLog[i] = temp;
            release(freed);
            continue;
        }
        const qsizetype i = ready.front();
        ready.pop_front();
        const ReNamePlan::Step& s = steps.at(i);
        const bool inPlace = currentRaw.at(i) == s.from.raw;   // not moved aside in a ring
        // Only a change of letter case can meet its own file under the new name; asking the file
        // system for every file would cost as much as the renames themselves.
        const bool caseOnly = s.from.name.size() == s.newName.size()
                              && s.from.name.compare(s.newName, Qt::CaseInsensitive) == 0;
        if (caseOnly && SafeRename::F_SameEntry(plan.folderNative() + currentRaw.at(i), plan.folderNative() + s.newRaw)) {
            // A change of case the file system reads as the same name: through a third name.
            const QByteArray temp = freeTempName(plan.folderNative());
            if (const QString error = step(plan, log, currentRaw.at(i), currentLog.at(i), temp, temp, result.renamed);
                !error.isEmpty())
                return fail(s, error);
            currentRaw[i] = temp;
            currentLog[i] = temp;
        }
        if (const QString error = step(plan, log, currentRaw.at(i), currentLog.at(i), s.newRaw, s.newLog, result.renamed);
            !error.isEmpty())
            return fail(s, error);
        --pending;
        if (inPlace)
            release(key(s.from.raw, s.from.name));
        currentRaw[i] = s.newRaw;
    }
    if (const QString error = log.F_End(); !error.isEmpty())
        result.error = u"名前変更の記録を書けませんでした。\r\n"_s + log.path() + u"\r\n"_s + error;
    return result;
}

ReNameBatch::Result ReNameBatch::F_Undo(const QList<ReNameLog::Pair>& pairs)
{
    Result result;
    result.ran = true;
    for (qsizetype i = pairs.size() - 1; i >= 0; --i) {
        const ReNameLog::Pair& p = pairs.at(i);
        if (const QString error = m_rename(AT_FDCWD, p.newNative, p.oldNative); !error.isEmpty()) {
            result.error = p.newText + u" → "_s + p.oldText + u"\r\n"_s + error;
            return result;
        }
        ++result.renamed;
    }
    return result;
}
