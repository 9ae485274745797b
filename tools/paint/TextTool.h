#pragma once

#include "tools/paint/PaintTool.h"

// Tool 7: a press opens the one-line text box at the pressed point (a later press moves it);
// Enter in the box puts its text on the picture at the box's top left corner.
class TextTool final : public PaintTool {
public:
    void press(ToolContext& context, QPoint point) override;
    // Enter was pressed in the text box.
    void putText(ToolContext& context);
};
