#ifndef VIREO_SUPPORT_ISQLTOCCONVERTER_H
#define VIREO_SUPPORT_ISQLTOCCONVERTER_H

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
    };
}
}

#endif
