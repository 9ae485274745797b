#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class IClock;
class modMain;
class IPrompt;
class QMenu;
class QPlainTextEdit;
class QWidget;

// The Edit menu's bulk conversions ("一括変換") and insertions ("挿入") for the text editor,
// applied to its active text area.
//
// How the editor window wires it:
//   - make one with the window, its prompt service and clock;
//   - call setTextArea() with the visible text area, and again whenever the wrap toggle swaps it;
//   - addConvertMenu(editMenu) and addInsertMenu(editMenu) append the two sub-menus with their
//     items (objectNames "mnuEditConvert" with "mnuConvert(0)".."mnuConvert(17)", and
//     "mnuEditInsert" with "mnuInsert(0)".."mnuInsert(4)"); fillConvertMenu/fillInsertMenu put
//     the items into menus the window makes itself;
//   - "次を検索(&N)" (F3) with a non-empty search string calls findNext(); with an empty one the
//     window opens the find dialog instead.
//
// Each command that changes the text changes it as one step of the area's own undo history and
// fires the area's textChanged exactly once, so the editor's change tracking (changed flag, undo
// text, last text) sees one change per command. edited() follows every such change with the
// text as it was before, for a window that keeps its undo text from here instead. A command that
// would leave the text as it was does not touch it, and nothing changes a read-only area.
//
// The size question ("変換後の..." / "挿入後の...ファイルサイズが最大値64KBを越えるかもしれません。")
// is asked before a command when the text already holds 64 KB (the window's own check when it
// hands one to setSizeCheck), and once the result is known when the command would take a text
// under 64 KB past it (sizes in code page 932 bytes, a line break as CR LF); No abandons the
// command.
class TextEditActions : public QObject {
    Q_OBJECT
public:
    enum class Insertion { DateTime, Tab, Emoticon, ThinTable, HeavyTable };
    static constexpr int InsertionCount = 5;

    // The editor's size check, given the words that open its question; true to go on.
    using SizeCheck = std::function<bool(const QString& openingWords)>;

    TextEditActions(IPrompt& prompt, const IClock& clock, const modMain& main, QWidget* window);

    // Replaces the built-in check made before each command (see above).
    void setSizeCheck(SizeCheck check);

    void setTextArea(QPlainTextEdit* area);
    QPlainTextEdit* textArea() const;

    QMenu* addConvertMenu(QMenu* editMenu);
    QMenu* addInsertMenu(QMenu* editMenu);
    void fillConvertMenu(QMenu* menu);
    void fillInsertMenu(QMenu* menu);
    static QString insertionCaption(Insertion insertion);

    // Conversion 1-18 of the selection (see modConvert); without a selection nothing happens.
    void S_Convert(int no);
    // The insertion replaces the selection or goes in at the caret; the emoticon item opens the
    // emoticon dialog modally on the text area.
    void S_Insert(Insertion insertion);
    // Find next for F3 (see TextAreaEdit::findNext); true when found.
    bool findNext(const QString& findText);

Q_SIGNALS:
    void edited(const QString& textBefore);

private:
    bool areaIsWritable() const;
    bool passesSizeCheck(const QString& openingWords, const QString& text);
    bool askSize(const QString& question);
    static QString growthQuestion(const QString& openingWords, const QString& before, const QString& replaced,
                                  const QString& with);
    bool allowsGrowth(const QString& openingWords, const QString& before, const QString& replaced,
                      const QString& with);
    bool askParameters(int no, QString& addition, int& count);
    void convertSelection(int no, const QString& before, const QString& addition, int count);
    void apply(const QString& before, const QString& with, bool selectResult);
    void openEmoticonDialog();
    QString insertionText(Insertion insertion) const;

    IPrompt& m_prompt;
    const IClock& m_clock;
    const modMain& m_main;
    QPointer<QWidget> m_window;
    QPointer<QPlainTextEdit> m_area;
    SizeCheck m_sizeCheck;
};
