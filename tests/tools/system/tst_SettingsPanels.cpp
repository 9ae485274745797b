/*
 * Tests SettingsPanels, which finds settings launchers among desktop entry files and turns one
 * into a command. F_IsPanel decides from a parsed entry and the current desktop names whether it
 * counts as a panel. F_Find scans the given folders in order, using F_IsPanel's rules, and returns
 * panels with display names and file paths. F_Command reads a launcher's Exec line into a program
 * and arguments, or returns false with an error text. The write helper builds launcher files in
 * temporary folders, including sub-folders.
 */
#include "platform/DesktopEntry.h"
#include "tools/system/SettingsPanels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_SettingsPanels : public QObject {
    Q_OBJECT
private:
    static void write(const QString& path, const QByteArray& text)
    {
        // mkpath creates sub-folders such as kde/ before the file is written.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file closes when f leaves scope, so the content is complete before F_Find or
        // F_Command reads it.
        QVERIFY(f.write(text) == text.size());
    }

private Q_SLOTS:
    void whichLaunchersArePanels_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("panel");
        // head alone is a valid application with no Categories key.
        const QByteArray head = "[Desktop Entry]\nType=Application\nName=Display\nExec=true\n";
        QTest::newRow("settings") << head + "Categories=Settings;HardwareSettings;\n" << true;
        QTest::newRow("no category") << head << false;
        QTest::newRow("other category") << head + "Categories=Utility;\n" << false;
        // A category must match a whole list item: "SettingsX" does not count as "Settings".
        QTest::newRow("category as part of a word") << head + "Categories=SettingsX;\n" << false;
        QTest::newRow("hidden") << head + "Categories=Settings;\nHidden=true\n" << false;
        QTest::newRow("not shown in menus") << head + "Categories=Settings;\nNoDisplay=true\n" << false;
        // NoDisplay removes a launcher unless its categories include X-GNOME-Settings-Panel.
        QTest::newRow("GNOME panel not shown in menus")
            << head + "Categories=GNOME;Settings;X-GNOME-Settings-Panel;\nNoDisplay=true\n" << true;
        // OnlyShowIn passes when any listed desktop is current. The check passes ubuntu and GNOME,
        // and GNOME is listed here.
        QTest::newRow("only in this desktop") << head + "Categories=Settings;\nOnlyShowIn=XFCE;GNOME;\n" << true;
        QTest::newRow("only in another desktop") << head + "Categories=Settings;\nOnlyShowIn=KDE;\n" << false;
        QTest::newRow("not in this desktop") << head + "Categories=Settings;\nNotShowIn=GNOME;\n" << false;
        QTest::newRow("terminal program") << head + "Categories=Settings;\nTerminal=true\n" << false;
        // TryExec must name a program that can be found. The next row relies on a program named
        // true being found.
        QTest::newRow("TryExec missing") << head + "Categories=Settings;\nTryExec=no-such-program-hk\n" << false;
        QTest::newRow("TryExec found") << head + "Categories=Settings;\nTryExec=true\n" << true;
        // Only application entries count, even with the Settings category.
        QTest::newRow("a link") << QByteArray("[Desktop Entry]\nType=Link\nName=L\nURL=file:///\nCategories=Settings;\n")
                                << false;
        // An application with no Exec is refused, because there is nothing to start.
        QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\nName=N\nCategories=Settings;\n")
                                 << false;
        // Only keys in the [Desktop Entry] group count: the category here sits under an action
        // group.
        QTest::newRow("keys of another group") << QByteArray("[Desktop Entry]\nType=Application\nName=N\nExec=true\n"
                                                             "[Desktop Action x]\nCategories=Settings;\n")
                                               << false;
    }
    void whichLaunchersArePanels()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, panel);
        QCOMPARE(SettingsPanels::F_IsPanel(DesktopEntry::parse(text), {u"ubuntu"_s, u"GNOME"_s}), panel);
    }

    void theJapaneseNameIsShown_data()
    {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QString>("shown");
        // Name[ja_JP] wins over Name[ja], which wins over the plain Name.
        QTest::newRow("country and language") << QByteArray("Name=Mouse\nName[ja]=マウス\nName[ja_JP]=マウスとタッチパッド\n")
                                              << u"マウスとタッチパッド"_s;
        QTest::newRow("language") << QByteArray("Name=Mouse\nName[de]=Maus\nName[ja]=マウス\n") << u"マウス"_s;
        QTest::newRow("untranslated") << QByteArray("Name=Mouse\nName[de]=Maus\n") << u"Mouse"_s;
        // The \s escapes are decoded, and the expected name shows the blanks trimmed.
        QTest::newRow("escapes") << QByteArray("Name=Mouse\nName[ja]=\\sマウス\\s\n") << u"マウス"_s;
        // With no Name at all, the launcher's id, its file name, is shown.
        QTest::newRow("no name: the id") << QByteArray() << u"mouse.desktop"_s;
    }
    void theJapaneseNameIsShown()
    {
        QFETCH(QByteArray, names);
        QFETCH(QString, shown);
        QTemporaryDir apps;
        write(apps.path() + u"/mouse.desktop"_s,
              "[Desktop Entry]\nType=Application\nExec=true\nCategories=Settings;\n" + names);
        // An empty desktop list at the next scan is enough there, because no launcher in it uses
        // OnlyShowIn.
        const QList<SettingsPanels::Panel> panels = SettingsPanels::F_Find({apps.path()}, {u"GNOME"_s});
        QCOMPARE(panels.size(), 1);
        QCOMPARE(panels.first().name, shown);
    }

    // The user's copy of a launcher hides the system's; sub-folders give ids with "-".
    void theUsersFolderComesFirstAndNamesStayUnique()
    {
        QTemporaryDir user;
        QTemporaryDir system;
        const QByteArray panel = "[Desktop Entry]\nType=Application\nExec=true\nCategories=Settings;\n";
        write(user.path() + u"/sound.desktop"_s, panel + "Name=Own Sound\n");
        write(system.path() + u"/sound.desktop"_s, panel + "Name=Sound\n");
        write(system.path() + u"/network.desktop"_s, panel + "Name=Network\n");
        // A launcher in a sub-folder gets an id with "-" in place of "/", so kde-network.desktop
        // and network.desktop are two launchers.
        write(system.path() + u"/kde/network.desktop"_s, panel + "Name=Network\n");
        // The user's hidden copy takes the id, so the system's hidden.desktop is dropped too.
        write(user.path() + u"/hidden.desktop"_s, panel + "Name=Gone\nHidden=true\n");
        write(system.path() + u"/hidden.desktop"_s, panel + "Name=Hidden One\n");
        // Files not ending in .desktop are skipped.
        write(system.path() + u"/readme.txt"_s, panel + "Name=Not a launcher\n");
        const QList<SettingsPanels::Panel> panels = SettingsPanels::F_Find({user.path(), system.path()}, {});
        QStringList names;
        for (const SettingsPanels::Panel& p : panels)
            names.append(p.name);
        // Names that appear twice get their id in parentheses. The list is sorted by the shown
        // name.
        QCOMPARE(names, (QStringList{u"Network (kde-network.desktop)"_s, u"Network (network.desktop)"_s, u"Own Sound"_s}));
        // The third panel points at the user's file, not the system's copy.
        QCOMPARE(panels.at(2).file, user.path() + u"/sound.desktop"_s);
    }

    void startingKeepsArgumentsAndDropsFieldCodes_data()
    {
        QTest::addColumn<QByteArray>("exec");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << QByteArray("true --panel display") << QStringList{u"--panel"_s, u"display"_s};
        // Field codes standing alone are dropped. Inside an argument only the code goes, leaving
        // "--page=".
        QTest::newRow("field codes") << QByteArray("true %U --page=%f mouse %i %c %k")
                                     << QStringList{u"--page="_s, u"mouse"_s};
        // Quotes keep a blank inside one argument, and %% becomes a single %.
        QTest::newRow("quoted with a blank") << QByteArray("true \"two words\" %%percent")
                                             << QStringList{u"two words"_s, u"%percent"_s};
    }
    void startingKeepsArgumentsAndDropsFieldCodes()
    {
        QFETCH(QByteArray, exec);
        QFETCH(QStringList, arguments);
        QTemporaryDir apps;
        const QString file = apps.path() + u"/p.desktop"_s;
        write(file, "[Desktop Entry]\nType=Application\nName=P\nCategories=Settings;\nExec=" + exec + '\n');
        QString program;
        QStringList got;
        QString error;
        QVERIFY2(SettingsPanels::F_Command(file, &program, &got, &error), qPrintable(error));
        // The program may come back as a resolved path, so only its file name is compared.
        QCOMPARE(QFileInfo(program).fileName(), u"true"_s);
        QCOMPARE(got, arguments);
    }

    void aLauncherThatCannotStartSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("exec");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown program") << QByteArray("no-such-program-hk --x") << u"プログラムが見つかりません: no-such-program-hk"_s;
        // This error quotes the whole Exec value, while the unknown-program error names only the
        // program.
        QTest::newRow("open quote") << QByteArray("true \"open") << u"コマンド（Exec）の書き方が正しくありません: true \"open"_s;
    }
    void aLauncherThatCannotStartSaysWhy()
    {
        QFETCH(QByteArray, exec);
        QFETCH(QString, error);
        QTemporaryDir apps;
        const QString file = apps.path() + u"/p.desktop"_s;
        // No Categories line: F_Command works on any launcher, not only panels.
        write(file, "[Desktop Entry]\nType=Application\nName=P\nExec=" + exec + '\n');
        QString program;
        QStringList arguments;
        QString got;
        QVERIFY(!SettingsPanels::F_Command(file, &program, &arguments, &got));
        QCOMPARE(got, error);
    }
};

QTEST_GUILESS_MAIN(tst_SettingsPanels)
#include "tst_SettingsPanels.moc"
