#ifndef VIREO_SUPPORT_ISQLTOCCONVERTER_H
#define VIREO_SUPPORT_ISQLTOCCONVERTER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ConversionResult;
    class SqlCData;
    class SqlData;

    // Converts one SQL value into one application buffer.
    class ISqlToCConverter
    {
    public:
        virtual ~ISqlToCConverter() {}

        // The outcome, owned by the caller; null when there is nothing to
        // report.
        virtual ConversionResult* Convert(SqlData& io_source, SqlCData& io_target) = 0;

        // Whether ConvertText may take a value as text; asked once, when the
        // converter is chosen, so that a caller without text to offer never
        // asks per value.
        virtual bool TakesText() const { return false; }

        // Converts the value that in_text (in_length bytes, not terminated,
        // never null) spells in the source type's own syntax, exactly as
        // Convert would convert the value read from it, and gives the outcome
        // as Convert returns it; a text the type's reader refuses throws as
        // reading it into a value would. Where the converter does not take
        // the text: false, with target and out_result untouched, and the
        // caller converts the value through Convert.
        virtual bool ConvertText(const char* /* in_text */, vireo_uint32 /* in_length */, SqlCData& /* io_target */,
                                 ConversionResult*& /* out_result */)
        {
            return false;
        }
    };
}
}

#endif
