#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_OPTIMIZEDSQLTOCENCODINGCONVERTER_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_OPTIMIZEDSQLTOCENCODINGCONVERTER_H

#include <sqltypes.h>

#include <cstddef>
#include <type_traits>
#include <utility>

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Span.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The fast converters' code of an encoding: the numbering is shared up to
    // cp1252, and ibm-5348 is ICU's name of the cp1252 table.
    constexpr int GetSiconvTypeOf(EncodingType in_encoding)
    {
        return (ENC_IBM_5348 == in_encoding) ? 6 : static_cast<int>(in_encoding);
    }

    // One run of the fast converter From -> To over the source span into the
    // target span. Afterwards the target span holds what was produced and the
    // source span the unconverted rest; true means the target filled up with
    // source left over. Undecodable input throws "ICUBadInputErr" naming
    // in_sourceEncoding.
    template <int From, int To>
    bool DoSiconvConvert(EncodingType in_sourceEncoding, Span<const unsigned char>& io_source,
                         Span<unsigned char>& io_target);

    // The converted length of the rest plus in_alreadyWritten, or the no-total
    // code when it exceeds 2^31 - 1. Counts through a stack scratch area.
    template <int From, int To>
    vireo_int32 GetUntruncatedLength(EncodingType in_sourceEncoding,
                                     Span<const unsigned char> in_rest,
                                     vireo_uint32 in_alreadyWritten);

    // The whole conversion of one value into a target of code unit W; every
    // pair sharing a fast converter shares this body.
    template <int From, int To, int W>
    void DoOptimizedSqlToCEncodingConversion(const void* in_source,
                                             EncodingType in_sourceEncoding,
                                             SQLLEN in_sourceLength, void* out_target,
                                             SQLLEN& io_targetLength,
                                             IConversionListener& in_listener);

    namespace Impl
    {
        // Throws "ICUBadInputErr" for the bytes the fast converter rejected at
        // in_at, of which in_remaining are left in the source.
        [[noreturn]] void ThrowSqlToCBadInput(EncodingType in_sourceEncoding,
                                              const unsigned char* in_at, size_t in_remaining);

        // GetRetrievalLength of an optimized pair: source bytes that fill
        // in_targetLength bytes of the target, -1 when that overflows.
        constexpr vireo_int32 GetOptimizedRetrievalLength(vireo_int32 in_targetLength, int in_width,
                                                          int in_maxSourceBytes)
        {
            if (in_targetLength <= in_width)
            {
                return 0;
            }
            const vireo_int32 units = in_targetLength / in_width;
            return ((0x7FFFFFFF / in_maxSourceBytes) < units) ? -1 : units * in_maxSourceBytes;
        }
    }

    // Character data between two of the common encodings through the fast
    // converters. It holds nothing: the capacity is the entry value of the
    // length, so one converter serves single values and whole columns.
    template <EncodingType SourceEnc, EncodingType TargetEnc>
    class OptimizedSqlToCEncodingConverter
    {
    public:
        static constexpr int FROM = GetSiconvTypeOf(SourceEnc);
        static constexpr int TO = GetSiconvTypeOf(TargetEnc);
        static constexpr int W = SqlToCCodeUnitWidth(TargetEnc);

        OptimizedSqlToCEncodingConverter() {}

        // Only checks that the two descriptions are of this pair.
        OptimizedSqlToCEncodingConverter(const SqlTypeMetadata& in_sqlMetadata,
                                         const SqlCTypeMetadata& in_cMetadata)
        {
            VIREO_ASSERT(in_sqlMetadata.GetEncoding() == SourceEnc);
            VIREO_ASSERT(in_cMetadata.GetEncoding() == TargetEnc);
        }

        void operator()(const void* in_source, SQLLEN in_sourceLength, void* out_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            DoOptimizedSqlToCEncodingConversion<FROM, TO, W>(in_source, SourceEnc, in_sourceLength,
                                                             out_target, io_targetLength,
                                                             in_listener);
        }

        static vireo_int32 GetRetrievalLength(vireo_int32 in_targetLength)
        {
            return Impl::GetOptimizedRetrievalLength(
                in_targetLength, W, EncodingInfo::GetMaxBytesInCodePoint(SourceEnc));
        }
    };

    // Calls in_creator.operator()<S, T>(in_args...) when (S, T) is one of the
    // 30 optimized pairs, else returns in_default. Single-value and bulk
    // converters share it, so both know the same pairs.
    template <typename T, typename F, typename... Args>
    std::decay_t<T> AttemptToInvokeFunctorForOptimizedConverterPair(EncodingType in_source, EncodingType in_target,
                                                      T&& in_default, F&& in_creator,
                                                      Args&&... in_args)
    {
#define VIREO_OPTIMIZED_PAIR(S, D)                                                               \
    case D:                                                                                      \
        return in_creator.template operator()<S, D>(std::forward<Args>(in_args)...)

        switch (in_source)
        {
            case ENC_UTF8:
                switch (in_target)
                {
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_UTF16_LE);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_UTF16_BE);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_UTF32_LE);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_UTF32_BE);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_LATIN1);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_CP1252);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF8, ENC_IBM_5348);
                    default:
                        break;
                }
                break;
            case ENC_UTF16_LE:
                switch (in_target)
                {
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_LE, ENC_UTF8);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_LE, ENC_LATIN1);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_LE, ENC_CP1252);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_LE, ENC_IBM_5348);
                    default:
                        break;
                }
                break;
            case ENC_UTF16_BE:
                switch (in_target)
                {
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_BE, ENC_UTF8);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_BE, ENC_LATIN1);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_BE, ENC_CP1252);
                    VIREO_OPTIMIZED_PAIR(ENC_UTF16_BE, ENC_IBM_5348);
                    default:
                        break;
                }
                break;
            case ENC_LATIN1:
                switch (in_target)
                {
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_UTF8);
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_UTF16_LE);
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_UTF16_BE);
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_UTF32_LE);
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_UTF32_BE);
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_CP1252);
                    VIREO_OPTIMIZED_PAIR(ENC_LATIN1, ENC_IBM_5348);
                    default:
                        break;
                }
                break;
            case ENC_CP1252:
                switch (in_target)
                {
                    VIREO_OPTIMIZED_PAIR(ENC_CP1252, ENC_UTF8);
                    VIREO_OPTIMIZED_PAIR(ENC_CP1252, ENC_UTF16_LE);
                    VIREO_OPTIMIZED_PAIR(ENC_CP1252, ENC_UTF16_BE);
                    VIREO_OPTIMIZED_PAIR(ENC_CP1252, ENC_LATIN1);
                    default:
                        break;
                }
                break;
            case ENC_IBM_5348:
                switch (in_target)
                {
                    VIREO_OPTIMIZED_PAIR(ENC_IBM_5348, ENC_UTF8);
                    VIREO_OPTIMIZED_PAIR(ENC_IBM_5348, ENC_UTF16_LE);
                    VIREO_OPTIMIZED_PAIR(ENC_IBM_5348, ENC_UTF16_BE);
                    VIREO_OPTIMIZED_PAIR(ENC_IBM_5348, ENC_LATIN1);
                    default:
                        break;
                }
                break;
            default:
                break;
        }
