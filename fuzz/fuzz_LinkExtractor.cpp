// Arbitrary text as an HTML source: extraction must end, stay under its result limit by at most
// one link, give only lines the acceptance rule lets through, and resolving "../" must never
// lengthen a line.
#include "tools/getlink/LinkExtractor.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the options, so every combination is reached.
    LinkExtractor::Options options;
    options.ignoreHtml = data[0] & 1;
    options.ignoreCom = data[0] & 2;
    if (data[0] & 4)
        options.prefix = u"http://www.example.jp/"_s;
    const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    LinkExtractor::State state = LinkExtractor::State::Idle;
    const QString result = LinkExtractor::F_ExtractAll(source, options, &state);
    if (state != LinkExtractor::State::Done && state != LinkExtractor::State::Full)
        std::abort();
    if (state == LinkExtractor::State::Done && result.size() >= LinkExtractor::kResultLimit)
        std::abort();
    if (!result.isEmpty() && !result.endsWith(u"\r\n"_s))
        std::abort();
    QStringList lines = result.split(u"\r\n"_s);
    lines.removeLast();
    for (const QString& line : lines) {
        if (!LinkExtractor::F_Accept(line, options) || !line.startsWith(options.prefix))
            std::abort();
    }
    const QStringList resolved = LinkExtractor::F_ResolveParents(result).split(u"\r\n"_s);
    if (resolved.size() != lines.size() + 1)
        std::abort();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (resolved.at(i).size() > lines.at(i).size())
            std::abort();
    }
    return 0;
}
