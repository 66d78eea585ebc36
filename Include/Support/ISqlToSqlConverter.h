#ifndef VIREO_SUPPORT_ISQLTOSQLCONVERTER_H
#define VIREO_SUPPORT_ISQLTOSQLCONVERTER_H

namespace Vireo
{
namespace Support
{
    class ConversionResult;
    class SqlData;

    // Casts one SQL value into another SQL value.
    class ISqlToSqlConverter
    {
    public:
        virtual ~ISqlToSqlConverter() {}

        // The outcome, owned by the caller; null when there is nothing to
        // report.
        virtual ConversionResult* Convert(SqlData& io_source, SqlData& io_target) = 0;
    };
}
}

#endif
