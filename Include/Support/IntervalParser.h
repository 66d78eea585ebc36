#ifndef VIREO_SUPPORT_INTERVALPARSER_H
#define VIREO_SUPPORT_INTERVALPARSER_H

#include <string>
#include <string_view>

#include "IntervalParserContext.h"
#include "Support/IntervalData.h"

namespace Vireo
{
namespace Support
{
    // Parses SQL interval literals (INTERVAL '1-2' YEAR TO MONTH, or the
    // {INTERVAL ...} escape form) with one reentrant scanner and one parse
    // context kept for every parse. One thread at a time.
    class IntervalParser
    {
    public:
        // Creates the scanner; a failure throws the assertion exception.
        IntervalParser();

        ~IntervalParser();

        // True when the whole text is one interval literal; out_data then
        // holds what it says. False, throwing nothing, for any other text.
        // A precision out of range throws NumberConversionOutOfRangeException.
        // The value text points into this parser's scan buffer and stays valid
        // until the next parse.
        bool Parse(std::string_view in_text, IntervalData& out_data);

        const IntervalParserContext& GetContext() const
        {
            return m_context;
        }

    private:
        IntervalParser(const IntervalParser&) = delete;
        IntervalParser& operator=(const IntervalParser&) = delete;

        IntervalParserContext m_context;

        // The reentrant scanner's handle.
        void* m_scanner;

        // The text under parse and two NUL bytes; the scanner reads it in place.
        std::string m_scanBuff;
    };
}
}

#endif
