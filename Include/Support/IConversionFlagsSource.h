#ifndef VIREO_SUPPORT_ICONVERSIONFLAGSSOURCE_H
#define VIREO_SUPPORT_ICONVERSIONFLAGSSOURCE_H

namespace Vireo
{
namespace Support
{
    // The conversion switches of a data-store connection, which type
    // descriptions and converters consult. Converters read them once, when
    // they are built. A source that does not answer a switch leaves it off.
    class IConversionFlagsSource
    {
    public:
        virtual ~IConversionFlagsSource() {}

        // Whether the text of a numeric below one in magnitude keeps the zero
        // before the point.
        virtual bool ShouldNumericToStringKeepLeadingZero() = 0;

        // Whether trailing zeros of a numeric's fraction are dropped in text.
        virtual bool ShouldNumericToStringTruncateZero() { return false; }

        // Whether the leading field of an interval's text is zero-padded to
        // its leading precision.
        virtual bool IsPaddingIntervalLeadingField() { return false; }

        // Whether a zero fraction of a timestamp's or a time's text is kept.
        virtual bool IsKeepTimestampZeroFraction() { return false; }
        virtual bool IsKeepTimeZeroFraction() { return false; }
    };
}
}

#endif
