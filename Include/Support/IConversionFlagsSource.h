#ifndef VIREO_SUPPORT_ICONVERSIONFLAGSSOURCE_H
#define VIREO_SUPPORT_ICONVERSIONFLAGSSOURCE_H

namespace Vireo
{
namespace Support
{
    // The conversion switches of a data-store connection, which type
    // descriptions and converters consult.
    class IConversionFlagsSource
    {
    public:
        virtual ~IConversionFlagsSource() {}

        // Whether the text of a numeric below one in magnitude keeps the zero
        // before the point.
        virtual bool ShouldNumericToStringKeepLeadingZero() = 0;
    };
}
}

#endif
