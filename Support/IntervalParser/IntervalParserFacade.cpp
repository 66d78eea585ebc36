/*
 * Hands each Parse call to one IntervalParser, which the first GetParser() call creates and later
 * calls reuse, so its scanner and buffer are set up once per facade.
 */
#include "Support/IntervalParserFacade.h"

#include "Support/IntervalParser.h"

namespace Vireo
{
namespace Support
{
    IntervalParserFacade::IntervalParserFacade()
    {
    }

    IntervalParserFacade::~IntervalParserFacade()
    {
    }

    IntervalParser* IntervalParserFacade::GetParser()
    {
        if (m_parser.IsNull())
        {
            m_parser.Reset(new IntervalParser());
        }
        return m_parser.Get();
    }

    bool IntervalParserFacade::Parse(std::string_view in_text, IntervalData& out_data)
    {
        return GetParser()->Parse(in_text, out_data);
    }
}
}
