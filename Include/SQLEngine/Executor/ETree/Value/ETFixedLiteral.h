/*
 * Turns the text of a fixed-size SQL constant into a typed value when its tree node is built, then
 * serves that value to each read. The node's constructor picks a Parse overload by the type of the
 * value it fills, and IsInterval decides whether that constructor takes the text alone or the text
 * with two precisions. Parsing errors therefore surface while the tree is being built, not while
 * rows are read. The overload set, the IsInterval specialisations and the extern template list
 * have to agree on the value types.
 */
#ifndef VIREO_SQLENGINE_ETFIXEDLITERAL_H
#define VIREO_SQLENGINE_ETFIXEDLITERAL_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace SQLEngine
{
namespace ETFixedLiteralText
{
    // Strict parsers of a literal's text, one per value type; each throws on
    // text it cannot accept.
    void Parse(const Support::vireo_wstring& in_text, vireo_int8& out_value);
    // A non-const reference to an arithmetic type binds only to that exact type, so a vireo_uint8
    // target cannot slip into the vireo_int8 or vireo_int32 parser. A number type without an
    // overload of its own fails to compile instead of being narrowed.
    void Parse(const Support::vireo_wstring& in_text, vireo_uint8& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int16& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_uint16& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_uint32& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int64& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_uint64& out_value);
    void Parse(const Support::vireo_wstring& in_text, float& out_value);
    void Parse(const Support::vireo_wstring& in_text, double& out_value);
    void Parse(const Support::vireo_wstring& in_text, Support::ZUZDate& out_value);
    void Parse(const Support::vireo_wstring& in_text, Support::ZUZTime& out_value);
    void Parse(const Support::vireo_wstring& in_text, Support::ZUZTimestamp& out_value);
    void Parse(const Support::vireo_wstring& in_text, Support::ZUZGuid& out_value);
    // Takes no precision or scale, unlike the intervals below: the text is all this parser has to
    // go by.
    void Parse(const Support::vireo_wstring& in_text, Support::ZUZExactNumericType& out_value);

    // Intervals: a negative leading precision fails the checked cast
    // ("NumberCastError"); the kinds without seconds ignore the fractional
    // precision.
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZSingleFieldInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZSecondInterval& out_value);
    // The fractional precision is accepted here only so that the single call in the interval
    // constructor fits every interval type. Keep the order, leading then fractional: swapped
    // arguments would still compile, through an implicit narrowing to vireo_int16.
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZYearMonthInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZDayHourInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZDayMinuteInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZDaySecondInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZHourMinuteInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZHourSecondInterval& out_value);
    void Parse(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
               vireo_int16 in_fractionalPrecision, Support::ZUZMinuteSecondInterval& out_value);

    // False unless specialised below, and read at compile time to enable exactly one constructor
    // of ETFixedLiteral. For vireo_int32 the value is false and the constructor from text alone
    // exists; for ZUZSecondInterval it is true and only the one with precisions does.
    template <typename T>
    struct IsInterval : std::false_type
    {
    };
    // An interval type left out of these specialisations would get the constructor from text
    // alone, whose two-argument Parse call matches no interval overload and does not compile.
    template <> struct IsInterval<Support::ZUZSingleFieldInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZSecondInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZYearMonthInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZDayHourInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZDayMinuteInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZDaySecondInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZHourMinuteInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZHourSecondInterval> : std::true_type {};
    template <> struct IsInterval<Support::ZUZMinuteSecondInterval> : std::true_type {};
}

    // A fixed-size constant, parsed once from its text. RetrieveData copies
    // the value whole and ignores the request's offset and maximum size; the
    // holder's NULL mark stays as the caller set it. The 24 value types are
    // instantiated in one translation unit.
    template <typename T>
    class ETFixedLiteral : public ETLiteral
    {
    public:
        // Lets code that knows only the node's type name the value type it holds.
        typedef T vireo_type;

        // The types that are not intervals: from the text alone.
        template <typename U = T, typename std::enable_if<!ETFixedLiteralText::IsInterval<U>::value, int>::type = 0>
        explicit ETFixedLiteral(const Support::vireo_wstring& in_text) : m_value()
        {
            // The value is already value-initialised here. If Parse throws, construction fails and
            // no half-built literal remains. The constructor's own parameter U, defaulted to T,
            // makes the enable_if condition a substitution failure that drops the constructor; a
            // condition on T directly would break the whole class.
            ETFixedLiteralText::Parse(in_text, m_value);
        }

        // The interval types: with the metadata's leading and fractional
        // precisions.
        template <typename U = T, typename std::enable_if<ETFixedLiteralText::IsInterval<U>::value, int>::type = 0>
        ETFixedLiteral(const Support::vireo_wstring& in_text, vireo_int32 in_leadingPrecision,
                       vireo_int16 in_fractionalPrecision) :
            m_value()
        {
            // The precisions serve the parsing only; the node keeps no separate copy of them.
            ETFixedLiteralText::Parse(in_text, in_leadingPrecision, in_fractionalPrecision, m_value);
        }

        // Virtual through the base, so a literal held as an ETLiteral pointer is destroyed
        // completely.
        ~ETFixedLiteral() override;

        // "ETFixedLiteral" for every value type.
        Support::vireo_wstring GetLogString() const override;

        // The holder must be exactly one T long (assertion); false.
        bool RetrieveData(Support::DataRequest& io_dataRequest) override;

    private:
        // Filled by the constructor's Parse call and only copied out afterwards, which lets one
        // node serve many rows.
        T m_value;
    };

    // The destructor, GetLogString and RetrieveData have no body in this header, so a value type
    // missing from this list and its matching instantiation compiles but does not link. The
    // constructors are templates themselves and are not covered: they are instantiated wherever a
    // literal is built, which is why the Parse overloads must be declared here.
    extern template class ETFixedLiteral<vireo_int8>;
    extern template class ETFixedLiteral<vireo_uint8>;
    extern template class ETFixedLiteral<vireo_int16>;
    extern template class ETFixedLiteral<vireo_uint16>;
    extern template class ETFixedLiteral<vireo_int32>;
    extern template class ETFixedLiteral<vireo_uint32>;
    extern template class ETFixedLiteral<vireo_int64>;
    extern template class ETFixedLiteral<vireo_uint64>;
    extern template class ETFixedLiteral<float>;
    extern template class ETFixedLiteral<double>;
    extern template class ETFixedLiteral<Support::ZUZDate>;
    extern template class ETFixedLiteral<Support::ZUZTime>;
    extern template class ETFixedLiteral<Support::ZUZTimestamp>;
    extern template class ETFixedLiteral<Support::ZUZGuid>;
    extern template class ETFixedLiteral<Support::ZUZExactNumericType>;
    // From here on, the same nine types as the IsInterval specialisations; a new interval type
    // needs a line in both places and a Parse overload with precisions.
    extern template class ETFixedLiteral<Support::ZUZSingleFieldInterval>;
    extern template class ETFixedLiteral<Support::ZUZSecondInterval>;
    extern template class ETFixedLiteral<Support::ZUZYearMonthInterval>;
    extern template class ETFixedLiteral<Support::ZUZDayHourInterval>;
    extern template class ETFixedLiteral<Support::ZUZDayMinuteInterval>;
    extern template class ETFixedLiteral<Support::ZUZDaySecondInterval>;
    extern template class ETFixedLiteral<Support::ZUZHourMinuteInterval>;
    extern template class ETFixedLiteral<Support::ZUZHourSecondInterval>;
    extern template class ETFixedLiteral<Support::ZUZMinuteSecondInterval>;
}
}

#endif
