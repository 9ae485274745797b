#pragma once

#include "common/clsColor.h"
#include "common/clsControl.h"
#include "tools/paint/PaintTool.h"

#include <QList>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

struct SharedServices;
class CanvasView;
class ColorBox;
class FilePane;
class PaintCanvas;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QToolBar;
class QToolButton;
class TextTool;
class UpDownButton;

// The image painter: one picture edited with a pen, lines, rectangles, circles, flood fill, a
// colour picker, text and a floating rectangular selection. The window holds the pen and the
// running mouse gesture; each tool is a class of its own that draws on the canvas.
//
// Sources by concern: frmGraphic.cpp (state and commands), frmGraphicLayout.cpp (controls, menus,
// tool bar), frmGraphicPen.cpp (colours, pen width, font), frmGraphicMouse.cpp (the canvas's
// mouse and the text box), frmGraphicFile.cpp (new, open, save, the file pane and drops), frmGraphicEdit.cpp
// (clipboard, clearing, effects, printing).
class frmGraphic final : public QMainWindow, private ToolHost {
    Q_OBJECT
public:
    enum Tool { Pen, Line, Rectangle, Circle, Selection, FloodFill, Dropper, Text, ToolCount };
    enum FontStyle { Bold, Italic, Underline, StrikeOut, FontStyleCount };

    explicit frmGraphic(SharedServices& services, QWidget* parent = nullptr);
    ~frmGraphic() override;

    int tool() const { return m_tool; }
    const PenSettings& pen() const { return m_pen; }
    // The colour last chosen in the colour dialog; none before the first choice.
    std::optional<QColor> otherColor() const { return m_otherColor; }
    bool isChanged() const { return m_changed; }
    PaintCanvas* canvas() const { return m_canvas; }
    CanvasView* view() const { return m_view; }
    FilePane* pane() const { return m_pane; }
    // The picture's file; empty for a new picture.
    QString documentPath() const { return m_documentPath; }

    // Commits, drops the text box and any selection, and makes `tool` (0-7) the current one.
    void chooseTool(int tool);
    void toggleFillMode();
    // Palette box `index` (0-15): commits and takes its colour.
    void pickPaletteColor(int index);
    // The colour dialog, opened on the other colour; Cancel changes nothing.
    void pickOtherColor();
    void undo();
    void toggleFontStyle(int style);
    // Asks for a font size of 8 to 20 until one is given or the question is dropped.
    void askFontSize();
    // A blank picture of `size`; the view is laid out for it and the changed mark cleared.
    void setBlankImage(QSize size);
    // Fits the view to the picture's size and shows the size in the size boxes.
    void layOutView();

    // frmGraphicFile.cpp
    // Asks whether changes are to be saved; false when the action that asked is to stop
    // (Cancel, or a save that failed or was cancelled).
    bool F_AskSave();
    // New picture: after the save question the size boxes and "決定" take the new size.
    void S_New();
    // "決定": a blank picture of the size in the boxes, 16 to 2000 each way.
    void S_SetSize();
    void S_Open();
    // Writes to the picture's file when it exists, else asks for a name; true when written.
    bool S_Save();
    bool S_SaveAs();
    // Shows the picture of `path`; false (nothing changes) with the failure shown.
    bool LoadFile(const QString& path);
    // Writes the visible picture as a bitmap to `path`; false with the failure shown.
    bool F_WriteTo(const QString& path);

    // frmGraphicEdit.cpp
    // The clipboard commands act on the floating selection; paste floats the clipboard's
    // picture, in the middle of the view unless a selection already floats where it lies.
    void S_Cut();
    void S_Copy();
    void S_Paste();
    void S_Delete();
    // After a question, the picture becomes blank at its size (undo brings it back).
    void S_ClearAll();
    void S_Flip(bool vertical);
    // Asks for a block size of 5 to 30 and lays the mosaic over the picture.
    void S_Mosaic();
    void S_Print();

    // The canvas's mouse, in picture pixels.
    void canvasPressed(QPoint point, Qt::MouseButton button, QPoint globalPos);
    void canvasMoved(QPoint point);
    void canvasReleased(QPoint point, Qt::MouseButton button);
    // Enter in the text box.
    void putText();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmGraphicLayout.cpp
    void buildMenus();
    QToolBar* buildToolBar();
    QWidget* buildSidePanel();
    QGroupBox* buildSizeFrame();
    QGroupBox* buildPenFrame();
    QToolButton* toolBarButton(QToolBar* bar, const QString& name, const QString& icon, const QString& tip);
    QLabel* markLabel(const QString& name, const QString& text);

    // frmGraphicFile.cpp
    QWidget* buildFilePane();
    void onPaneFileClicked(const QString& path);
    bool canvasDragEvent(QEvent* event);
    void showDocument(const QString& path);

    // frmGraphicEdit.cpp
    // Ends a running gesture and commits, as every edit command does first.
    void commitForCommand();
    static QString printPicture(QPrinter& printer, const QImage& picture);

    // frmGraphic.cpp
    void load();
    ToolContext context();
    PaintTool& currentTool();
    // Stops the running gesture, taking a preview off the picture.
    void abandonGesture();
    void showToolButtons();
    void showChanged(bool changed);
    void takeColor(const QColor& color) override;
    void markChanged() override;

    // frmGraphicPen.cpp
    void setCurrentColor(const QColor& color);
    void penWidthEdited(const QString& text);
    void drawPenSample();
    void showFontSize();

    SharedServices& m_services;
    clsColor m_colorDialog;
    clsControl m_control;

    int m_tool = Pen;
    PenSettings m_pen;
    std::optional<QColor> m_otherColor;
    Gesture m_gesture;
    bool m_changed = false;
    QString m_documentPath;
    std::array<std::unique_ptr<PaintTool>, ToolCount> m_tools;
    TextTool* m_textTool = nullptr;

    CanvasView* m_view = nullptr;
    PaintCanvas* m_canvas = nullptr;
    QMenu* m_mnuToolMenu = nullptr;
    QList<QAction*> m_mnuTool;
    QAction* m_mnuFillMode = nullptr;
    QList<QAction*> m_mnuFont;
    QAction* m_mnuFontSize = nullptr;
    QList<QToolButton*> m_optTool;
    QToolButton* m_cmdFillMode = nullptr;
    QList<ColorBox*> m_picColor;
    ColorBox* m_picOtherColor = nullptr;
    QLabel* m_lblOther = nullptr;
    ColorBox* m_picNowColor = nullptr;
    QLineEdit* m_txtPenWidth = nullptr;
    UpDownButton* m_udPenWidth = nullptr;
    QLabel* m_picPenSample = nullptr;
    QLabel* m_lblMousePos = nullptr;
    QLabel* m_lblChanged = nullptr;
    QLabel* m_lblReadOnly = nullptr;
    QLineEdit* m_txtWidth = nullptr;
    QLineEdit* m_txtHeight = nullptr;
    QPushButton* m_cmdSize = nullptr;
    FilePane* m_pane = nullptr;
};
