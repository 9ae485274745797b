/*
 * Computes areas and volumes from a table of shape rules indexed by the Shape enum. F_Calculate
 * pads the fields to six, turns blank ones into "0" and reports the first needed field still at
 * "0". Otherwise it reads every field as a number, applies the shape's formula and formats the
 * result. Name and kind are filled in before any refusal, so even a call without fields yields
 * them. The label, tool-tip and message lists are indexed by the Field enum.
 */
#include "dentaku/AreaCalc.h"

#include "dentaku/NumberText.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Values = std::vector<double>;
using A = AreaCalc;

// The fields in needed are checked in the order listed, so the first listed field that is missing
// is the one reported; formula reads its values by Field index.
struct ShapeRule {
    QString name;
    QString kind;
    std::vector<int> needed;
    std::function<double(const Values&)> formula;
};

constexpr double areaPi = 3.14;

const std::vector<ShapeRule>& rules()
{
    // Rows must stay in Shape enum order, since F_ShapeName and F_Calculate index this table by
    // shape number; a trapezoid of height 4, base 6 and top 2 gives 4 × (6 + 2) / 2 = 16.
    static const std::vector<ShapeRule> table = {
        {u"三角形"_s, u"三角形の面積"_s, {A::Height, A::Base},
         [](const Values& v) { return v[A::Height] * v[A::Base] / 2; }},
        {u"四角形"_s, u"四角形の面積"_s, {A::Length, A::Width},
         [](const Values& v) { return v[A::Length] * v[A::Width]; }},
        {u"台形"_s, u"台形の面積"_s, {A::Height, A::Base, A::Top},
         [](const Values& v) { return v[A::Height] * (v[A::Base] + v[A::Top]) / 2; }},
        {u"円"_s, u"円の面積"_s, {A::Radius},
         [](const Values& v) { return v[A::Radius] * v[A::Radius] * areaPi; }},
        {u"球"_s, u"球の体積"_s, {A::Radius},
         [](const Values& v) { return 4.0 / 3.0 * areaPi * v[A::Radius] * v[A::Radius] * v[A::Radius]; }},
        {u"三角柱"_s, u"三角柱の体積"_s, {A::Height, A::Length, A::Base},
         [](const Values& v) { return v[A::Base] * v[A::Length] / 2 * v[A::Height]; }},
        {u"四角柱"_s, u"四角柱の体積"_s, {A::Height, A::Length, A::Width},
         [](const Values& v) { return v[A::Height] * v[A::Length] * v[A::Width]; }},
        {u"円柱"_s, u"円柱の体積"_s, {A::Radius, A::Height},
         [](const Values& v) { return v[A::Radius] * v[A::Radius] * areaPi * v[A::Height]; }},
        {u"三角錐"_s, u"三角錐の体積"_s, {A::Height, A::Base, A::Length},
         [](const Values& v) { return v[A::Base] * v[A::Length] / 2 * v[A::Height] / 3; }},
        {u"四角錐"_s, u"四角錐の体積"_s, {A::Height, A::Length, A::Width},
         [](const Values& v) { return v[A::Height] * v[A::Length] * v[A::Width] / 3; }},
        {u"円錐"_s, u"円錐の体積"_s, {A::Height, A::Radius},
         [](const Values& v) { return v[A::Radius] * v[A::Radius] * areaPi * v[A::Height] / 3; }},
    };
    return table;
}

const QStringList labels = {u"高さ"_s, u"底辺"_s, u"上辺"_s, u"縦"_s, u"横"_s, u"半径"_s};
const QStringList toolTips = {u"高さを入力して下さい"_s, u"底辺を入力して下さい"_s, u"上辺を入力して下さい"_s,
                              u"縦を入力して下さい"_s, u"横を入力して下さい"_s, u"半径を入力して下さい"_s};
const QStringList missingMessages = {u"正しい高さを入れてください。"_s, u"正しい底辺を入れてください。"_s,
                                     u"正しい上辺を入れてください。"_s, u"正しい縦を入れてください。"_s,
                                     u"正しい横を入れてください。"_s, u"正しい半径を入れてください。"_s};

}  // namespace

QString AreaCalc::F_ShapeName(int shape)
{
    return shape >= 0 && shape < ShapeCount ? rules()[static_cast<std::size_t>(shape)].name : QString();
}

QString AreaCalc::F_FieldLabel(int field)
{
    return labels.value(field);
}

QString AreaCalc::F_FieldToolTip(int field)
{
    return toolTips.value(field);
}

AreaCalc::Result AreaCalc::F_Calculate(int shape, QStringList fields)
{
    Result result;
    if (shape < 0 || shape >= ShapeCount)
        return result;
    const ShapeRule& rule = rules()[static_cast<std::size_t>(shape)];
    // Extra fields are dropped and absent ones added empty, so formula can index all six even when
    // called with no fields.
    fields.resize(FieldCount);
    for (QString& field : fields)
        if (field.trimmed().isEmpty())
            field = u"0"_s;
    result.name = rule.name;
    result.kind = rule.kind;
    for (int field : rule.needed) {
        // Only the exact text "0" counts as missing; "0.0" or "00" passes this check and is
        // computed.
        if (fields.at(field) == u"0"_s) {
            result.missingField = field;
            result.message = missingMessages.at(field);
            result.fields = fields;
            return result;
        }
    }
    Values values;
    for (const QString& field : fields)
        values.push_back(NumberText::F_Read(field));
    const double value = rule.formula(values);
    if (!std::isfinite(value)) {
        // Same layout as CalcEngine's error messages: the error number, a blank line, then the
        // text.
        result.message = u"6\r\n\r\nオーバーフローしました。"_s;
        result.fields = fields;
        return result;
    }
    result.value = NumberText::F_Format(value);
    // After success, fields still at "0" are shown empty; a refusal above returns them as "0".
    for (QString& field : fields)
        if (field == u"0"_s)
            field.clear();
    result.fields = fields;
    return result;
}
