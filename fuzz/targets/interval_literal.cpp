// Interval literals, as the SQL-to-C and C-to-SQL conversions parse them.
// The parser's one refusal that raises is the precision overflow; every
// parse must also give its scanner's memory back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Support/IntervalParser.h"
#include "Support/NumberConversionOutOfRangeException.h"

using namespace Vireo::Support;

namespace
{
    IntervalParser* s_parser = nullptr;
    vireo_size_t s_warmBlocks = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_parser = new IntervalParser();
    IntervalData data;
    // The first parse creates the scanner's buffer stack, which stays.
    s_parser->Parse("INTERVAL '1' DAY", data);
    s_warmBlocks = s_parser->GetContext().m_allocator.GetAllocatedBlockCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    const std::string_view text(reinterpret_cast<const char*>(in_data), in_size);
    IntervalData data;
    try
    {
        // The value text lies inside the quotes of the text parsed.
        if (s_parser->Parse(text, data) &&
            (!data.m_intervalString || (data.m_intervalString->size() + 2 > in_size)))
        {
            std::abort();
        }
    }
    catch (const NumberConversionOutOfRangeException&)
    {
    }
    if (s_warmBlocks != s_parser->GetContext().m_allocator.GetAllocatedBlockCount())
    {
        std::abort();
    }
    return 0;
}
