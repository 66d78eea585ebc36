#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLDATETIMETOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLDATETIMETOCFUNCTOR_H

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// SQL DATE, TIME and TIMESTAMP values into C text and the ODBC date, time and
// timestamp structures. The source is the value record (ZUZDate, ZUZTime,
// ZUZTimestamp); the settings are copied in by the builder.
//
// The six text forms differ on purpose, each in its own way of failing:
// - DATE into CHAR or WCHAR and TIMESTAMP into WCHAR are all or nothing;
// - TIME into CHAR or WCHAR and TIMESTAMP into CHAR cut the fraction to the
//   buffer, down to the whole seconds and their terminator, with
//   "StrRightTrunc";
// - a TIME WCHAR refusal keeps the entry length, a TIME CHAR refusal reports
//   the full length;
// - TIMESTAMP into CHAR compares a negative capacity as it is (too small);
//   every other form reads the capacity as a magnitude.
// A date or time that is not valid, and a timestamp field too wide for its
// slot of the text, post "DatetimeFieldOverflow" and leave the length as it
// came in.
namespace Vireo
{
namespace Support
{
    // The fraction shown with m_sourcePrecision digits, cut, never rounded.
    struct SqlTimeTextSettings
    {
        vireo_int16 m_sourcePrecision = 0;
        // Held for the builder; the text does not depend on it.
        vireo_int16 m_targetPrecision = 0;
        // A zero fraction is still shown as digits.
        bool m_keepZeroFraction = false;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR>
        : public SqlToCFunctorHelper<SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR>,
                                     ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_WCHAR>
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_TIMESTAMP>
        : public SqlToCFunctorHelper<SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_TIMESTAMP>,
                                     ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_TIMESTAMP>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_CHAR> : public SqlTimeTextSettings
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_WCHAR> : public SqlTimeTextSettings
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

    // The fraction is dropped: its precisions are held for the builder only.
    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME>
        : public SqlToCFunctorHelper<SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME>,
                                     ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override;

        vireo_int16 m_sourcePrecision = 0;
        vireo_int16 m_targetPrecision = 0;
    };

    // Today's local date; the fraction cut to the buffer's precision
    // m_targetPrecision (0 to 9).
    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP>
        : public SqlToCFunctorHelper<SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP>,
                                     ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override;

        vireo_int16 m_sourcePrecision = 0;
        vireo_int16 m_targetPrecision = 0;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_CHAR> : public SqlTimeTextSettings
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_WCHAR>
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        vireo_int16 m_sourcePrecision = 0;
        EncodingType m_targetEncoding = ENC_UTF16_LE;
        bool m_keepZeroFraction = false;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_DATE>
        : public SqlToCFunctorHelper<SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_DATE>,
                                     ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_DATE>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override;
    };

    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIME>
        : public SqlToCFunctorHelper<SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIME>,
                                     ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIME>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override;
    };

    // The fraction cut to the column's precision m_sourcePrecision (0 to 9),
    // whatever the buffer's.
    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP>
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        vireo_int16 m_sourcePrecision = 0;
        vireo_int16 m_targetPrecision = 0;
    };
}
}

#endif
