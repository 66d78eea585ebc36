#ifndef VIREO_SQLENGINE_AECOMPARESIZES_H
#define VIREO_SQLENGINE_AECOMPARESIZES_H

#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;

    // The small computations IN and the quantified comparison share when
    // they type a value against several candidates: each folds the
    // candidates in order, then the value. An empty span raises
    // SEInvalidArgumentException.
    class AECompareSizes
    {
    public:
        typedef Support::Span<const Support::SqlTypeMetadata* const> Types;

        static vireo_int16 Precision(Types in_types, const Support::SqlTypeMetadata& in_value,
                                     vireo_int16 in_coercedType);

        static vireo_int16 Scale(Types in_types, const Support::SqlTypeMetadata& in_value,
                                 vireo_int16 in_coercedType, vireo_int16 in_coercedPrecision);

        static vireo_uint64 Length(Types in_types, const Support::SqlTypeMetadata& in_value);

        static vireo_int32 IntervalPrecision(Types in_types, const Support::SqlTypeMetadata& in_value);

        // A literal of the character-string kind, which takes the other
        // side's type.
        static bool IsCharacterStringLiteral(const AEValueExpr& in_value);

        // A new type from the process-wide factory.
        static Support::AutoPtr<Support::SqlTypeMetadata> CreateType(vireo_int16 in_type, bool in_isUnsigned);
    };
}
}

#endif
