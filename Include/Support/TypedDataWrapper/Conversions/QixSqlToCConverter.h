#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXSQLTOCCONVERTER_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXSQLTOCCONVERTER_H

#include <cstring>
#include <type_traits>

#include "Support/ISqlToCConverter.h"
#include "Support/NumberConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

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

    // The SQL type a converter's functor reads; ZUZ_SQL_CUSTOM for a functor
    // that is no SqlToCFunctor pair.
    template <typename F>
    struct SqlToCSourceOf : std::integral_constant<ZUZType, ZUZ_SQL_CUSTOM>
    {
    };

    template <ZUZType S, ZUZType C>
    struct SqlToCSourceOf<SqlToCFunctor<S, C>> : std::integral_constant<ZUZType, S>
    {
    };

    // The source types whose cell text a converter reads into the value
    // itself, with the reader a result set reads that text with (so the
    // value is the one the result would give): the signed integers, the
    // floating types, DATE, TIMESTAMP in the service's usual form, and BIT.
    // Read answers false, nothing read, for a text left to the result.
    template <ZUZType S, typename = void>
    struct SqlTextReader
    {
        static constexpr bool READS = false;
    };

    template <ZUZType S>
    struct SqlTextReader<S, std::enable_if_t<(ZUZ_SQL_STINYINT == S) || (ZUZ_SQL_SSMALLINT == S) ||
                                             (ZUZ_SQL_SINTEGER == S) || (ZUZ_SQL_SBIGINT == S)>>
    {
        static constexpr bool READS = true;
        typedef typename SqlIntegerValue<S>::Type Value;

        static bool Read(const char* in_text, vireo_uint32 in_length, Value& out_value)
        {
            out_value = NumberConverter::Int_And_Float_Impl<Value>::ConvertStringToType(in_text, in_length, true);
            return true;
        }
    };

    template <ZUZType S>
    struct SqlTextReader<S, std::enable_if_t<(ZUZ_SQL_REAL == S) || (ZUZ_SQL_FLOAT == S) || (ZUZ_SQL_DOUBLE == S)>>
    {
        static constexpr bool READS = true;
        typedef typename std::conditional<ZUZ_SQL_REAL == S, float, double>::type Value;

        static bool Read(const char* in_text, vireo_uint32 in_length, Value& out_value)
        {
            out_value = NumberConverter::Float_only_Impl<Value>::ConvertStringToFloatingPoint(in_text, in_length, true);
            return true;
        }
    };

    template <>
    struct SqlTextReader<ZUZ_SQL_TYPE_DATE>
    {
        static constexpr bool READS = true;
        typedef ZUZDate Value;

        static bool Read(const char* in_text, vireo_uint32 in_length, Value& out_value)
        {
            out_value.Set(in_text, in_length, true);
            return true;
        }
    };

    // Only the usual form: the full reading of another text may keep members
    // of the value it reads into, which a fresh value does not have.
    template <>
    struct SqlTextReader<ZUZ_SQL_TYPE_TIMESTAMP>
    {
        static constexpr bool READS = true;
        typedef ZUZTimestamp Value;

        static bool Read(const char* in_text, vireo_uint32 in_length, Value& out_value)
        {
            return out_value.SetUsualForm(in_text, in_length);
        }
    };

    // A boolean's four texts, true, false, 1 and 0; any other is left to the
    // result, which refuses it as it does.
    template <>
    struct SqlTextReader<ZUZ_SQL_BIT>
    {
        static constexpr bool READS = true;
        typedef vireo_uint8 Value;

        static bool Read(const char* in_text, vireo_uint32 in_length, Value& out_value)
        {
            switch (in_length)
            {
                case 1:
                    if (('0' != in_text[0]) && ('1' != in_text[0]))
                    {
                        return false;
                    }
                    out_value = static_cast<Value>(in_text[0] - '0');
                    return true;
                case 4:
                    out_value = 1;
                    return 0 == std::memcmp(in_text, "true", 4);
                case 5:
                    out_value = 0;
                    return 0 == std::memcmp(in_text, "false", 5);
                default:
                    return false;
            }
        }
    };

    constexpr bool IsExactNumericSqlType(ZUZType in_type)
    {
        return (ZUZ_SQL_NUMERIC == in_type) || (ZUZ_SQL_DECIMAL == in_type);
    }

    constexpr bool IsDateTimeSqlType(ZUZType in_type)
    {
        return (ZUZ_SQL_TYPE_DATE == in_type) || (ZUZ_SQL_TYPE_TIME == in_type) ||
               (ZUZ_SQL_TYPE_TIMESTAMP == in_type);
    }

    // A date every month has, of a year of four digits: the usual value is
    // judged without the calendar.
    inline bool IsPlainlyExistingDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        return (0 < in_year) && (in_year <= 9999) && (0 < in_month) && (in_month <= 12) && (0 < in_day) &&
               (in_day <= 28);
    }

    // Whether a value of the date and time type in_type, at in_source, is one
    // that exists (its record may hold any field values).
    template <ZUZType S>
    bool IsExistingDateTime(const void* in_source)
    {
        if constexpr (ZUZ_SQL_TYPE_DATE == S)
        {
            const ZUZDate& date = *static_cast<const ZUZDate*>(in_source);
            return IsPlainlyExistingDate(date.Year, date.Month, date.Day) || date.IsValid();
        }
        else if constexpr (ZUZ_SQL_TYPE_TIME == S)
        {
            return static_cast<const ZUZTime*>(in_source)->IsValid();
        }
        else
        {
            const ZUZTimestamp& timestamp = *static_cast<const ZUZTimestamp*>(in_source);
            return (IsPlainlyExistingDate(timestamp.Year, timestamp.Month, timestamp.Day) && (timestamp.Hour <= 23) &&
                    (timestamp.Minute <= 59) && (timestamp.Second <= 59) && (timestamp.Fraction <= 999999999u)) ||
                   timestamp.IsValid();
        }
    }

    // Whether in_value has more digits before its decimal point than
    // in_limit: the bound of ten digits a magnitude word answers for the
    // usual value without counting.
    inline bool HasMoreWholeDigits(const ZUZExactNumericType& in_value, vireo_int32 in_limit)
    {
        const vireo_int32 exponent = in_value.GetExponent();
        const vireo_int32 words = in_value.GetMagnitude().GetWordCount();
        if ((10 * words + exponent <= in_limit) || (0 == words))
        {
            return false;
        }
        return static_cast<vireo_int32>(in_value.GetMagnitude().DigitCount()) + exponent > in_limit;
    }

    // The same for a value's plain text (an optional sign, digits and a
    // point); false for other text, and for more digits than a value holds,
    // which are read as a value instead. A text of the column's own scale
    // answers by the place of its point.
    inline bool HasMoreWholeDigits(const char* in_text, vireo_uint32 in_length, vireo_int32 in_limit,
                                   vireo_int32 in_scale)
    {
        if (static_cast<vireo_int64>(in_length) <= in_limit)
        {
            return false;
        }
        const vireo_int64 point = static_cast<vireo_int64>(in_length) - in_scale - 1;
        if ((0 < in_scale) && (0 <= point) && ('.' == in_text[point]) && (point <= in_limit))
        {
            return false;
        }
        vireo_uint32 at = ((0 < in_length) && (('-' == in_text[0]) || ('+' == in_text[0]))) ? 1 : 0;
        while ((at < in_length) && ('0' == in_text[at]))
        {
            ++at;
        }
        const vireo_uint32 wholeStart = at;
        while ((at < in_length) && ('0' <= in_text[at]) && (in_text[at] <= '9'))
        {
            ++at;
        }
        const vireo_int32 whole = static_cast<vireo_int32>(at - wholeStart);
        if ((at < in_length) && ('.' == in_text[at]))
        {
            ++at;
        }
        const vireo_uint32 fractionStart = at;
        while ((at < in_length) && ('0' <= in_text[at]) && (in_text[at] <= '9'))
        {
            ++at;
        }
        const vireo_int32 digits = whole + static_cast<vireo_int32>(at - fractionStart);
        return (at == in_length) && (whole > in_limit) && (digits <= ZUZExactNumericType::MAX_NUMERIC_DIGITS);
    }
}
}
}