#undef VIREO_OPTIMIZED_PAIR
        return std::forward<T>(in_default);
    }

    namespace Impl
    {
        // The creator of the single-value (or any other) converter Wrapper<F>
        // over an optimized pair; the functor's constructor checks the pair.
        template <template <typename> class Wrapper>
        struct CreateOptimizedSqlToCEncodingConverterWrapper
        {
            template <EncodingType S, EncodingType T>
            Wrapper<OptimizedSqlToCEncodingConverter<S, T>>* operator()(
                const SqlTypeMetadata& in_sqlMetadata, const SqlCTypeMetadata& in_cMetadata) const
            {
                AutoPtr<Wrapper<OptimizedSqlToCEncodingConverter<S, T>>> converter(
                    new Wrapper<OptimizedSqlToCEncodingConverter<S, T>>());
                converter->GetFunctor() =
                    OptimizedSqlToCEncodingConverter<S, T>(in_sqlMetadata, in_cMetadata);
                return converter.Relinquish();
            }
        };
    }

#define VIREO_SQLTOC_FAST_PAIRS(X)                                                               \
    X(0, 1, 2) X(0, 2, 2) X(0, 3, 4) X(0, 4, 4) X(0, 5, 1) X(0, 6, 1)                           \
    X(1, 0, 1) X(1, 5, 1) X(1, 6, 1)                                                             \
    X(2, 0, 1) X(2, 5, 1) X(2, 6, 1)                                                             \
    X(5, 0, 1) X(5, 1, 2) X(5, 2, 2) X(5, 3, 4) X(5, 4, 4) X(5, 6, 1)                           \
    X(6, 0, 1) X(6, 1, 2) X(6, 2, 2) X(6, 5, 1)

#define VIREO_SQLTOC_DECLARE_FAST_PAIR(From, To, W)                                              \
    extern template bool DoSiconvConvert<From, To>(EncodingType, Span<const unsigned char>&,     \
                                                   Span<unsigned char>&);                        \
    extern template vireo_int32 GetUntruncatedLength<From, To>(                                  \
        EncodingType, Span<const unsigned char>, vireo_uint32);                                  \
    extern template void DoOptimizedSqlToCEncodingConversion<From, To, W>(                       \
        const void*, EncodingType, SQLLEN, void*, SQLLEN&, IConversionListener&);
    VIREO_SQLTOC_FAST_PAIRS(VIREO_SQLTOC_DECLARE_FAST_PAIR)
#undef VIREO_SQLTOC_DECLARE_FAST_PAIR
}
}

#endif
