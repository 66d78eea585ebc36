#ifndef VIREO_SQLENGINE_ETAGGRARGUMENTTYPE_H
#define VIREO_SQLENGINE_ETAGGRARGUMENTTYPE_H

#include "SQLEngine/SEValueTypeDispatch.h"
#include "Support/SqlTypeMetadata.h"

// What both aggregate factories take of the engine's reading of an
// argument's SQL type: the kinds they have members for. Each factory's kinds
// then take the members they have and refuse the rest at their own site.
namespace Vireo
{
namespace SQLEngine
{
    namespace ETAggrArgument
    {
        using SEValueKind::Binary;
        using SEValueKind::Character;
        using SEValueKind::DateTime;
        using SEValueKind::Exact;
        using SEValueKind::Interval;
        using SEValueKind::Number;
        using SEValueKind::Of;
        using SEValueKind::SecondInterval;
        using SEValueKind::Is;

        // Everything no aggregate takes (LONGVARBINARY, GUID ...).
        struct Unsupported
        {
        };
    }

    // in_make(ETAggrArgument::Of<Kind, Type>()) for in_metadata's type, as
    // DispatchBySqlType reads it.
    template <typename Make>
    auto DispatchAggrArgument(const Support::SqlTypeMetadata& in_metadata, Make&& in_make)
        -> decltype(in_make(ETAggrArgument::Of<ETAggrArgument::Unsupported>()))
    {
        return DispatchBySqlType(in_metadata, [&](auto in_argument) {
            typedef decltype(in_argument) Arg;
            using namespace SEValueKind;
            if constexpr (Is<Arg, Guid>() || Is<Arg, LongBinary>() || Is<Arg, Unknown>())
            {
                return in_make(ETAggrArgument::Of<ETAggrArgument::Unsupported>());
            }
            else
            {
                return in_make(in_argument);
            }
        });
    }
}
}

#endif
