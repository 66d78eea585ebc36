/*
 * Defines the SqlToCFunctor specializations for character sources: macros at the end turn each
 * source and target pair into an empty class that inherits one of the bodies above them. A body
 * receives the source bytes with their length, the application's buffer, an in-out length and a
 * listener for diagnostics, and picks its narrow or wide branch at compile time from S. Some
 * bodies plug into SqlToCFunctorHelper by overriding Convert, while the others are callable
 * themselves through operator(). Encoding, precision and scale are public members with defaults,
 * read at each call, so they have to be set before a value is converted.
 */
#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLCHARTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLCHARTOCFUNCTOR_H

#include <sqltypes.h>

#include <cstring>
#include <type_traits>

#include "Support/IntervalParserFacade.h"
#include "Support/TypedDataWrapper/CharToIntervalTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/ZUZTimestamp.h"

// Character data read as a value: the narrow (CHAR, VARCHAR, LONGVARCHAR) and
// wide (WCHAR, WVARCHAR, WLONGVARCHAR) sources into C BIT, NUMERIC, the C
// integers, FLOAT, DOUBLE, GUID, the date-time structures and the C
// intervals. Wide text is narrowed to one byte per code unit first and then
// read as narrow text; the readers are those of StringTypesConversion and
// CharToIntervalTypesConversion, under the fetch rules. One generic body per
// target family, and one thin functor type per pair over it.
namespace Vireo
{
namespace Support
{
    // Application buffers carry no alignment promise, so a structure or
    // number passes through a local copy: taken from the buffer when it is
    // made, written back when it goes, so what the reader leaves unwritten
    // stays as it was. A null buffer leaves a scratch value.
    template <typename T>
    class SqlToCUnalignedTarget
    {
    public:
        // The value-initialized m_value is what a reader sees when the buffer is null. With a
        // buffer, sizeof(T) bytes must be readable and writable there, because no capacity is
        // checked here.
        explicit SqlToCUnalignedTarget(void* in_target) : m_target(in_target), m_value()
        {
            // Both copies go through memcpy, which is defined only for trivially copyable types.
            static_assert(std::is_trivially_copyable<T>::value, "copied by bytes");
            if (nullptr != m_target)
            {
                std::memcpy(&m_value, m_target, sizeof(T));
            }
        }

        // The store happens here, at the end of the enclosing scope, also when an exception
        // unwinds it. Until then the application's buffer still holds its old bytes, so code in
        // that scope must go through Get() and not read the buffer.
        ~SqlToCUnalignedTarget()
        {
            if (nullptr != m_target)
            {
                std::memcpy(m_target, &m_value, sizeof(T));
            }
        }

        // The reference is to the local copy and ends with this object; anything written through
        // it counts only if it is written before the destructor runs.
        T& Get() { return m_value; }

    private:
        // A copy would write back a second time, and whichever object died last would overwrite
        // the buffer with its own, possibly older, value.
        SqlToCUnalignedTarget(const SqlToCUnalignedTarget&) = delete;
        SqlToCUnalignedTarget& operator=(const SqlToCUnalignedTarget&) = delete;

        // The application's buffer, borrowed and not freed here; may be null.
        void* m_target;
        T m_value;
    };

    // Has to stay constexpr: the result is used as a template argument for SqlCharSourceEncoding
    // and as the condition of each if constexpr below.
    constexpr bool IsWideSqlCharType(ZUZType in_sqlType)
    {
        // Relies on the wide types being neighbours in ZUZType, with WCHAR lowest and WLONGVARCHAR
        // highest. An enumerator placed between them would be taken for wide text too.
        return (ZUZ_SQL_WCHAR <= in_sqlType) && (in_sqlType <= ZUZ_SQL_WLONGVARCHAR);
    }

    // A character value's length as the readers take it.
    inline vireo_uint32 SqlCharTextLength(SQLLEN in_sourceLength)
    {
        // Zero and negative lengths give empty text. Without the test, a length of -1 would become
        // 4294967295 after the cast. A negative marker such as SQL_NTS (-3) is therefore not a
        // request to look for a terminator.
        return (in_sourceLength <= 0) ? 0 : static_cast<vireo_uint32>(in_sourceLength);
    }

