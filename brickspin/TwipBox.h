#pragma once

// A box on the play field in twips, edges included.
struct TwipBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static TwipBox at(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }

    // The game's own overlap rule, asked of the moving box: its upper or lower edge lies within
    // the other box's vertical extent and its left or right edge within its horizontal extent.
    // A moving box larger than the other one on both sides therefore does not overlap it.
    bool overlaps(const TwipBox& other) const
    {
        const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
        return (within(top, other.top, other.bottom) || within(bottom, other.top, other.bottom))
            && (within(left, other.left, other.right) || within(right, other.left, other.right));
    }
};
