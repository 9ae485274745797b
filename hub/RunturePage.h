#pragma once

#include "hub/LauncherSlots.h"

#include <QFrame>
#include <optional>

struct SharedServices;
class QAction;
class ElidedLabel;
class RunSlotBox;

// The launcher page: twenty slot boxes and their title label, mirrored in the tool menu's
// "らんちゃー" entries.
class RunturePage : public QFrame {
    Q_OBJECT
public:
    RunturePage(SharedServices& services, QWidget* parent = nullptr);

    LauncherSlots& slots() { return m_slots; }
    // The menu entries mnuGoRun(0..19) that mirror the slots.
    void S_AttachMenu(const QList<QAction*>& entries);
    void S_RefreshSlot(int n);
    void S_RefreshAll();

    void S_Start(int n);
    void S_Edit(int n, std::optional<QString> dropped = std::nullopt);
    void S_Drop(int n, const QStringList& paths);

    // The picture shown for a slot's item, empty when there is none to be had.
    static QPixmap F_ItemPicture(const QString& path, int kind, int size);
    // The broken mark drawn over an empty picture of the box's size.
    static QPixmap F_BrokenMark(int size);

private:
    void setCaption(int n, const QString& caption);
    void showBroken(int n, const QString& text);

    SharedServices& m_services;
    LauncherSlots m_slots;
    QList<RunSlotBox*> m_boxes;
    QList<QAction*> m_menu;
    ElidedLabel* m_lblGoRunTitle;
};
