#pragma once

#include <QStringList>

// The faces the emoticon dialog offers, grouped by kind, in the order the dialog lists them.
namespace EmoticonList {

// "喜び", "怒り", "悲しみ", "困った", "驚き", "2ch", "その他".
QStringList kinds();
// The faces of kind `kind` (an index into kinds()); empty outside them.
QStringList faces(qsizetype kind);

}  // namespace EmoticonList
