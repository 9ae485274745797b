/*
 * Checks clsColor's colour-dialog wrapper: which colour the dialog opens on, how a cancel or a
 * choice comes back, and which custom colours it offers. ColorDialogProbe implements the prompt
 * interface by forwarding each call to a ScriptedPrompt. It also keeps the start value and custom
 * list that colorDialog receives, so the tests can compare them after the call.
 */
#include "common/clsColor.h"

#include "tests/support/ScriptedPrompt.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records what the colour dialog is opened with and answers through a scripted prompt.
class ColorDialogProbe final : public IPrompt {
public:
    // Supplies the scripted answers. Every method but colorDialog only forwards to it.
    ScriptedPrompt script;
    // Empty until colorDialog is called; the dialog test compares it with the row's expected start
    // colour.
    std::optional<quint32> initial;
    QList<quint32> customColors;

    MsgAnswer message(QObject* owner, const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title) override
    {
        return script.message(owner, text, icon, buttons, title);
    }
    std::optional<QString> input(QObject* owner, const QString& label, const QString& title,
                                 const QString& value) override
    {
        return script.input(owner, label, title, value);
    }
    QStringList fileDialog(QObject* owner, const FileDialogRequest& request) override
    {
        return script.fileDialog(owner, request);
    }
    QString folderDialog(QObject* owner, const QString& title, const QString& root) override
    {
        return script.folderDialog(owner, title, root);
    }
    std::optional<quint32> colorDialog(QObject* owner, std::optional<quint32> start,
                                       const QList<quint32>& custom) override
    {
        initial = start;
        customColors = custom;
        return script.colorDialog(owner, start, custom);
    }
    QString currentFolder() const override { return script.currentFolder(); }
    QString title() const override { return script.title(); }
};

} // namespace

class tst_clsColor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialog_data()
    {
        QTest::addColumn<QColor>("defaultColor");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<quint32>("answer");
        QTest::addColumn<quint32>("expectedInitial");
        QTest::addColumn<bool>("expectChoice");
        QTest::addColumn<quint32>("expectedColor");
        // A black default opens the dialog on white, while any other default opens on itself.
        // Cancel yields no value, but an answer of black is still a choice, as the second row
        // shows.
        QTest::newRow("default black opens on white, cancel gives nothing")
            << QColor(Qt::black) << true << 0u << 0xFFFFFFu << false << 0u;
        QTest::newRow("black is a real choice")
            << QColor(0x12, 0x34, 0x56) << false << 0x000000u << 0x123456u << true << 0x000000u;
        QTest::newRow("other default opens on itself")
            << QColor(0xC0, 0xC0, 0xC0) << false << 0xFF8000u << 0xC0C0C0u << true << 0xFF8000u;
        QTest::newRow("cancel after a default keeps nothing")
            << QColor(0xFF, 0, 0) << true << 0u << 0xFF0000u << false << 0u;
        // A fully transparent black default still opens on white: alpha is dropped, leaving plain
        // black.
        QTest::newRow("transparency of the default is ignored")
            << QColor(0, 0, 0, 0) << false << 0x0000FFu << 0xFFFFFFu << true << 0x0000FFu;
    }
    void dialog()
    {
        QFETCH(QColor, defaultColor);
        QFETCH(bool, cancel);
        QFETCH(quint32, answer);
        QFETCH(quint32, expectedInitial);
        QFETCH(bool, expectChoice);
        QFETCH(quint32, expectedColor);
        ColorDialogProbe prompt;
        // A cancel is scripted as an empty optional; otherwise the row's colour is the answer.
        prompt.script.answerColor(cancel ? std::nullopt : std::optional<quint32>(answer));

        const std::optional<QColor> chosen = clsColor(&prompt).F_GetColorDialog(nullptr, defaultColor);
        QCOMPARE(prompt.initial, std::optional<quint32>(expectedInitial));
        QCOMPARE(chosen.has_value(), expectChoice);
        if (chosen)
            QCOMPARE(chosen->rgb() & 0xFFFFFFu, expectedColor);
    }

    void customColorsAreTheSixteenBasicColoursInOrder()
    {
        ColorDialogProbe prompt;
        // Called with white only so the probe captures the custom list; the returned colour is not
        // checked.
        clsColor(&prompt).F_GetColorDialog(nullptr, Qt::white);
        // Written as 0xRRGGBB in the order the dialog must receive them.
        const QList<quint32> expected{
            0x000000u, // black
            0x000080u, // dark blue
            0x008000u, // dark green
            0x008080u, // dark cyan
            0x800000u, // dark red
            0x800080u, // dark magenta
            0x808000u, // dark yellow
            0xC0C0C0u, // light grey
            0x808080u, // dark grey
            0x0000FFu, // blue
            0x00FF00u, // green
            0x00FFFFu, // cyan
            0xFF0000u, // red
            0xFF00FFu, // magenta
            0xFFFF00u, // yellow
            0xFFFFFFu, // white
        };
        QCOMPARE(prompt.customColors, expected);
    }
};

QTEST_MAIN(tst_clsColor)
#include "tst_clsColor.moc"
