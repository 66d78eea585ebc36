#include "Support/SqlConverterFactory.h"

#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/SqlToSqlTableBuilders.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace Support
{
namespace
{
    using namespace SqlToSqlTable;

    // Binary rows 46 to 48: hexadecimal text, or a byte copy.
    void FillBinaryRows(Table io_table)
    {
        for (const ZUZType row : {ZUZ_SQL_BINARY, ZUZ_SQL_VARBINARY, ZUZ_SQL_LONGVARBINARY})
        {
            PutRange(io_table, row, ZUZ_SQL_CHAR, ZUZ_SQL_LONGVARCHAR,
                     &SqlToSqlBuilder<BinaryCvt<char*>>);
            PutRange(io_table, row, ZUZ_SQL_WCHAR, ZUZ_SQL_WLONGVARCHAR,
                     &SqlToSqlBuilder<BinaryCvt<wchar_t*>>);
            PutRange(io_table, row, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY,
                     &SqlToSqlBuilder<IdentVarLenCvt>);
        }
    }

    // The text and binary cells of a date-time row; its date-time cells
    // differ by row.
    template <typename TextCvt, typename WideTextCvt, typename V, typename Flags>
    void FillDateTimeTextCells(Table io_table, ZUZType in_row)
    {
        PutRange(io_table, in_row, ZUZ_SQL_CHAR, ZUZ_SQL_LONGVARCHAR,
                 &SqlToSqlBuilder<TextCvt, Flags>);
        PutRange(io_table, in_row, ZUZ_SQL_WCHAR, ZUZ_SQL_WLONGVARCHAR,
                 &SqlToSqlBuilder<WideTextCvt, Flags>);
        PutRange(io_table, in_row, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY,
                 &SqlToSqlBuilder<FixedToBinaryCvt<V>>);
    }

    // DATE, TIME and TIMESTAMP: no DATE to TIME nor TIME to DATE. The text
    // converters of TIME and TIMESTAMP keep a zero fraction as the flags
    // source says; their date-time ones start with the flag off.
    void FillDateTimeRows(Table io_table)
    {
        FillDateTimeTextCells<DateCvt<char*>, DateCvt<wchar_t*>, ZUZDate, WithoutFlags>(
            io_table, ZUZ_SQL_TYPE_DATE);
        Put(io_table, ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_DATE,
            &SqlToSqlBuilder<IdentFixedLenCvt<ZUZDate>>);
        Put(io_table, ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIMESTAMP,
            &SqlToSqlBuilder<DateCvt<ZUZTimestamp>>);

        FillDateTimeTextCells<TimeCvt<char*>, TimeCvt<wchar_t*>, ZUZTime, WithTimeZeroFraction>(
            io_table, ZUZ_SQL_TYPE_TIME);
        Put(io_table, ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIME, &SqlToSqlBuilder<TimeCvt<ZUZTime>>);
        Put(io_table, ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIMESTAMP,
            &SqlToSqlBuilder<TimeCvt<ZUZTimestamp>>);

        FillDateTimeTextCells<TimestampCvt<char*>, TimestampCvt<wchar_t*>, ZUZTimestamp,
                              WithTimestampZeroFraction>(io_table, ZUZ_SQL_TYPE_TIMESTAMP);
        Put(io_table, ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_DATE,
            &SqlToSqlBuilder<TimestampCvt<ZUZDate>>);
        Put(io_table, ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIME,
            &SqlToSqlBuilder<TimestampCvt<ZUZTime>>);
        Put(io_table, ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP,
            &SqlToSqlBuilder<TimestampCvt<ZUZTimestamp>>);
    }

    // GUID: its text and itself.
    void FillGuidRow(Table io_table)
    {
        PutRange(io_table, ZUZ_SQL_GUID, ZUZ_SQL_CHAR, ZUZ_SQL_LONGVARCHAR,
                 &SqlToSqlBuilder<GuidToCharCvt<char*>>);
        PutRange(io_table, ZUZ_SQL_GUID, ZUZ_SQL_WCHAR, ZUZ_SQL_WLONGVARCHAR,
                 &SqlToSqlBuilder<GuidToCharCvt<wchar_t*>>);
        Put(io_table, ZUZ_SQL_GUID, ZUZ_SQL_GUID, &SqlToSqlBuilder<IdentFixedLenCvt<ZUZGuid>>);
    }
}

    void InitializeSqlToSqlConverterTable(IConversionFlagsSource* /* in_flags */,
                                          SqlToSqlConverterBuilder (*io_table)[ZUZ_TYPE_COUNT])
    {
        // The converters read their flags when they are built, from the
        // source the factory hands their builder then.
        SqlToSqlTable::FillCharacterRows(io_table);
        SqlToSqlTable::FillNumberRows(io_table);
        SqlToSqlTable::FillNumberToIntervalCells(io_table);
        FillBinaryRows(io_table);
        FillDateTimeRows(io_table);
        SqlToSqlTable::FillIntervalRows(io_table);
        SqlToSqlTable::FillIntervalToIntervalCells(io_table);
        FillGuidRow(io_table);
    }
}
}
