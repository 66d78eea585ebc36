#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CGUIDTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CGUIDTOSQLFUNCTOR_H

#include <sqltypes.h>

#include <cstring>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/ZUZGuid.h"

// Parameters bound as C GUID into GUID and into text. GUID text is never
// cut: a column shorter than its 36 characters gets nothing and
// "NumericValOutOfRange" (2).
namespace Vireo
{
namespace Support
{
    inline ZUZGuid ReadCGuid(const void* in_source)
    {
        SQLGUID value;
        std::memcpy(&value, in_source, sizeof(value));
        return ZUZGuid(value.Data1, value.Data2, value.Data3, value.Data4);
    }

    template <ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CGuidToSqlFunctor;

    template <ZUZType S>
    class CGuidToSqlFunctor<S, CTOSQL_TARGET_GUID>
    {
    public:
        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& /* in_listener */) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZGuid));
            *static_cast<ZUZGuid*>(out_target) = ReadCGuid(in_source);
        }
    };

    // Narrow and wide text: the capacity is the column's length capped at
    // the text's 36 characters, in bytes of the column's encoding.
    template <ZUZType S, bool IS_WIDE>
    class CGuidToSqlTextFunctor : public CToSqlExactTextTarget<IS_WIDE>
    {
    public:
        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            this->SetCapacity(in_sqlMetadata, static_cast<vireo_int32>(ZUZGuid::TEXT_LENGTH));
        }

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            const vireo_int32 capacity = this->m_targetLength;
            const vireo_int32 width =
                IS_WIDE ? static_cast<vireo_int32>(CToSqlCodeUnitWidth(this->m_encoding)) : 1;
            const vireo_int32 needed = static_cast<vireo_int32>(ZUZGuid::TEXT_LENGTH) * width;
            io_targetLength = capacity;
            if (capacity < needed)
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            io_targetLength = needed;
            if (nullptr == out_target)
            {
                return;
            }
            if constexpr (IS_WIDE)
            {
                char text[ZUZGuid::TEXT_LENGTH];
                ReadCGuid(in_source).ToCharArray(text, false);
                Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                    text, static_cast<vireo_int32>(ZUZGuid::TEXT_LENGTH), out_target, capacity,
                    this->m_encoding, false);
            }
            else
            {
                ReadCGuid(in_source).ToCharArray(static_cast<char*>(out_target), false);
            }
        }
    };

    template <ZUZType S>
    class CGuidToSqlFunctor<S, CTOSQL_TARGET_TEXT> : public CGuidToSqlTextFunctor<S, false>
    {
    };

    template <ZUZType S>
    class CGuidToSqlFunctor<S, CTOSQL_TARGET_WTEXT> : public CGuidToSqlTextFunctor<S, true>
    {
    };

    template <ZUZType S>
    class CToSqlFunctor<ZUZ_C_GUID, S,
                        std::enable_if_t<(CTOSQL_TARGET_GUID == GetCToSqlNumberTarget(S)) ||
                                         (CTOSQL_TARGET_TEXT == GetCToSqlNumberTarget(S)) ||
                                         (CTOSQL_TARGET_WTEXT == GetCToSqlNumberTarget(S))>>
        : public CGuidToSqlFunctor<S>
    {
    };
}
}

#endif
