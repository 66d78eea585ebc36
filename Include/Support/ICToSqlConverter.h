#ifndef VIREO_SUPPORT_ICTOSQLCONVERTER_H
#define VIREO_SUPPORT_ICTOSQLCONVERTER_H

namespace Vireo
{
namespace Support
{
    class ConversionResult;
    class SqlCData;
    class SqlData;

    // Converts one application buffer into one SQL value.
    class ICToSqlConverter
    {
    public:
        virtual ~ICToSqlConverter() {}

        // The outcome, owned by the caller; null when there is nothing to
        // report.
        virtual ConversionResult* Convert(SqlCData& io_source, SqlData& io_target) = 0;
    };
}
}

#endif
