#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXSQLTOCCONVERTER_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXSQLTOCCONVERTER_H

#include "Support/ISqlToCConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"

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

private:
    QixSqlToCConverter(const QixSqlToCConverter&) = delete;
    QixSqlToCConverter& operator=(const QixSqlToCConverter&) = delete;

    F m_functor;
};

#endif
