/*
 * Keeps the launcher's slots, each holding a path, a name and a kind derived from the path, and
 * mirrors them as RunPathN and RunNameN keys in the settings section "Runture". S_Load fills every
 * slot from one read of that section. F_Register writes a slot's two keys and updates memory only
 * after the write succeeds. The drop and start methods then act on the slot's cached kind.
 */
#include "hub/LauncherSlots.h"

#include "common/clsFileExe.h"
#include "common/modINI.h"
#include "common/modMain.h"
#include "platform/Cp932.h"
#include "platform/IShell.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const QString kSection = u"Runture"_s;
QString pathKey(int n) { return u"RunPath"_s + QString::number(n); }
QString nameKey(int n) { return u"RunName"_s + QString::number(n); }
}  // namespace

LauncherSlots::LauncherSlots(QString settingsFile, clsFileExe& fileExe, IShell& shell)
    : m_settingsFile(std::move(settingsFile)), m_fileExe(fileExe), m_shell(shell), m_slots(kSlotCount)
{
}

void LauncherSlots::S_Load()
{
    // One read of the section instead of forty: the file is read whole on every call.
    const auto pairs = modINI::F_ReadSection(kSection, m_settingsFile);
    // Keys match case-insensitively, and a field is filled only while it is still empty, so the
    // first non-empty value wins over later duplicates. A missing key leaves its field empty.
    for (int n = 0; n < kSlotCount; ++n) {
        RunSlot s;
        for (const auto& [key, value] : pairs) {
            if (s.Path.isEmpty() && key.compare(pathKey(n), Qt::CaseInsensitive) == 0)
                s.Path = value;
            else if (s.Name.isEmpty() && key.compare(nameKey(n), Qt::CaseInsensitive) == 0)
                s.Name = value;
        }
        s.Kind = modMain::F_GetPathKind(s.Path);
        m_slots[n] = s;
    }
}

bool LauncherSlots::F_Register(int n, const QString& path, const QString& name, QString* error)
{
    // On a failed write, the slot in memory stays as it was and the reason goes out through error.
    if (!modINI::F_WriteIniMany(kSection, {{pathKey(n), path}, {nameKey(n), name}}, m_settingsFile, error))
        return false;
    m_slots[n] = RunSlot{path, name, modMain::F_GetPathKind(path)};
    return true;
}

bool LauncherSlots::F_Clear(int n, QString* error)
{
    // Clearing stores empty values instead of removing the keys, and S_Load reads such a slot as
    // empty.
    return F_Register(n, QString(), QString(), error);
}

LauncherSlots::DropAction LauncherSlots::F_DecideDrop(int n, const QStringList& dropped) const
{
    const QString path = dropped.value(0);
    const RunSlot& target = m_slots.at(n);
    const QString taken = u"そのフィールドは既に登録済みです。"_s;
    // Only the first dropped path counts. Kinds 1, 3 and 4 register only on an empty slot, and a
    // link registers its target. Kind 2 registers on an empty slot, opens with the slot's program
    // when that slot is kind 1, and is refused otherwise.
    switch (modMain::F_GetPathKind(path)) {
    case 1:
    case 3:
        if (target.isOccupied())
            return {DropAction::Refuse, {}, taken, {}};
        return {DropAction::Register, path, {}, {}};
    case 2:
        if (!target.isOccupied())
            return {DropAction::Register, path, {}, {}};
        if (target.Kind == 1)
            return {DropAction::OpenWithProgram, path, {}, {}};
        return {DropAction::Refuse, {}, taken, u"登録エラー"_s};
    case 4:
        if (target.isOccupied())
            return {DropAction::Refuse, {}, taken, {}};
        return {DropAction::Register, m_fileExe.F_GetPathFromLNK(path, true), {}, {}};
    default:
        return {DropAction::Refuse, {}, u"未対応のファイルです。"_s, u"登録エラー"_s};
    }
}

QString LauncherSlots::F_Start(int n) const
{
    const RunSlot& s = m_slots.at(n);
    // An empty or vanished path starts nothing and returns an empty string, the same result as a
    // successful start.
    if (s.Path.isEmpty() || !F_TargetExists(s.Path))
        return {};
    QString error;
    // Kind 1 returns the shell's error unchanged. Kinds 2 and 3 put the path in front of their
    // error, as in 「/a/b」を開けません。 followed by CR LF and the reason. Any other kind starts nothing.
    switch (s.Kind) {
    case 1:
        if (!m_shell.startProgram(s.Path, {}, &error))
            return error;
        return {};
    case 2:
        error = m_fileExe.F_ExecuteFileRelation(s.Path);
        break;
    case 3:
        if (!m_shell.openUrl(QUrl::fromLocalFile(s.Path)))
            error = u"フォルダを開くプログラムが見つかりません。"_s;
        break;
    default:
        return {};
    }
    return error.isEmpty() ? QString() : u"「%1」を開けません。\r\n%2"_s.arg(s.Path, error);
}

QString LauncherSlots::F_StartWith(int n, const QString& document) const
{
    const RunSlot& s = m_slots.at(n);
    // The slot must hold a regular file, and the document is passed to it as the one argument.
    if (!QFileInfo(s.Path).isFile())
        return u"登録されているアプリケーションが見つかりません。"_s;
    QString error;
    if (!m_shell.startProgram(s.Path, {document}, &error))
        return error;
    return {};
}

void LauncherSlots::S_Recheck(int n)
{
    m_slots[n].Kind = modMain::F_GetPathKind(m_slots.at(n).Path);
}

QString LauncherSlots::F_ProposedName(const QString& path, int kind)
{
    const QFileInfo info(path);
    switch (kind) {
    case 1: {
        // Linux programs carry no extension; a name with one ("setup.sh") loses it.
        const QString name = info.fileName();
        // A name whose only dot is its first character, such as ".profile", is kept whole because
        // dot > 0 fails.
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot > 0 ? name.left(dot) : name;
    }
    case 2:
        return info.fileName();
    case 3:
        return QDir(path).dirName();
    default:
        return {};
    }
}

QString LauncherSlots::F_MissingText(const QString& name)
{
    return u"リンク先がありません("_s + name + u')';
}

QString LauncherSlots::F_IconFailText(const QString& name)
{
    return u"アイコン取得に失敗("_s + name + u')';
}

bool LauncherSlots::F_TargetExists(const QString& path)
{
    const QFileInfo info(path);
    // An empty path counts as missing.
    return !path.isEmpty() && info.exists();
}

QString LauncherSlots::F_UnstorableCharacter(const QString& text)
{
    const Cp932::Encoded e = Cp932::encode(text);
    // Returns an empty string when the whole text encodes. Otherwise it returns the character that
    // the encoder reports as refused.
    return e.ok ? QString() : e.badCharacter;
}
