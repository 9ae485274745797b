#include "platform/AppStartup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QStandardPaths>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>
#include <cstdio>

using namespace Qt::StringLiterals;

bool AppStartup::checkDisplay(const char* program)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    std::fprintf(stderr,
                 "%s: 画面(ディスプレイ)が見つかりません。デスクトップのセッションから起動してください。\n"
                 "%s: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session.\n",
                 program, program);
    return false;
}

void AppStartup::initialize(QApplication& app, const QString& programName)
{
    // Archive and file names convert only under a real locale.
    std::setlocale(LC_ALL, "");
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setOrganizationName(u"hakoniwa"_s);
    installJapaneseTranslation(app);
    installFontSubstitutions();
    installIconTheme();
}

void AppStartup::installIconTheme()
{
    // Platforms without a desktop (offscreen among them) search no system folder at all.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + u"/icons"_s;
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == u"hicolor"_s)
        QIcon::setThemeName(u"Adwaita"_s);
    QIcon::setFallbackThemeName(u"Adwaita"_s);
}

void AppStartup::installJapaneseTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void AppStartup::installFontSubstitutions()
{
    QFont::insertSubstitutions(u"ＭＳ ゴシック"_s, {u"IPAGothic"_s, u"Noto Sans Mono CJK JP"_s});
    QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
    QFont::insertSubstitutions(u"ＭＳ 明朝"_s, {u"IPAMincho"_s, u"Noto Serif CJK JP"_s});
}