// The single-value converter over one SQL-to-C functor, held by value. A
// builder fills the functor's settings (and the pad flag, where there is one)
// once, right after construction; Convert changes nothing of its own, so
// calls are safe to share unless the functor keeps a working object.
//
// Whatever the C type, a date, time or timestamp that does not exist posts
// datetime field overflow (22008), and an exact numeric value with more
// digits before its point than its column's precision less its scale
// (SetWholeDigitLimit) posts numeric value out of range (22003): nothing is
// written for either.
template <typename F>
class QixSqlToCConverter
    : public Vireo::Support::ISqlToCConverter,
      private Vireo::Support::Impl::SqlToCPadFlag<Vireo::Support::Impl::IsPaddedSqlToCFunctor<F>::value>
{
    static constexpr Vireo::Support::ZUZType SOURCE = Vireo::Support::Impl::SqlToCSourceOf<F>::value;

public:
    QixSqlToCConverter() : m_functor(), m_wholeDigitLimit(-1), m_sourceScale(0) {}

    ~QixSqlToCConverter() override {}

    // For the builder only.
    F& GetFunctor() { return m_functor; }

    // For the builder of an exact numeric source only: the most digits a
    // value may have before its point (negative for no limit), and the
    // scale of the column.
    void SetWholeDigitLimit(vireo_int32 in_limit, vireo_int32 in_scale)
    {
        m_wholeDigitLimit = in_limit;
        m_sourceScale = in_scale;
    }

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
        return ConvertValue(in_source.GetBuffer(), Vireo::Support::SqlToCSourceLength(in_source.GetLength()),
                            in_target);
    }

    bool TakesText() const override
    {
        return Vireo::Support::Impl::TakesSqlToCText<F>::value || Vireo::Support::Impl::SqlTextReader<SOURCE>::READS;
    }

    bool ConvertText(const char* in_text, vireo_uint32 in_length, Vireo::Support::SqlCData& in_target,
                     Vireo::Support::ConversionResult*& out_result) override
    {
        if constexpr (Vireo::Support::Impl::TakesSqlToCText<F>::value)
        {
            if (CopyText(in_text, in_length, in_target, out_result))
            {
                return true;
            }
        }
        if constexpr (Vireo::Support::Impl::SqlTextReader<SOURCE>::READS)
        {
            typename Vireo::Support::Impl::SqlTextReader<SOURCE>::Value value;
            if (!Vireo::Support::Impl::SqlTextReader<SOURCE>::Read(in_text, in_length, value))
            {
                return false;
            }
            in_target.SetNull(false);
            out_result = ConvertValue(&value, static_cast<SQLLEN>(sizeof(value)), in_target);
            return true;
        }
        static_cast<void>(in_text);
        static_cast<void>(in_length);
        static_cast<void>(in_target);
        static_cast<void>(out_result);
        return false;
    }