    // The signed counterpart of SqlCharTextLength, with the same clamp to 0. It counts bytes, not
    // characters: "abc" in UTF-16 comes in as 6. The wide branches use it, and so do the narrow
    // BIT and FLOAT or DOUBLE reads.
    inline vireo_int32 SqlCharByteLength(SQLLEN in_sourceLength)
    {
        return (in_sourceLength <= 0) ? 0 : static_cast<vireo_int32>(in_sourceLength);
    }

    // Only wide sources carry their encoding.
    template <bool Wide>
    struct SqlCharSourceEncoding
    {
    };

    // The primary template is empty, so a narrow functor has no m_sourceEncoding at all, and code
    // that tries to set or read one there does not compile.
    template <>
    struct SqlCharSourceEncoding<true>
    {
        // Handed to the wide readers at each call. Text in another encoding needs this changed
        // before the first conversion.
        EncodingType m_sourceEncoding = ENC_UTF16_LE;
    };

    // The C integers. A narrow source sets the length before reading; a
    // wide one only once its text is narrowed.
    template <typename F, ZUZType S, ZUZType C>
    class SqlCharToCIntegerFunctor : public SqlToCFunctorHelper<F, S, C>,
                                     public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        // Overrides the virtual Convert of the helper base; final keeps the generated
        // specializations from replacing it.
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            // T is chosen by the C type alone and fixes both the range the reader works to and the
            // number of bytes stored, so in the narrow branch the reported length and the store
            // cannot disagree.
            typedef typename CIntegerValue<C>::Type T;
            const char* text = static_cast<const char*>(in_source);
            // This must be if constexpr and not a plain if: the discarded branch is not
            // instantiated, and for a narrow S the wide branch names a member that does not exist.
            if constexpr (IsWideSqlCharType(S))
            {
                // This reader gets the application's buffer and the length by themselves, with no
                // local copy in between, so storing and reporting the size are left to it. The
                // this-> is needed because the member lives in a base that depends on S, where an
                // unqualified name is not looked up.
                StringTypesConversion::ConvertWCharToCNum<T>(text, SqlCharByteLength(in_sourceLength),
                                                             in_target, io_targetLength,
                                                             this->m_sourceEncoding, in_listener);
            }
            else
            {
                // StringToInteger is not given the length, so the size set here stands even when
                // the text is refused.
                io_targetLength = static_cast<SQLLEN>(sizeof(T));
                // With a null buffer the text is still parsed and its diagnostics still reach the
                // listener; just the number is thrown away.
                SqlToCUnalignedTarget<T> value(in_target);
                StringTypesConversion::StringToInteger<T>(text, SqlCharTextLength(in_sourceLength),
                                                          false, value.Get(), in_listener);
            }
        }
    };

    template <typename F, ZUZType S, ZUZType C>
    class SqlCharToCBitFunctor : public SqlToCFunctorHelper<F, S, C>,
                                 public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        // Both branches share the length and the local copy, unlike the integer body, where the
        // wide reader takes care of them.
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            // One byte, set ahead of both branches, so a refused text reports 1 as well.
            io_targetLength = static_cast<SQLLEN>(sizeof(vireo_uint8));
            SqlToCUnalignedTarget<vireo_uint8> bit(in_target);
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                // The reader writes to the local copy, which goes to the buffer when bit leaves
                // scope at the end of Convert.
                StringTypesConversion::ConvertWCharToBit(text, SqlCharByteLength(in_sourceLength),
                                                         bit.Get(), this->m_sourceEncoding,
                                                         in_listener);
            }
            else
            {
                StringTypesConversion::ConvertCharToBit(text, SqlCharByteLength(in_sourceLength), false,
                                                        bit.Get(), in_listener);
            }
        }
    };

    // FLOAT and DOUBLE; the length stays the capacity the caller passed.
    template <typename F, ZUZType S, ZUZType C>
    class SqlCharToCApproxNumFunctor : public SqlToCFunctorHelper<F, S, C>,
                                       public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            // Whatever is not ZUZ_C_DOUBLE is treated as a 4-byte float, so this body fits no
            // third target type. The macros below use it for FLOAT and DOUBLE alone.
            constexpr bool isDouble = (ZUZ_C_DOUBLE == C);
            // The size of the value itself, not the caller's io_targetLength: 8 for a double, 4
            // for a float.
            vireo_int32 capacity = isDouble ? 8 : 4;
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                StringTypesConversion::ConvertWCharToApproxNum(
                    text, SqlCharByteLength(in_sourceLength), in_target, capacity,
                    this->m_sourceEncoding, in_listener, isDouble);
            }
            else
            {
                StringTypesConversion::ConvertCharToApproxNum(text, SqlCharByteLength(in_sourceLength),
                                                              in_target, capacity, in_listener,
                                                              isDouble);
            }
            (void)io_targetLength;
        }
    };

    // The 16 bytes of a SQLGUID; the length is 16 on every path.
    template <typename F, ZUZType S, ZUZType C>
    class SqlCharToCGuidFunctor : public SqlToCFunctorHelper<F, S, C>,
                                  public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        // The two branches set the length in different places: the wide one here, before
        // narrowing, and the narrow one through ConvertCharToGuid, which receives the reference.
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                // Set before ReadNarrowed so that the result does not depend on whether the
                // callback gets to run.
                io_targetLength = static_cast<SQLLEN>(sizeof(SQLGUID));
                // The lambda captures by reference, including the parameters of Convert, so it is
                // valid only for a call made before ReadNarrowed returns and must not be kept for
                // later.
                UnicodeStringTypesConversion::ReadNarrowed(
                    text, SqlCharByteLength(in_sourceLength), this->m_sourceEncoding, in_listener,
                    [&](const char* in_text, vireo_uint32 in_length) {
                        // Use the callback's own text and length here, not the outer ones. A GUID
                        // of 36 characters arrives as 72 bytes of UTF-16 but reaches this point as
                        // 36 bytes.
                        StringTypesConversion::ConvertCharToGuid(in_text, in_length, in_target,
                                                                 io_targetLength, in_listener);
                    });
            }
            else
            {
                StringTypesConversion::ConvertCharToGuid(text, SqlCharTextLength(in_sourceLength),
                                                         in_target, io_targetLength, in_listener);
            }
        }
    };

    template <typename F, ZUZType S, ZUZType C>
    class SqlCharToCDateFunctor : public SqlToCFunctorHelper<F, S, C>,
                                  public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        // Both branches end in ReadDate; they differ only in whether the text is narrowed on the
        // way.
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            // Three 2-byte fields, 6 bytes in all. ReadDate does not take the length, so this
            // value also stands for text that is not a date.
            io_targetLength = static_cast<SQLLEN>(sizeof(SQL_DATE_STRUCT));
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                UnicodeStringTypesConversion::ReadNarrowed(
                    text, SqlCharByteLength(in_sourceLength), this->m_sourceEncoding, in_listener,
                    [&](const char* in_text, vireo_uint32 in_length) {
                        ReadDate(in_text, in_length, in_target, in_listener);
                    });
            }
            else
            {
                ReadDate(text, SqlCharTextLength(in_sourceLength), in_target, in_listener);
            }
        }

    private:
        // Static and free of settings, so the lambda of the wide branch and the narrow branch can
        // share it without touching the functor's state.
        static void ReadDate(const char* in_text, vireo_uint32 in_length, void* in_target,
                             IConversionListener& in_listener)
        {
            // Made here and not in Convert, so the wide path does not touch the buffer unless
            // narrowing has produced text to read.
            SqlToCUnalignedTarget<SQL_DATE_STRUCT> date(in_target);
            // The reader fills the fields by reference. Any field it assigns before giving up is
            // written back with the rest, while fields it leaves alone keep the buffer's earlier
            // content.
            StringTypesConversion::StringToDate(in_text, in_length, false, date.Get().year,
                                                date.Get().month, date.Get().day, in_listener);
        }
    };

    // The time of day only: a fraction is read and dropped.
    template <typename F, ZUZType S, ZUZType C>
    class SqlCharToCTimeFunctor : public SqlToCFunctorHelper<F, S, C>,
                                  public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                // The wide reader stores the structure and sets the length itself; nothing is
                // prepared for it here.
                StringTypesConversion::ConvertWCharToTime(text, SqlCharByteLength(in_sourceLength),
                                                          this->m_sourceEncoding, in_target,
                                                          io_targetLength, in_listener);
            }
            else
            {
                // Hour, minute and second at 2 bytes each make 6. The value remains when the text
                // is refused, since StringToTime is not given the length.
                io_targetLength = static_cast<SQLLEN>(sizeof(SQL_TIME_STRUCT));
                SqlToCUnalignedTarget<SQL_TIME_STRUCT> time(in_target);
                // SQL_TIME_STRUCT has no field for a fraction, yet the reader needs somewhere to
                // put it. From "12:34:56.789" the structure gets 12, 34 and 56, and this variable
                // takes the rest.
                vireo_uint32 fraction = 0;
                StringTypesConversion::StringToTime(text, SqlCharTextLength(in_sourceLength), false,
                                                    0, time.Get().hour, time.Get().minute,
                                                    time.Get().second, fraction, in_listener);
            }
        }
    };

    // The timestamp structure, its fraction fitted to the C description's
    // precision.
    template <ZUZType S>
    class SqlCharToCTimestampFunctor : public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        // Const because the settings are only read; unlike the interval functor, it keeps nothing
        // between calls.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            // The narrow branch fills a ZUZTimestamp whose bytes the application then reads as the
            // ODBC structure. The assertion compares sizes alone, so a change to the order or
            // width of the fields has to be checked by hand.
            static_assert(sizeof(ZUZTimestamp) == sizeof(SQL_TIMESTAMP_STRUCT),
                          "a timestamp has the layout of the ODBC structure");
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                StringTypesConversion::ConvertWCharToTimestamp(
                    text, SqlCharByteLength(in_sourceLength), this->m_sourceEncoding, in_target,
                    io_targetLength, m_targetPrecision, in_listener);
            }
            else
            {
                // Six 2-byte fields and a 4-byte fraction, 16 bytes, reported also when the text
                // is refused.
                io_targetLength = static_cast<SQLLEN>(sizeof(SQL_TIMESTAMP_STRUCT));
                SqlToCUnalignedTarget<ZUZTimestamp> timestamp(in_target);
                // The pointer is to the local copy, so the reader gets a valid address even if the
                // application passed a null buffer.
                StringTypesConversion::StringToTimestamp(text, SqlCharTextLength(in_sourceLength),
                                                         false, m_targetPrecision,
                                                         &timestamp.Get(), in_listener);
            }
        }

        // Digits of the fractional second; the default 6 means microseconds.
        vireo_int16 m_targetPrecision = 6;
    };

    // SQL_NUMERIC_STRUCT at the C description's precision and scale; the
    // source precision is carried, not read.
    template <ZUZType S>
    class SqlCharToCNumericFunctor
    {
    public:
        // Leaves the length to the reader, which receives it by reference.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            // The buffer can be cast without a local copy because each member of
            // SQL_NUMERIC_STRUCT is made of single bytes, so the structure has no alignment need.
            StringTypesConversion::ConvertCharToCNumeric(
                static_cast<const char*>(in_source), SqlCharTextLength(in_sourceLength),
                static_cast<SQL_NUMERIC_STRUCT*>(in_target), io_targetLength, m_targetPrecision,
                m_targetScale, in_listener);
        }

        vireo_int16 m_sourcePrecision = 0;
        // 38 is the most decimal digits that always fit the structure's 16-byte magnitude, as 2 to
        // the power 128 is about 3.4 times 10 to the power 38.
        vireo_int16 m_targetPrecision = 38;
        // Digits after the decimal point, counted within the precision: at precision 38, a scale
        // of 2 leaves 36 digits before the point.
        vireo_int16 m_targetScale = 0;
    };

    // Kept apart from the narrow body because its reader also takes the source precision and the
    // encoding, and because it goes through the helper's Convert, which needs the extra parameter
    // F.
    template <typename F, ZUZType S, ZUZType C>
    class SqlWCharToCNumericFunctor : public SqlToCFunctorHelper<F, S, C>,
                                      public SqlCharSourceEncoding<true>
    {
    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            // The encoding needs no this-> here, since the base is SqlCharSourceEncoding<true>
            // whatever the template arguments are.
            StringTypesConversion::ConvertWCharToExactNum(
                static_cast<const char*>(in_source), SqlCharByteLength(in_sourceLength),
                m_sourcePrecision, m_sourceEncoding, static_cast<SQL_NUMERIC_STRUCT*>(in_target),
                io_targetLength, m_targetPrecision, m_targetScale, in_listener);
        }

        // Passed on to the reader at each call, unlike the member of the same name in the narrow
        // functor, so it has to be set for the column.
        vireo_int16 m_sourcePrecision = 0;
        vireo_int16 m_targetPrecision = 38;
        vireo_int16 m_targetScale = 0;
    };

    // The C intervals. The functor owns its literal parser, made on the
    // first text with an apostrophe and kept: one functor must not convert
    // two values at the same time.
    template <ZUZType S, ZUZType C>
    class SqlCharToCIntervalFunctor : public SqlCharSourceEncoding<IsWideSqlCharType(S)>
    {
    public:
        // Not const, unlike the other call operators here, because the reader gets a pointer
        // through which it can change the parser member.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            const char* text = static_cast<const char*>(in_source);
            if constexpr (IsWideSqlCharType(S))
            {
                // C goes in as a template argument, so each interval type gets its own instance of
                // the reader. The precisions and the parser are passed the same way in both
                // branches.
                CharToIntervalTypesConversion::ConvertWCharToCInterval<C>(
                    text, SqlCharByteLength(in_sourceLength), this->m_sourceEncoding, in_target,
                    io_targetLength, m_targetPrecision, m_leadingPrecision, in_listener,
                    &m_intervalParser);
            }
            else
            {
                CharToIntervalTypesConversion::ConvertCharToCInterval<C>(
                    text, SqlCharTextLength(in_sourceLength), in_target, io_targetLength,
                    m_targetPrecision, m_leadingPrecision, in_listener, &m_intervalParser);
            }
        }

        // Digits allowed in the first field of the interval: with the default 2, a leading field
        // goes up to 99.
        vireo_int32 m_leadingPrecision = 2;
        // Digits of the fractional second; handed over for every interval type, also those without
        // a seconds field.
        vireo_int16 m_targetPrecision = 6;
        IntervalParserFacade m_intervalParser;
    };

