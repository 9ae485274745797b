/*
 * Test double for IRandomSource: next() removes and returns the queued numbers in order, then
 * returns the fallback indefinitely; left() reports how many queued numbers remain.
 */
#pragma once

#include "brickspin/IRandomSource.h"

#include <QList>

// Gives the numbers queued, then `fallback` for ever.
class ScriptedRandom final : public IRandomSource {
public:
    explicit ScriptedRandom(QList<double> numbers = {}, double fallback = 0.99)
        : m_numbers(std::move(numbers)), m_fallback(fallback) {}
    double next() override { return m_numbers.isEmpty() ? m_fallback : m_numbers.takeFirst(); }
    qsizetype left() const { return m_numbers.size(); }

private:
    QList<double> m_numbers;
    double m_fallback;
};
