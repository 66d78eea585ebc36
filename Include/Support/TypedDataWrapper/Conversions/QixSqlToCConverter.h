#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXSQLTOCCONVERTER_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXSQLTOCCONVERTER_H

#include <type_traits>

#include "Support/ISqlToCConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // A functor that takes a value as its text has FromText(in_text,
    // in_length, in_target, io_targetLength, in_listener), which returns
    // false, touching nothing, for a text it does not take.
    template <typename F, typename = void>
    struct TakesSqlToCText : std::false_type
    {
    };

    template <typename F>
    struct TakesSqlToCText<F, std::void_t<decltype(&F::FromText)>> : std::true_type
    {
    };
}
}
}

// The single-value converter over one SQL-to-C functor, held by value. A
// builder fills the functor's settings (and the pad flag, where there is one)
// once, right after construction; Convert changes nothing of its own, so
// calls are safe to share unless the functor keeps a working object.
template <typename F>
class QixSqlToCConverter
    : public Vireo::Support::ISqlToCConverter,
      private Vireo::Support::Impl::SqlToCPadFlag<Vireo::Support::Impl::IsPaddedSqlToCFunctor<F>::value>
{
public:
    QixSqlToCConverter() : m_functor() {}

    ~QixSqlToCConverter() override {}

    // For the builder only.
    F& GetFunctor() { return m_functor; }

    // For the builder of an interval-to-text pair only.
    void SetPaddingIntervalLeadingField(bool in_isPadding)
    {
        static_assert(Vireo::Support::Impl::IsPaddedSqlToCFunctor<F>::value,
                      "only the interval-to-text converters keep a pad flag");
        this->m_isPaddingIntervalLeadingField = in_isPadding;
    }

    // The functor's last posted result, owned by the caller; null when the
    // value was delivered without remark, or was NULL. The target's length is
    // stored whatever was posted; an exception from the source or the functor
    // propagates with the length not stored.
    Vireo::Support::ConversionResult* Convert(Vireo::Support::SqlData& in_source,
                                              Vireo::Support::SqlCData& in_target) override
    {
        VIREO_ASSERT(!in_target.IsBufferValid() || in_target.GetBufferAtOffset());
        VIREO_ASSERT(in_source.GetMetadata());
        const Vireo::Support::SqlCTypeMetadata* targetMeta = in_target.GetMetadata();
        VIREO_ASSERT(targetMeta);

        if (in_source.IsNull())
        {
            in_target.SetNull(true);
            return nullptr;
        }
        in_target.SetNull(false);

        SQLLEN targetLength = Vireo::Support::GetSqlToCCapacity(*targetMeta);
        Vireo::Support::SingleRowConversionListener listener;
        void* target = in_target.IsBufferValid() ? in_target.GetBufferAtOffset() : nullptr;
        const void* source = in_source.GetBuffer();
        const SQLLEN sourceLength = Vireo::Support::SqlToCSourceLength(in_source.GetLength());
        if constexpr (Vireo::Support::Impl::IsPaddedSqlToCFunctor<F>::value)
        {
            m_functor(source, sourceLength, target, targetLength, listener,
                      this->m_isPaddingIntervalLeadingField);
        }
        else
        {
            m_functor(source, sourceLength, target, targetLength, listener);
        }
        in_target.SetLength(static_cast<vireo_signed_native>(targetLength));
        return listener.TakeResult();
    }

    bool TakesText() const override { return Vireo::Support::Impl::TakesSqlToCText<F>::value; }

    bool ConvertText(const char* in_text, vireo_uint32 in_length, Vireo::Support::SqlCData& in_target,
                     Vireo::Support::ConversionResult*& out_result) override
    {
        if constexpr (Vireo::Support::Impl::TakesSqlToCText<F>::value)
        {
            VIREO_ASSERT(!in_target.IsBufferValid() || in_target.GetBufferAtOffset());
            SQLLEN targetLength = Vireo::Support::GetSqlToCCapacity(*in_target.GetMetadata());
            Vireo::Support::SingleRowConversionListener listener;
            void* target = in_target.IsBufferValid() ? in_target.GetBufferAtOffset() : nullptr;
            if (!m_functor.FromText(in_text, in_length, target, targetLength, listener))
            {
                return false;
            }
            in_target.SetNull(false);
            in_target.SetLength(static_cast<vireo_signed_native>(targetLength));
            out_result = listener.TakeResult();
            return true;
        }
        else
        {
            static_cast<void>(in_text);
            static_cast<void>(in_length);
            static_cast<void>(in_target);
            static_cast<void>(out_result);
            return false;
        }
    }

private:
    QixSqlToCConverter(const QixSqlToCConverter&) = delete;
    QixSqlToCConverter& operator=(const QixSqlToCConverter&) = delete;

    F m_functor;
};

#endif