// The base is taken as variadic arguments because its template argument list contains commas,
// which the preprocessor would otherwise split into separate parameters. The generated class adds
// nothing, so call operator and settings are the inherited ones. As an explicit specialization it
// must be seen before the pair is first used.
#define VIREO_SQL_CHAR_FUNCTOR(S, C, ...)                                                         \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                               \
    {                                                                                            \
    };
// Passes the class being defined to its own base as F. That class is still incomplete at this
// point, so the bodies can use its members only inside member functions, not in their class
// definitions.
#define VIREO_SQL_CHAR_HELPED_FUNCTOR(S, C, BODY)                                                 \
    VIREO_SQL_CHAR_FUNCTOR(S, C, BODY<SqlToCFunctor<S, C>, S, C>)
#define VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, C)                                                 \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, C, SqlCharToCIntegerFunctor)
// The interval bodies have no parameter F, so they bypass the helped form.
#define VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, C)                                                     \
    VIREO_SQL_CHAR_FUNCTOR(S, C, SqlCharToCIntervalFunctor<S, C>)

// Every pair of one character source but C LONG, which only CHAR and
// LONGVARCHAR serve.
#define VIREO_SQL_CHAR_TO_C_FUNCTORS(S)                                                           \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, ZUZ_C_BIT, SqlCharToCBitFunctor)                             \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_STINYINT)                                       \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_UTINYINT)                                       \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_TINYINT)                                        \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_SBIGINT)                                        \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_UBIGINT)                                        \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_SSHORT)                                         \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_USHORT)                                         \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_SHORT)                                          \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_SLONG)                                          \
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(S, ZUZ_C_ULONG)                                          \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, ZUZ_C_FLOAT, SqlCharToCApproxNumFunctor)                     \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, ZUZ_C_DOUBLE, SqlCharToCApproxNumFunctor)                    \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, ZUZ_C_GUID, SqlCharToCGuidFunctor)                           \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, ZUZ_C_TYPE_DATE, SqlCharToCDateFunctor)                      \
    VIREO_SQL_CHAR_HELPED_FUNCTOR(S, ZUZ_C_TYPE_TIME, SqlCharToCTimeFunctor)                      \
    VIREO_SQL_CHAR_FUNCTOR(S, ZUZ_C_TYPE_TIMESTAMP, SqlCharToCTimestampFunctor<S>)                \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_YEAR)                                      \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_MONTH)                                     \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_YEAR_TO_MONTH)                             \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_DAY)                                       \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_HOUR)                                      \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_MINUTE)                                    \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_SECOND)                                    \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_DAY_TO_HOUR)                               \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_DAY_TO_MINUTE)                             \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_DAY_TO_SECOND)                             \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                            \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_HOUR_TO_SECOND)                            \
    VIREO_SQL_CHAR_INTERVAL_FUNCTOR(S, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)

    // Each of the six calls yields 30 specializations: BIT, 10 integers, FLOAT, DOUBLE, GUID,
    // date, time, timestamp and 13 intervals. With the 2 for C LONG and the 6 for NUMERIC that
    // makes 188. NUMERIC is listed by hand because narrow and wide sources use different bodies.
    // Naming a pair twice is a redefinition error.
    VIREO_SQL_CHAR_TO_C_FUNCTORS(ZUZ_SQL_CHAR)
    VIREO_SQL_CHAR_TO_C_FUNCTORS(ZUZ_SQL_VARCHAR)
    VIREO_SQL_CHAR_TO_C_FUNCTORS(ZUZ_SQL_LONGVARCHAR)
    VIREO_SQL_CHAR_TO_C_FUNCTORS(ZUZ_SQL_WCHAR)
    VIREO_SQL_CHAR_TO_C_FUNCTORS(ZUZ_SQL_WVARCHAR)
    VIREO_SQL_CHAR_TO_C_FUNCTORS(ZUZ_SQL_WLONGVARCHAR)
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(ZUZ_SQL_CHAR, ZUZ_C_LONG)
    VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR(ZUZ_SQL_LONGVARCHAR, ZUZ_C_LONG)
    VIREO_SQL_CHAR_FUNCTOR(ZUZ_SQL_CHAR, ZUZ_C_NUMERIC, SqlCharToCNumericFunctor<ZUZ_SQL_CHAR>)
    VIREO_SQL_CHAR_FUNCTOR(ZUZ_SQL_VARCHAR, ZUZ_C_NUMERIC, SqlCharToCNumericFunctor<ZUZ_SQL_VARCHAR>)
    VIREO_SQL_CHAR_FUNCTOR(ZUZ_SQL_LONGVARCHAR, ZUZ_C_NUMERIC,
                           SqlCharToCNumericFunctor<ZUZ_SQL_LONGVARCHAR>)
    VIREO_SQL_CHAR_HELPED_FUNCTOR(ZUZ_SQL_WCHAR, ZUZ_C_NUMERIC, SqlWCharToCNumericFunctor)
    VIREO_SQL_CHAR_HELPED_FUNCTOR(ZUZ_SQL_WVARCHAR, ZUZ_C_NUMERIC, SqlWCharToCNumericFunctor)
    VIREO_SQL_CHAR_HELPED_FUNCTOR(ZUZ_SQL_WLONGVARCHAR, ZUZ_C_NUMERIC, SqlWCharToCNumericFunctor)

#undef VIREO_SQL_CHAR_TO_C_FUNCTORS
#undef VIREO_SQL_CHAR_INTERVAL_FUNCTOR
#undef VIREO_SQL_CHAR_TO_C_INTEGER_FUNCTOR
#undef VIREO_SQL_CHAR_HELPED_FUNCTOR
#undef VIREO_SQL_CHAR_FUNCTOR
}
}

#endif