private:
    QixSqlToCConverter(const QixSqlToCConverter&) = delete;
    QixSqlToCConverter& operator=(const QixSqlToCConverter&) = delete;

    // Convert for a value that is not NULL, wherever it was read, into a
    // target already marked not NULL.
    Vireo::Support::ConversionResult* ConvertValue(const void* in_source, SQLLEN in_sourceLength,
                                                   Vireo::Support::SqlCData& in_target)
    {
        SQLLEN targetLength = Vireo::Support::GetSqlToCCapacity(*in_target.GetMetadata());
        Vireo::Support::SingleRowConversionListener listener;
        void* target = in_target.IsBufferValid() ? in_target.GetBufferAtOffset() : nullptr;
        if (!IsRefused(in_source, listener))
        {
            if constexpr (Vireo::Support::Impl::IsPaddedSqlToCFunctor<F>::value)
            {
                m_functor(in_source, in_sourceLength, target, targetLength, listener,
                          this->m_isPaddingIntervalLeadingField);
            }
            else
            {
                m_functor(in_source, in_sourceLength, target, targetLength, listener);
            }
        }
        in_target.SetLength(static_cast<vireo_signed_native>(targetLength));
        return listener.TakeResult();
    }

    // The functor's own road for a text whose conversion is a copy.
    bool CopyText(const char* in_text, vireo_uint32 in_length, Vireo::Support::SqlCData& in_target,
                  Vireo::Support::ConversionResult*& out_result)
    {
        VIREO_ASSERT(!in_target.IsBufferValid() || in_target.GetBufferAtOffset());
        SQLLEN targetLength = Vireo::Support::GetSqlToCCapacity(*in_target.GetMetadata());
        Vireo::Support::SingleRowConversionListener listener;
        void* target = in_target.IsBufferValid() ? in_target.GetBufferAtOffset() : nullptr;
        bool tooManyDigits = false;
        if constexpr (Vireo::Support::Impl::IsExactNumericSqlType(SOURCE))
        {
            tooManyDigits = (0 <= m_wholeDigitLimit) &&
                            Vireo::Support::Impl::HasMoreWholeDigits(in_text, in_length, m_wholeDigitLimit,
                                                                     m_sourceScale);
        }
        if (tooManyDigits)
        {
            listener.Post(*Vireo::Support::ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                ('-' == in_text[0]) ? Vireo::Support::CONV_OVERFLOW_TOO_SMALL : Vireo::Support::CONV_OVERFLOW_TOO_LARGE));
        }
        else if (!m_functor.FromText(in_text, in_length, target, targetLength, listener))
        {
            return false;
        }
        in_target.SetNull(false);
        in_target.SetLength(static_cast<vireo_signed_native>(targetLength));
        out_result = listener.TakeResult();
        return true;
    }

    // The checks every C type of the source gets, before its functor runs:
    // true, the refusal posted, for a value that must not be delivered.
    bool IsRefused(const void* in_source, Vireo::Support::SingleRowConversionListener& io_listener) const
    {
        if constexpr (Vireo::Support::Impl::IsExactNumericSqlType(SOURCE))
        {
            const Vireo::Support::ZUZExactNumericType& value =
                *static_cast<const Vireo::Support::ZUZExactNumericType*>(in_source);
            if ((0 <= m_wholeDigitLimit) && Vireo::Support::Impl::HasMoreWholeDigits(value, m_wholeDigitLimit))
            {
                io_listener.Post(*Vireo::Support::ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                    value.IsPositive() ? Vireo::Support::CONV_OVERFLOW_TOO_LARGE
                                       : Vireo::Support::CONV_OVERFLOW_TOO_SMALL));
                return true;
            }
        }
        else if constexpr (Vireo::Support::Impl::IsDateTimeSqlType(SOURCE))
        {
            if (!Vireo::Support::Impl::IsExistingDateTime<SOURCE>(in_source))
            {
                io_listener.Post(*Vireo::Support::ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return true;
            }
        }
        static_cast<void>(in_source);
        static_cast<void>(io_listener);
        return false;
    }

    F m_functor;
    vireo_int32 m_wholeDigitLimit;
    vireo_int32 m_sourceScale;
};

#endif
