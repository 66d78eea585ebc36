#ifndef VIREO_SUPPORT_INTERVALPARSERFACADE_H
#define VIREO_SUPPORT_INTERVALPARSERFACADE_H

#include <string_view>

#include "Support/AutoPtr.h"
#include "Support/IntervalData.h"

namespace Vireo
{
namespace Support
{
    class IntervalParser;

    // Holds one IntervalParser, made on the first parse and reused, so that a
    // converter that never meets a literal never builds a scanner.
    class IntervalParserFacade
    {
    public:
        IntervalParserFacade();

        ~IntervalParserFacade();

        // The parser, created on the first call.
        IntervalParser* GetParser();

        // Whether a parser has been made yet.
        bool HasParser() const { return !m_parser.IsNull(); }

        // See IntervalParser::Parse.
        bool Parse(std::string_view in_text, IntervalData& out_data);

    private:
        IntervalParserFacade(const IntervalParserFacade&) = delete;
        IntervalParserFacade& operator=(const IntervalParserFacade&) = delete;

        AutoPtr<IntervalParser> m_parser;
    };
}
}

#endif
