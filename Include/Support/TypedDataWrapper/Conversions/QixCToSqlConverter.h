#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXCTOSQLCONVERTER_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXCTOSQLCONVERTER_H

#include <cstdint>
#include <type_traits>

#include "Support/ICToSqlConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // Whether a functor takes the two numeric-text flags after the listener.
    template <typename F>
    struct IsFlaggedCToSqlFunctor
        : std::is_invocable<F&, const void*, vireo_int32, void*, vireo_int32&,
                            IConversionListener&, bool, bool>
    {
    };

    // Whether a functor works out its own target size (text and byte targets).
    template <typename F, typename = void>
    struct HasCToSqlTargetSize : std::false_type
    {
    };

    template <typename F>
    struct HasCToSqlTargetSize<
        F, std::void_t<decltype(std::declval<F&>().GetTargetSize(vireo_int32()))>>
        : std::true_type
    {
    };

    // The SQL type of a pair's functor, for the fixed target size.
    template <typename F>
    struct CToSqlFunctorTarget
    {
    };

    template <ZUZType C, ZUZType S>
    struct CToSqlFunctorTarget<CToSqlFunctor<C, S, void>>
    {
        static constexpr ZUZType SQL_TYPE = S;
    };

    // Where a converter keeps the numeric-text flags: only the converters of
    // the numeric-to-text pairs have them.
    template <bool Flagged>
    struct CToSqlNumericTextFlags
    {
    };

    template <>
    struct CToSqlNumericTextFlags<true>
    {
        bool m_keepLeadingZero = false;
        bool m_truncateZero = false;
    };

    // The length a functor reported, as the converted length: a negated
    // length is the bytes of a shortened value, and the six lowest values
    // are length codes that count as nothing.
    constexpr vireo_uint32 CToSqlConvertedLength(vireo_int32 in_reported)
    {
        return (0 <= in_reported)                ? static_cast<vireo_uint32>(in_reported)
               : (in_reported <= INT32_MIN + 5) ? 0
                                                : static_cast<vireo_uint32>(-in_reported);
    }

    // The longest value a functor is handed: source lengths stay signed
    // 32-bit numbers all the way down.
    constexpr vireo_uint64 CTOSQL_MAX_SOURCE_LENGTH = INT32_MAX;

    // Whether a source length is one a functor can take: negative lengths
    // turn into huge ones here, so one compare refuses both.
    constexpr bool IsValidCToSqlSourceLength(vireo_int64 in_length)
    {
        return static_cast<vireo_uint64>(in_length) <= CTOSQL_MAX_SOURCE_LENGTH;
    }

    // Throws HY090 "InvalidStrOrBuffLen"; out of line, off the per-value path.
    [[noreturn]] void ThrowInvalidCToSqlSourceLength();
}

    // The single-value converter over one C-to-SQL functor, held by value. A
    // builder fills the functor's settings (and the numeric-text flags, where
    // there are any) once, right after construction. Convert may rewrite the
    // functor's per-value target length and cached stream converter, so one
    // converter serves one conversion at a time.
    template <typename F>
    class QixCToSqlConverter
        : public ICToSqlConverter,
          private Impl::CToSqlNumericTextFlags<Impl::IsFlaggedCToSqlFunctor<F>::value>
    {
    public:
        QixCToSqlConverter() : m_functor() {}

        ~QixCToSqlConverter() override {}

        // For the builder only.
        F& GetFunctor() { return m_functor; }

        // For the builder of a numeric-to-text pair only.
        void SetNumericTextFlags(bool in_keepLeadingZero, bool in_truncateZero)
        {
            static_assert(Impl::IsFlaggedCToSqlFunctor<F>::value,
                          "only the numeric-to-text converters keep the flags");
            this->m_keepLeadingZero = in_keepLeadingZero;
            this->m_truncateZero = in_truncateZero;
        }

        // The functor's last posted result, owned by the caller; null when
        // the value converted without remark, or was NULL. A non-NULL source
        // whose length is negative or above 2147483647 throws HY090 before
        // the target is sized or the functor runs. An exception from the
        // functor or from sizing the target propagates, the target keeping
        // its cleared null flag and the size it was given.
        ConversionResult* Convert(SqlCData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata());
            VIREO_ASSERT(in_target.GetMetadata());
            VIREO_ASSERT(in_source.IsNull() || in_source.GetBufferAtOffset());
            VIREO_ASSERT(in_target.GetBuffer());

            if (in_source.IsNull())
            {
                in_target.SetNull(true);
                return nullptr;
            }
            in_target.SetNull(false);

            // The parameter layer refuses bad lengths first; should one slip
            // through, the application gets a diagnostic, not a dead process.
            // Refused before GetTargetSize, which writes functor state.
            const vireo_int64 length = static_cast<vireo_int64>(in_source.GetLength());
            if (__builtin_expect(!Impl::IsValidCToSqlSourceLength(length), 0))
            {
                Impl::ThrowInvalidCToSqlSourceLength();
            }
            const vireo_int32 sourceLength = static_cast<vireo_int32>(length);

            const vireo_uint32 targetSize = GetTargetSize(sourceLength);
            in_target.SetLength(targetSize);
            vireo_int32 targetLength = static_cast<vireo_int32>(in_target.GetLength());

            SingleRowConversionListener listener;
            const void* source = in_source.GetBufferAtOffset();
            void* target = in_target.GetBuffer();
            if constexpr (Impl::IsFlaggedCToSqlFunctor<F>::value)
            {
                m_functor(source, sourceLength, target, targetLength, listener,
                          this->m_keepLeadingZero, this->m_truncateZero);
            }
            else
            {
                m_functor(source, sourceLength, target, targetLength, listener);
            }

            const vireo_uint32 convertedLength = Impl::CToSqlConvertedLength(targetLength);
            in_target.SetConvertedLength(convertedLength);
            if (convertedLength < targetSize)
            {
                in_target.SetLength(convertedLength);
            }
            return listener.TakeResult();
        }

    private:
        QixCToSqlConverter(const QixCToSqlConverter&) = delete;
        QixCToSqlConverter& operator=(const QixCToSqlConverter&) = delete;

        vireo_uint32 GetTargetSize(vireo_int32 in_sourceLength)
        {
            if constexpr (Impl::HasCToSqlTargetSize<F>::value)
            {
                return m_functor.GetTargetSize(in_sourceLength);
            }
            else
            {
                static_cast<void>(in_sourceLength);
                return CToSqlFixedTargetSize<Impl::CToSqlFunctorTarget<F>::SQL_TYPE>;
            }
        }

        F m_functor;
    };
}
}

#endif
