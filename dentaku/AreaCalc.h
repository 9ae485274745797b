#pragma once

#include <QString>
#include <QStringList>

// Areas of five plane figures and volumes of six solids from up to six measured lengths.
class AreaCalc {
public:
    enum Field { Height = 0, Base = 1, Top = 2, Length = 3, Width = 4, Radius = 5, FieldCount = 6 };
    enum Shape {
        Triangle = 0, Rectangle, Trapezoid, Circle, Sphere, TriPrism, Box, Cylinder, TriPyramid,
        Pyramid, Cone, ShapeCount
    };

    struct Result {
        QStringList fields;     // the fields as they are to be shown afterwards
        QString name;           // "三角形"
        QString kind;           // "三角形の面積"
        QString value;          // the result as number text; empty when refused
        int missingField = -1;  // the first field the shape needs and lacks
        QString message;        // why nothing was computed
    };

    static QString F_ShapeName(int shape);
    static QString F_FieldLabel(int field);
    static QString F_FieldToolTip(int field);

    // π is 3.14 here, for every shape. A field left empty or blank, or exactly "0", is missing.
    static Result F_Calculate(int shape, QStringList fields);
};
