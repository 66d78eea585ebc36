/*
 * Fills in SQL type metadata from an ODBC type code: names, literal quotes, type-family flags,
 * sizes, precision, radix, sign, encoding and buffer ownership. A table maps the type code to a
 * row, and many rows share one set of defaults, so a group of types is changed in one place.
 * Creation, re-applied defaults and sign changes ask a custom hook before using the standard
 * rules. Creation and re-applied defaults share one setup, which writes the names first and then
 * the group's defaults; re-applying then puts back some fields the metadata held before.
 */
#include "Support/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SupportException.h"
#include "Support/TypedDataConstants.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Type-family flags of a group of rows.
        enum RowFlag : unsigned int
        {
            F_CHARACTER = 1u << 0,
            F_WIDE_CHARACTER = 1u << 1,
            F_BINARY = 1u << 2,
            F_LOB = 1u << 3,
            F_EXACT_NUMERIC = 1u << 4,
            F_INTEGER = 1u << 5,
            F_APPROXIMATE_NUMERIC = 1u << 6,
            F_DATETIME = 1u << 7,
            F_TIME = 1u << 8,
            F_INTERVAL = 1u << 9
        };

        // A size or precision the row leaves as it was (a size), or that the
        // sign rule sets (the precision of SQL_BIGINT).
        const vireo_int64 KEPT = -1;

        // Values shared by a group of types. The size fields are signed 64-bit so that KEPT (-1)
        // can stand beside real sizes; ApplyDefaults tests for it before it casts, since a cast -1
        // would become the largest unsigned 64-bit number.
        struct Defaults
        {
            // A combination of RowFlag bits; 0 for types outside the families, such as SQL_BIT and
            // SQL_GUID.
            unsigned int m_flags;
            vireo_int64 m_columnSize;
            vireo_int64 m_displaySize;
            vireo_int64 m_octetLength;
            vireo_int64 m_precision;
            vireo_uint64 m_length;
            vireo_int32 m_intervalPrecision;
            // The base in which m_precision counts: 10 for decimal digits, 2 for the bits of the
            // floating types, 0 where the notion does not apply.
            vireo_int32 m_radix;
            bool m_isUnsigned; // the integer rows take the caller's flag instead
        };

        // The sizes, precision and sign of each group of rows.
        const Defaults UNKNOWN_DEFAULTS = { 0, KEPT, KEPT, KEPT, 1, 1, 0, 0, true };
        const Defaults CHAR_DEFAULTS = { F_CHARACTER, KEPT, KEPT, KEPT, 0, 1, 0, 0, true };
        const Defaults LONG_CHAR_DEFAULTS = { F_CHARACTER | F_LOB, KEPT, KEPT, KEPT, 0, 1, 0, 0, true };
        const Defaults WCHAR_DEFAULTS = { F_WIDE_CHARACTER, KEPT, KEPT, KEPT, 0, 1, 0, 0, true };
        const Defaults LONG_WCHAR_DEFAULTS = { F_WIDE_CHARACTER | F_LOB, KEPT, KEPT, KEPT, 0, 1, 0, 0, true };
        // All four measures are 1. With no integer flag, a bit takes its sign from this row and
        // not from the caller.
        const Defaults BIT_DEFAULTS = { 0, 1, 1, 1, 1, 0, 0, 0, true };
        const Defaults BINARY_DEFAULTS = { F_BINARY, KEPT, KEPT, KEPT, 0, 1, 0, 0, true };
        const Defaults LONG_BINARY_DEFAULTS = { F_BINARY | F_LOB, KEPT, KEPT, KEPT, 0, 1, 0, 0, true };
        // The octet length follows from the precision.
        const Defaults EXACT_NUMERIC_DEFAULTS = { F_EXACT_NUMERIC, KEPT, KEPT, KEPT, 38, 0, 0, 10, false };
        // The display sizes (and the SQL_BIGINT column size and precision)
        // come from the sign rule.
        const Defaults TINYINT_DEFAULTS = { F_INTEGER, 3, KEPT, 1, 3, 0, 0, 10, false };
        const Defaults SMALLINT_DEFAULTS = { F_INTEGER, 5, KEPT, 2, 5, 0, 0, 10, false };
        const Defaults INTEGER_DEFAULTS = { F_INTEGER, 10, KEPT, 4, 10, 0, 0, 10, false };
        // A signed value needs up to 19 digits and an unsigned one up to 20, so column size and
        // precision are left to the sign rule. Twenty display characters serve both signs:
        // -9223372036854775808 and 18446744073709551615 are each 20 long.
        const Defaults BIGINT_DEFAULTS = { F_INTEGER, KEPT, 20, 20, KEPT, 19, 0, 10, false };
        // Column size counts decimal digits (7) while precision counts binary ones (24), as the
        // radix of 2 tells.
        const Defaults REAL_DEFAULTS = { F_APPROXIMATE_NUMERIC, 7, 14, 4, 24, 0, 0, 2, false };
        const Defaults DOUBLE_FLOAT_DEFAULTS = { F_APPROXIMATE_NUMERIC, 15, 24, 8, 53, 0, 0, 2, false };
        const Defaults DATE_DEFAULTS = { F_DATETIME, 10, 10, 6, 0, 0, 0, 0, true };
        // F_TIME is set in addition to F_DATETIME, so a test for the date-time family finds times
        // and timestamps too; a date carries F_DATETIME alone.
        const Defaults TIME_DEFAULTS = { F_DATETIME | F_TIME, 8, 8, 6, 0, 0, 0, 0, true };
        const Defaults TIMESTAMP_DEFAULTS = { F_DATETIME | F_TIME, 26, 26, 16, 6, 0, 0, 0, true };
        const Defaults GUID_DEFAULTS = { 0, 36, 36, 16, 0, 0, 0, 0, true };
        // The getters compute the column and display sizes of intervals.
        const Defaults NO_SECOND_INTERVAL_DEFAULTS = { F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true };
        const Defaults SECOND_INTERVAL_DEFAULTS = { F_INTERVAL, KEPT, KEPT, 34, 6, 0, 2, 0, true };

        // The names of one ODBC SQL type and the defaults of its group. The
        // local type name is the type name, except where the sign rule sets
        // it.
        struct StandardRow
        {
            // The key of the table. The ODBC 2 code SQL_DATE and the later SQL_TYPE_DATE have rows
            // of their own but lead to the same ZUZ type and defaults; times and timestamps are
            // paired in the same way.
            vireo_int16 m_sqlType;
            ZUZType m_zuzType;
            const wchar_t* m_typeName;
            // The strings are referred to, not copied, and must outlive the table.
            // SetupStandardMetadata dereferences both pointers without a test, so an absent prefix
            // or suffix is NONE and not null.
            const vireo_wstring* m_literalPrefix;
            const vireo_wstring* m_literalSuffix;
            const Defaults* m_defaults;
        };

        const vireo_wstring* const NONE = &EMPTY_WSTR;
        const vireo_wstring* const QUOTE = &SINGLE_QUOTE_WSTR;
        const vireo_wstring* const HEX = &BINARY_LITERAL_PREFIX_WSTR;

        // Searched from the top by type code, so a code must appear once; a second row for it
        // would never be reached. A type added here also needs a case in GetKeptFields, or
        // SetStandardTypeDefaults throws for it.
        const StandardRow STANDARD_ROWS[] = {
            { 0, ZUZ_SQL_NOTYPE, L"", NONE, NONE, &UNKNOWN_DEFAULTS },
            { SQL_CHAR, ZUZ_SQL_CHAR, L"CHAR", QUOTE, QUOTE, &CHAR_DEFAULTS },
            { SQL_VARCHAR, ZUZ_SQL_VARCHAR, L"VARCHAR", QUOTE, QUOTE, &CHAR_DEFAULTS },
            { SQL_LONGVARCHAR, ZUZ_SQL_LONGVARCHAR, L"LONGVARCHAR", QUOTE, QUOTE, &LONG_CHAR_DEFAULTS },
            { SQL_WCHAR, ZUZ_SQL_WCHAR, L"WCHAR", QUOTE, QUOTE, &WCHAR_DEFAULTS },
            { SQL_WVARCHAR, ZUZ_SQL_WVARCHAR, L"WVARCHAR", QUOTE, QUOTE, &WCHAR_DEFAULTS },
            { SQL_WLONGVARCHAR, ZUZ_SQL_WLONGVARCHAR, L"WLONGVARCHAR", QUOTE, QUOTE, &LONG_WCHAR_DEFAULTS },
            { SQL_BIT, ZUZ_SQL_BIT, L"BIT", NONE, NONE, &BIT_DEFAULTS },
            { SQL_BINARY, ZUZ_SQL_BINARY, L"BINARY", HEX, NONE, &BINARY_DEFAULTS },
            { SQL_VARBINARY, ZUZ_SQL_VARBINARY, L"VARBINARY", HEX, NONE, &BINARY_DEFAULTS },
            { SQL_LONGVARBINARY, ZUZ_SQL_LONGVARBINARY, L"LONGVARBINARY", HEX, NONE, &LONG_BINARY_DEFAULTS },
            { SQL_NUMERIC, ZUZ_SQL_NUMERIC, L"NUMERIC", NONE, NONE, &EXACT_NUMERIC_DEFAULTS },
            { SQL_DECIMAL, ZUZ_SQL_DECIMAL, L"DECIMAL", NONE, NONE, &EXACT_NUMERIC_DEFAULTS },
            { SQL_TINYINT, ZUZ_SQL_UTINYINT, L"TINYINT", NONE, NONE, &TINYINT_DEFAULTS },
            { SQL_SMALLINT, ZUZ_SQL_USMALLINT, L"SMALLINT", NONE, NONE, &SMALLINT_DEFAULTS },
            { SQL_INTEGER, ZUZ_SQL_UINTEGER, L"INTEGER", NONE, NONE, &INTEGER_DEFAULTS },
            { SQL_BIGINT, ZUZ_SQL_UBIGINT, L"BIGINT", NONE, NONE, &BIGINT_DEFAULTS },
            { SQL_REAL, ZUZ_SQL_REAL, L"REAL", NONE, NONE, &REAL_DEFAULTS },
            { SQL_FLOAT, ZUZ_SQL_FLOAT, L"FLOAT", NONE, NONE, &DOUBLE_FLOAT_DEFAULTS },
            { SQL_DOUBLE, ZUZ_SQL_DOUBLE, L"DOUBLE", NONE, NONE, &DOUBLE_FLOAT_DEFAULTS },
            { SQL_DATE, ZUZ_SQL_TYPE_DATE, L"DATE", QUOTE, QUOTE, &DATE_DEFAULTS },
            { SQL_TYPE_DATE, ZUZ_SQL_TYPE_DATE, L"TYPE_DATE", QUOTE, QUOTE, &DATE_DEFAULTS },
            { SQL_TIME, ZUZ_SQL_TYPE_TIME, L"TIME", QUOTE, QUOTE, &TIME_DEFAULTS },
            { SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIME, L"TYPE_TIME", QUOTE, QUOTE, &TIME_DEFAULTS },
            { SQL_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP, L"TIMESTAMP", QUOTE, QUOTE, &TIMESTAMP_DEFAULTS },
            { SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP, L"TYPE_TIMESTAMP", QUOTE, QUOTE, &TIMESTAMP_DEFAULTS },
            { SQL_GUID, ZUZ_SQL_GUID, L"GUID", NONE, NONE, &GUID_DEFAULTS },
            { SQL_INTERVAL_YEAR, ZUZ_SQL_INTERVAL_YEAR, L"INTERVAL_YEAR", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_MONTH, L"INTERVAL_MONTH", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_DAY, L"INTERVAL_DAY", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_HOUR, L"INTERVAL_HOUR", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_MINUTE, ZUZ_SQL_INTERVAL_MINUTE, L"INTERVAL_MINUTE", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_SECOND, L"INTERVAL_SECOND", NONE, NONE, &SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_YEAR_TO_MONTH, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, L"INTERVAL_YEAR_TO_MONTH", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_INTERVAL_DAY_TO_HOUR, L"INTERVAL_DAY_TO_HOUR", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, L"INTERVAL_DAY_TO_MINUTE", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_INTERVAL_DAY_TO_SECOND, L"INTERVAL_DAY_TO_SECOND", NONE, NONE, &SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_HOUR_TO_MINUTE, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, L"INTERVAL_HOUR_TO_MINUTE", NONE, NONE, &NO_SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, L"INTERVAL_HOUR_TO_SECOND", NONE, NONE, &SECOND_INTERVAL_DEFAULTS },
            { SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, L"INTERVAL_MINUTE_TO_SECOND", NONE, NONE, &SECOND_INTERVAL_DEFAULTS },
        };

        // Returns a pointer into the constant table, valid for the life of the program, or null
        // for a code without a row. Code 0 does have a row, so the unknown type is found and not
        // refused here.
        const StandardRow* FindStandardRow(vireo_int16 in_sqlType)
        {
            for (const StandardRow& row : STANDARD_ROWS)
            {
                if (row.m_sqlType == in_sqlType)
                {
                    return &row;
                }
            }
            return nullptr;
        }

        // Never returns, which lets the caller use the row pointer after its null test without an
        // else branch. The message parameters are the type's name and its number, in that order.
        [[noreturn]] void ThrowTypeNotSupported(const SqlDataTypeUtilities& in_utilities,
                                                vireo_int16 in_sqlType)
        {
            std::vector<vireo_wstring> params;
            params.push_back(in_utilities.GetStringForSqlType(in_sqlType));
            params.push_back(NumberConverter::ConvertInt16ToWString(in_sqlType));
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_SQL_TYPE), params));
        }

        // Flags, sizes, precision and scale, sign, encoding and ownership of
        // a group of rows; the sign argument serves the integer rows only.
        void ApplyDefaults(SqlTypeMetadataFactory& in_factory, SqlTypeMetadata& io_metadata,
                           const Defaults& in_defaults, bool in_isUnsigned,
                           ZUZBufferOwnership in_bufferOwnership)
        {
            // Flags first: the precision checks and the exact-numeric octet
            // length depend on them.
            const unsigned int flags = in_defaults.m_flags;
            // Each flag is written, set or cleared, so nothing remains of the family the metadata
            // belonged to before.
            io_metadata.SetIsCharacterType(0 != (flags & F_CHARACTER));
            io_metadata.SetIsWideCharacterType(0 != (flags & F_WIDE_CHARACTER));
            io_metadata.SetIsBinaryType(0 != (flags & F_BINARY));
            io_metadata.SetIsLOBType(0 != (flags & F_LOB));
            io_metadata.SetIsExactNumericType(0 != (flags & F_EXACT_NUMERIC));
            io_metadata.SetIsIntegerType(0 != (flags & F_INTEGER));
            io_metadata.SetIsApproximateNumericType(0 != (flags & F_APPROXIMATE_NUMERIC));
            io_metadata.SetIsDatetimeType(0 != (flags & F_DATETIME));
            io_metadata.SetIsTimeType(0 != (flags & F_TIME));
            io_metadata.SetIsIntervalType(0 != (flags & F_INTERVAL));
            io_metadata.SetIsFixedPrecScale(false);

            const bool isWide = (0 != (flags & F_WIDE_CHARACTER));
            io_metadata.SetEncoding(isWide ? in_factory.GetSqlWCharEncoding()
                                           : in_factory.GetSqlCharEncoding());
            io_metadata.SetIsWideType(isWide);
            // The caller's choice of ownership counts for character and binary types only; for the
            // rest it is replaced by an owned buffer.
            io_metadata.SetBufferOwnership(
                io_metadata.IsCharacterOrBinaryType() ? in_bufferOwnership : ZUZ_BUFFER_OWNED);

            // The sign rule sets sizes of its own, so it comes before the
            // group's.
            const bool isInteger = io_metadata.IsIntegerType();
            if (isInteger)
            {
                // SetStandardTypeSign is called directly because SetTypeSign returns early when
                // the sign already matches: setup has stored true, so an unsigned SQL_INTEGER
                // would otherwise miss its display size of 10 and its local type name.
                in_factory.SetStandardTypeSign(io_metadata, in_isUnsigned);
            }

            // No group of character or binary types sets an octet length, so
            // the stored rule is never switched on here.
            if (KEPT != in_defaults.m_columnSize)
            {
                io_metadata.SetColumnSize(static_cast<vireo_uint64>(in_defaults.m_columnSize));
            }
            // The integer groups other than SQL_BIGINT hold KEPT here, which preserves the 3 or 4,
            // 5 or 6, 10 or 11 just set by the sign rule.
            if (KEPT != in_defaults.m_displaySize)
            {
                io_metadata.SetDisplaySize(static_cast<vireo_uint64>(in_defaults.m_displaySize));
            }
            if (KEPT != in_defaults.m_octetLength)
            {
                io_metadata.SetOctetLength(static_cast<vireo_uint64>(in_defaults.m_octetLength));
            }
            // For SQL_BIGINT neither call is made, so the 19 or 20 from the sign rule stands.
            if (KEPT != in_defaults.m_precision)
            {
                io_metadata.SetPrecision(static_cast<vireo_int16>(in_defaults.m_precision));
                io_metadata.SetPrecisionUnknown();
            }
            // Scale and length have no KEPT value and are overwritten without a test, which is why
            // SetStandardTypeDefaults must save them beforehand.
            io_metadata.SetScale(0);
            io_metadata.SetLength(in_defaults.m_length);
            io_metadata.SetIntervalPrecision(in_defaults.m_intervalPrecision);
            io_metadata.SetNumPrecRadix(in_defaults.m_radix);

            // An integer group's m_isUnsigned is false whatever the caller asked for, so writing
            // it here would undo the sign rule.
            if (!isInteger)
            {
                io_metadata.SetIsUnsigned(in_defaults.m_isUnsigned);
            }
        }

        // What re-applied defaults keep of the previous type.
        enum KeptFields
        {
            KEEP_LENGTH_PRECISION_SCALE,
            KEEP_SCALE,
            KEEP_LENGTH,
            KEEP_NOTHING,
            KEEP_UNSUPPORTED
        };

        // Chooses by type code what survives when defaults are re-applied. The groups do not
        // follow the type families: SQL_LONGVARCHAR keeps length, precision and scale while
        // SQL_VARCHAR keeps the scale alone, so the answer for one type says nothing about its
        // neighbours.
        KeptFields GetKeptFields(vireo_int16 in_sqlType)
        {
            // The ODBC codes of the thirteen interval types are consecutive, 101 to 113, so one
            // range test covers them.
            if ((SQL_INTERVAL_YEAR <= in_sqlType) && (in_sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND))
            {
                return KEEP_SCALE;
            }
            switch (in_sqlType)
            {
                case SQL_WCHAR:
                case SQL_WVARCHAR:
                case SQL_WLONGVARCHAR:
                case SQL_LONGVARCHAR:
                case SQL_BIT:
                case SQL_TINYINT:
                case SQL_SMALLINT:
                case SQL_INTEGER:
                case SQL_BIGINT:
                    return KEEP_LENGTH_PRECISION_SCALE;
                case SQL_CHAR:
                case SQL_VARCHAR:
                case SQL_BINARY:
                case SQL_VARBINARY:
                case SQL_LONGVARBINARY:
                case SQL_REAL:
                case SQL_FLOAT:
                case SQL_DOUBLE:
                case SQL_GUID:
                    return KEEP_SCALE;
                case SQL_DATE:
                case SQL_TIME:
                case SQL_TIMESTAMP:
                case SQL_TYPE_DATE:
                case SQL_TYPE_TIME:
                case SQL_TYPE_TIMESTAMP:
                    return KEEP_LENGTH;
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    return KEEP_NOTHING;
                default:
                    return KEEP_UNSUPPORTED;
            }
        }
    }

    // Reads the two database encodings once, at construction. With no utilities given,
    // GetTypeUtilities falls back to the shared instance.
    SqlTypeMetadataFactory::SqlTypeMetadataFactory() :
        m_typeUtilities(nullptr),
        m_sqlCharEncoding(vireo_wstring::GetDatabaseCharEncoding()),
        m_sqlWCharEncoding(vireo_wstring::GetDatabaseWCharEncoding()),
        m_conversionFlagsSource(nullptr)
    {
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory(EncodingType in_sqlCharEncoding,
                                                   EncodingType in_sqlWCharEncoding) :
        m_typeUtilities(nullptr),
        m_sqlCharEncoding(in_sqlCharEncoding),
        m_sqlWCharEncoding(in_sqlWCharEncoding),
        m_conversionFlagsSource(nullptr)
    {
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities) :
        m_typeUtilities(in_typeUtilities),
        m_sqlCharEncoding(vireo_wstring::GetDatabaseCharEncoding()),
        m_sqlWCharEncoding(vireo_wstring::GetDatabaseWCharEncoding()),
        m_conversionFlagsSource(nullptr)
    {
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities,
                                                   EncodingType in_sqlCharEncoding,
                                                   EncodingType in_sqlWCharEncoding) :
        m_typeUtilities(in_typeUtilities),
        m_sqlCharEncoding(in_sqlCharEncoding),
        m_sqlWCharEncoding(in_sqlWCharEncoding),
        m_conversionFlagsSource(nullptr)
    {
    }

    SqlTypeMetadataFactory::~SqlTypeMetadataFactory()
    {
    }

    // Returns new metadata that the caller owns. A custom object is returned as the hook made it,
    // without the standard setup, so the hook must fill it in completely.
    SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewSqlTypeMetadata(
        vireo_int16 in_sqlType, bool in_isUnsigned, ZUZBufferOwnership in_bufferOwnership)
    {
        SqlTypeMetadata* custom =
            CreateNewCustomSqlTypeMetadata(in_sqlType, in_isUnsigned, in_bufferOwnership);
        if (nullptr != custom)
        {
            return custom;
        }
        // The AutoPtr frees the object if the setup throws, as it does for an unsupported type
        // code; Relinquish gives up ownership only after the setup has succeeded.
        AutoPtr<SqlTypeMetadata> metadata(new SqlTypeMetadata(*this));
        SetupStandardMetadata(*metadata, in_sqlType, in_isUnsigned, in_bufferOwnership);
        return metadata.Relinquish();
    }

    // Turns existing metadata into the given type. A hook that returns true has done the whole
    // job, and the standard defaults are then not applied.
    void SqlTypeMetadataFactory::SetTypeDefaults(vireo_int16 in_sqlType,
                                                 SqlTypeMetadata& io_metadata)
    {
        if (!SetCustomTypeDefaults(in_sqlType, io_metadata))
        {
            SetStandardTypeDefaults(in_sqlType, io_metadata);
        }
    }

    void SqlTypeMetadataFactory::SetTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned)
    {
        if (io_metadata.IsUnsigned() == in_isUnsigned)
        {
            return;
        }
        if (!SetCustomTypeSign(io_metadata, in_isUnsigned))
        {
            SetStandardTypeSign(io_metadata, in_isUnsigned);
        }
    }

    // Writes a type from scratch, in an order that matters: the type code comes first because
    // SetStandardTypeSign, reached through ApplyDefaults, switches on it; the local type name
    // comes before ApplyDefaults so that the sign rule can replace it for integers.
    void SqlTypeMetadataFactory::SetupStandardMetadata(SqlTypeMetadata& io_metadata,
                                                       vireo_int16 in_sqlType, bool in_isUnsigned,
                                                       ZUZBufferOwnership in_bufferOwnership)
    {
        io_metadata.SetSqlType(in_sqlType);
        io_metadata.SetUserDataType(0);
        io_metadata.ClearTypeFlags();
        io_metadata.StoreIsUnsigned(true);

        SqlDataTypeUtilities& utilities = GetTypeUtilities();
        io_metadata.SetIntervalCode(utilities.GetIntervalCodeFromConciseType(in_sqlType));
        io_metadata.SetVerboseType(utilities.GetVerboseTypeFromConciseType(in_sqlType));

        const StandardRow* row = FindStandardRow(in_sqlType);
        if (nullptr == row)
        {
            ThrowTypeNotSupported(utilities, in_sqlType);
        }

        io_metadata.SetZUZType(row->m_zuzType);
        io_metadata.SetTypeName(vireo_wstring(row->m_typeName));
        io_metadata.SetLocalTypeName(io_metadata.GetTypeName());
        io_metadata.SetLiteralPrefix(*row->m_literalPrefix);
        io_metadata.SetLiteralSuffix(*row->m_literalSuffix);
        ApplyDefaults(*this, io_metadata, *row->m_defaults, in_isUnsigned, in_bufferOwnership);
    }

    void SqlTypeMetadataFactory::SetStandardTypeDefaults(vireo_int16 in_sqlType,
                                                         SqlTypeMetadata& io_metadata)
    {
        // Taken before the setup, which overwrites all three. For SQL_WVARCHAR with length 50 the
        // setup writes 1 and the switch below puts 50 back; for SQL_VARCHAR the 1 remains.
        const vireo_uint64 length = io_metadata.GetLength();
        const vireo_int16 scale = io_metadata.GetScale();
        const vireo_int16 precision = io_metadata.GetPrecision();

        // The ownership argument is read before the call changes the metadata, so an attached
        // character type stays attached. The sign comes from the type's default and not from the
        // metadata: an unsigned SQL_INTEGER becomes signed again.
        SetupStandardMetadata(io_metadata, in_sqlType, GetStandardSignednessDefaults(in_sqlType),
                              io_metadata.GetBufferOwnership());

        switch (GetKeptFields(in_sqlType))
        {
            case KEEP_LENGTH_PRECISION_SCALE:
                io_metadata.SetLength(length);
                io_metadata.SetPrecision(precision);
                io_metadata.SetScale(scale);
                break;
            case KEEP_SCALE:
                io_metadata.SetScale(scale);
                break;
            case KEEP_LENGTH:
                io_metadata.SetLength(length);
                break;
            // SQL_NUMERIC and SQL_DECIMAL start over with precision 38, scale 0 and length 0.
            case KEEP_NOTHING:
                break;
            case KEEP_UNSUPPORTED:
                // Code 0 has a row, so the metadata is now the unknown type.
                ThrowTypeNotSupported(GetTypeUtilities(), in_sqlType);
        }
    }

    // Stores the sign and, for the four integer types, what depends on it: ZUZ type, local name
    // and the sizes that differ. For other types the sign is stored and nothing else changes.
    void SqlTypeMetadataFactory::SetStandardTypeSign(SqlTypeMetadata& io_metadata,
                                                     bool in_isUnsigned)
    {
        io_metadata.StoreIsUnsigned(in_isUnsigned);
        switch (io_metadata.GetSqlType())
        {
            case SQL_TINYINT:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_UTINYINT : ZUZ_SQL_STINYINT);
                // 255 needs 3 characters, -128 needs 4. The two cases below follow the same
                // pattern with 65535 and -32768, and with 4294967295 and -2147483648.
                io_metadata.SetDisplaySize(in_isUnsigned ? 3 : 4);
                io_metadata.SetLocalTypeName(in_isUnsigned ? LTN_UTINYINT : LTN_STINYINT);
                break;
            case SQL_SMALLINT:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_USMALLINT : ZUZ_SQL_SSMALLINT);
                io_metadata.SetDisplaySize(in_isUnsigned ? 5 : 6);
                io_metadata.SetLocalTypeName(in_isUnsigned ? LTN_USMALLINT : LTN_SSMALLINT);
                break;
            case SQL_INTEGER:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_UINTEGER : ZUZ_SQL_SINTEGER);
                io_metadata.SetDisplaySize(in_isUnsigned ? 10 : 11);
                io_metadata.SetLocalTypeName(in_isUnsigned ? LTN_UINTEGER : LTN_SINTEGER);
                break;
            case SQL_BIGINT:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_UBIGINT : ZUZ_SQL_SBIGINT);
                // The largest values are 18446744073709551615 with 20 digits and
                // 9223372036854775807 with 19. The display size is 20 for both signs, so a change
                // of sign need not touch it.
                io_metadata.SetColumnSize(in_isUnsigned ? 20 : 19);
                io_metadata.SetPrecision(in_isUnsigned ? 20 : 19);
                io_metadata.SetLocalTypeName(in_isUnsigned ? LTN_UBIGINT : LTN_SBIGINT);
                break;
            default:
                break;
        }
    }

    // Applies the group's flags and sizes; type code, ZUZ type and names are not written and stay
    // as they are.
    void SqlTypeMetadataFactory::SetupDecimalNumericMetadata(SqlTypeMetadata& io_metadata)
    {
        // The sign argument is read for integer groups only, so false has no effect here. The same
        // holds for the setups below: the interval groups set unsigned to true by themselves.
        ApplyDefaults(*this, io_metadata, EXACT_NUMERIC_DEFAULTS, false, ZUZ_BUFFER_OWNED);
    }

    void SqlTypeMetadataFactory::SetupDoubleFloatMetadata(SqlTypeMetadata& io_metadata)
    {
        ApplyDefaults(*this, io_metadata, DOUBLE_FLOAT_DEFAULTS, false, ZUZ_BUFFER_OWNED);
    }

    void SqlTypeMetadataFactory::SetupNoSecondIntervalMetadata(SqlTypeMetadata& io_metadata)
    {
        ApplyDefaults(*this, io_metadata, NO_SECOND_INTERVAL_DEFAULTS, false, ZUZ_BUFFER_OWNED);
    }

    void SqlTypeMetadataFactory::SetupSecondIntervalMetadata(SqlTypeMetadata& io_metadata)
    {
        ApplyDefaults(*this, io_metadata, SECOND_INTERVAL_DEFAULTS, false, ZUZ_BUFFER_OWNED);
    }

    // Supplies the sign when defaults are re-applied without one: SQL_TINYINT becomes unsigned,
    // the three other integer types signed. The result has no effect on types outside the integer
    // groups.
    bool SqlTypeMetadataFactory::GetStandardSignednessDefaults(vireo_int16 in_sqlType) const
    {
        return SQL_TINYINT == in_sqlType;
    }

    vireo_wstring SqlTypeMetadataFactory::GetValueTypeName(const SqlTypeMetadata& in_metadata) const
    {
        return GetTypeUtilities().GetStringForSqlType(in_metadata.GetSqlType());
    }

    // Null means that there is no custom type, and CreateNewSqlTypeMetadata goes on with the
    // standard table.
    SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewCustomSqlTypeMetadata(
        vireo_int16 /* in_sqlType */, bool /* in_isUnsigned */,
        ZUZBufferOwnership /* in_bufferOwnership */)
    {
        return nullptr;
    }

    bool SqlTypeMetadataFactory::SetCustomTypeDefaults(vireo_int16 /* in_sqlType */,
                                                       SqlTypeMetadata& /* io_metadata */)
    {
        return false;
    }

    // SetTypeSign calls this only when the sign really changes. Returning true obliges the hook to
    // store the new sign itself.
    bool SqlTypeMetadataFactory::SetCustomTypeSign(SqlTypeMetadata& /* io_metadata */,
                                                   bool /* in_isUnsigned */)
    {
        return false;
    }

    SqlDataTypeUtilities& SqlTypeMetadataFactory::GetTypeUtilities() const
    {
        return (nullptr != m_typeUtilities) ? *m_typeUtilities
                                            : *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
    }
}
}
