#pragma once

#include "tools/paint/PaintTool.h"
#include "tools/paint/SpanSet.h"

// A tool that shows its shape inverted while the mouse is dragged and draws it for good when
// the button comes up. Inverting the same pixels again removes the preview exactly, whatever
// lies beneath.
class RubberBandTool : public PaintTool {
public:
    void drag(ToolContext& context, QPoint point) final;
    void finish(ToolContext& context) final;
    void abandon(ToolContext& context) final;

protected:
    // The preview: the shape from `a` to `b` as an outline.
    virtual SpanSet band(const ToolContext& context, QPoint a, QPoint b) const = 0;
    // Where the shape ends when the mouse is at `point`.
    virtual QPoint endPoint(const ToolContext& context, QPoint point) const;
    // Puts the shape from gesture.start to gesture.end down; the preview is already gone.
    virtual void complete(ToolContext& context) = 0;

private:
    void invertBand(ToolContext& context);
};
