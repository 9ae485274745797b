/*
 * Stands in for an archive back-end so a test decides what checkArchive answers and can see what
 * was asked of it. checkArchive records each mode in modes and, when a shared list is given,
 * appends "kind:mode" to it, so several fakes can log into one common order. Listing walks the
 * public entries list from its start, and command only stores each request and reports 0.
 */
#pragma once

// A back-end whose answers a test sets, recording the modes it was checked with.

#include "archive/clsArchiver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class FakeArchiver : public clsArchiver {
public:
    FakeArchiver(const QString& kind, QStringList* asked = nullptr, int answer = 0)
        : m_kind(kind), m_asked(asked), m_answer(answer)
    {
    }

    QString kind() const override { return m_kind; }
    QString libraryName() const override { return m_kind + u".dll"_qs; }
    bool isPresent() const override { return present; }
    int version() const override { return 100; }
    int checkArchive(const QString&, int mode) override
    {
        modes.append(mode);
        if (m_asked)
            m_asked->append(m_kind + u':' + QString::number(mode));
        // answerFor takes precedence over the constructor's answer; e.g. with answer 1 and
        // answerFor returning 0, every check answers 0.
        return answerFor ? answerFor(mode) : m_answer;
    }
    bool openArchive(const QString&) override
    {
        m_next = 0;
        return true;
    }
    bool findFirst(EntryInfo& entry) override
    {
        m_next = 0;
        return findNext(entry);
    }
    bool findNext(EntryInfo& entry) override
    {
        if (m_next >= entries.size())
            return false;
        entry = entries.at(m_next++);
        return true;
    }
    void closeArchive() override {}
    int command(const ArchiveRequest& request, QString*) override
    {
        requests.append(request);
        return 0;
    }

    bool present = true;
    std::function<int(int)> answerFor;
    QList<int> modes;
    QList<EntryInfo> entries;
    QList<ArchiveRequest> requests;

private:
    QString m_kind;
    QStringList* m_asked;
    int m_answer;
    qsizetype m_next = 0;
};
