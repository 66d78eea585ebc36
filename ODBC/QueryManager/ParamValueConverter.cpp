/*
 * Converts one bound input parameter value at a time from its C buffer to the SQL type of its
 * parameter. ConvertInputParamValue first sorts out NULL, default and data-at-execution values,
 * then works out the source length and the room in the target, and runs a converter cached per
 * parameter number. If that converter refuses the value, Widen may try other SQL types. A refusal
 * that remains is reported by CheckParamValueResult with the parameter's number, its row in an
 * array and the type's name. The cached converters hold for one set of bindings, so Reset has to
 * come before a parameter is used with other types.
 */
#include "ODBC/ParamValueConverter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "ODBC/DataParamSource.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ParamValueWidening.h"
#include "ODBC/ParameterSets.h"
#include "RUR/ODBCSemantics.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IllFormedTextResult.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Lengths from here down are SQL_LEN_DATA_AT_EXEC(n).
        const SQLLEN LEN_DATA_AT_EXEC_HIGHEST = SQL_LEN_DATA_AT_EXEC_OFFSET;

        // Lengths reach the converters as signed 32-bit numbers: a source
        // longer than this is refused, and no target gets more room.
        const vireo_uint64 MAX_VALUE_LENGTH = std::numeric_limits<vireo_int32>::max();

        // The longest text any non-text C type renders to, in characters: a
        // double written out in full, a numeric of scale -128, intervals,
        // timestamps and GUIDs all stay below it.
        const vireo_uint64 LONGEST_RENDERING = 512;

        bool IsUtf16(EncodingType in_encoding)
        {
            return (ENC_UTF16_LE == in_encoding) || (ENC_UTF16_BE == in_encoding);
        }

        bool IsUtf32(EncodingType in_encoding)
        {
            return (ENC_UTF32_LE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        }

        // Characters of text per byte of binary data: two hexadecimal digits,
        // each a code unit of the text's encoding.
        vireo_uint64 TextBytesPerBinaryByte(EncodingType in_textEncoding)
        {
            // Used to size binary targets of hexadecimal text: 12 bytes of UTF-16 are 6 digits,
            // and 12 / 4 gives 3 bytes of data.
            return IsUtf32(in_textEncoding) ? 8 : (IsUtf16(in_textEncoding) ? 4 : 2);
        }

        // A product that wrapped round could come out small and shrink the target's room.
        // Saturated, it loses against the needed size in the std::min that follows.
        vireo_uint64 SaturatingMultiply(vireo_uint64 in_value, vireo_uint64 in_factor)
        {
            vireo_uint64 product = 0;
            return __builtin_mul_overflow(in_value, in_factor, &product)
                       ? std::numeric_limits<vireo_uint64>::max()
                       : product;
        }

        [[noreturn]] void ThrowInvalidLength(vireo_int32 in_parameterSet, vireo_uint16 in_parameterNumber)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                       vireo_wstring(L"InvalidStrOrBuffLen"), in_parameterSet, in_parameterNumber));
        }

        // The bytes before the first zero byte.
        SQLLEN BytesBeforeZero(const void* in_data)
        {
            // Reads up to the first zero byte, so the buffer has to contain one.
            return static_cast<SQLLEN>(std::strlen(static_cast<const char*>(in_data)));
        }

        // A conversion's refusal of a value, told again with the parameter's
        // number, its row when the execution has several, and the type it was
        // to become: in a statement of many markers the bare "Invalid character
        // value for cast specification." names none of them. By the
        // conversion's outcome: the key for one parameter set, the one for a
        // parameter array.
        struct ValueRefusal
        {
            TypeConversionState m_state;
            const wchar_t* m_key;
            const wchar_t* m_arrayKey;
        };

        // Searched by state. Both datetime format and datetime value errors use the same keys, and
        // a state without an entry here keeps the conversion's own message.
        const ValueRefusal VALUE_REFUSALS[] = {
            { CONV_INVALID_CHAR_VAL_FOR_CAST, L"ParamValueNotOfType", L"ParamSetValueNotOfType" },
            { CONV_NUMERIC_OUT_OF_RANGE, L"ParamValueOutOfRange", L"ParamSetValueOutOfRange" },
            { CONV_STRING_TRUNCATION_ERR, L"ParamValueTooLong", L"ParamSetValueTooLong" },
            { CONV_INVALID_DATETIME_FORMAT, L"ParamValueNotADatetime", L"ParamSetValueNotADatetime" },
            { CONV_INVALID_DATETIME_VALUE, L"ParamValueNotADatetime", L"ParamSetValueNotADatetime" },
            { CONV_DATETIME_FIELD_OVERFLOW, L"ParamValueDatetimeOverflow", L"ParamSetValueDatetimeOverflow" },
            { CONV_INTERVAL_FIELD_OVERFLOW, L"ParamValueIntervalOverflow", L"ParamSetValueIntervalOverflow" },
        };

        // The application's row of a data-store set in a parameter array, 0
        // for one set (or a row not known).
        vireo_signed_native ArrayRow(const ParameterSets* in_sets, vireo_int32 in_parameterSet)
        {
            // A single set has no row worth naming, so 0 selects the message without a row.
            if ((nullptr == in_sets) || (in_sets->GetTotalNumParameterSets() < 2))
            {
                return 0;
            }
            const vireo_signed_native row = in_sets->MapRURParameterSetToApplicationParameterSet(in_parameterSet);
            // Valid rows count from 1; anything lower is folded into 0, the mark for an unknown
            // row.
            return (0 < row) ? row : 0;
        }

        // The state, row and column of the conversion's error stay; another
        // outcome (no value's fault) goes on as it was.
        void CheckParamValueResult(IWarningListener& in_listener, const ConversionResult& in_result,
                                   const SqlTypeMetadata& in_target, const ParameterSets* in_sets,
                                   vireo_int32 in_parameterSet, vireo_uint16 in_parameterNumber)
        {
            const vireo_signed_native row = ArrayRow(in_sets, in_parameterSet);
            if (CONV_CUSTOM_CHECK == in_result.GetConversionState())
            {
                // Text that is no text of its encoding names its parameter
                // and byte itself.
                const IllFormedTextResult* illFormed = dynamic_cast<const IllFormedTextResult*>(&in_result);
                // Other custom outcomes fail this cast and take the general route below.
                if (nullptr != illFormed)
                {
                    illFormed->ThrowForParameter(in_parameterNumber, in_parameterSet, row);
                }
            }
            try
            {
                ConversionUtilities::CheckConversionResultUnsafe(&in_listener, &in_result, in_parameterNumber,
                                                                 in_parameterSet);
            }
            catch (const ErrorException& e)
            {
                for (const ValueRefusal& refusal : VALUE_REFUSALS)
                {
                    // The refusal is matched by the conversion's state, not by the exception,
                    // because the key has to suit the cause and several causes might share an
                    // SQLSTATE.
                    if (refusal.m_state != in_result.GetConversionState())
                    {
                        continue;
                    }
                    std::vector<vireo_wstring> params;
                    params.push_back(NumberConverter::ConvertUInt16ToWString(in_parameterNumber));
                    if (0 != row)
                    {
                        // The row goes between the number and the type name, so the two kinds of
                        // key take different parameter lists. For parameter 3 in row 5, an array
                        // key gets 3, 5 and the type name; a single-set key gets 3 and the type
                        // name.
                        params.push_back(NumberConverter::ConvertInt64ToWString(row));
                    }
                    params.push_back(in_target.GetFactory().GetValueTypeName(in_target));
                    // Built from the caught exception, so that just the message is replaced.
                    VIREO_THROW(ErrorException(
                        e, LocalizableDiagnostic(ODBC_ERROR, vireo_wstring((0 != row) ? refusal.m_arrayKey : refusal.m_key),
                                                 params)));
                }
                // No entry matched, so the original exception goes on unchanged.
                throw;
            }
        }
    }

    // Listener, factory and type information are borrowed and have to outlive this object. With
    // m_semantics null, no parameter may be widened or left to the data store's judgement.
    ParamValueConverter::ParamValueConverter(IWarningListener& in_listener, SqlConverterFactory& in_factory,
                                             const TypeConversionInfo& in_typeInfo) :
        m_semantics(nullptr),
        m_statement(nullptr),
        m_listener(&in_listener),
        m_factory(&in_factory),
        m_typeInfo(&in_typeInfo),
        m_parameterSets(nullptr)
    {
    }

    // Takes a non-const reference because it moves the converters out instead of copying them: two
    // objects never share one. The other pointers are copied, so both objects go on using the same
    // listener, factory and statement.
    ParamValueConverter::ParamValueConverter(ParamValueConverter& io_other) :
        m_converters(std::move(io_other.m_converters)),
        m_widerConverters(std::move(io_other.m_widerConverters)),
        m_semantics(io_other.m_semantics),
        m_statement(io_other.m_statement),
        m_listener(io_other.m_listener),
        m_factory(io_other.m_factory),
        m_typeInfo(io_other.m_typeInfo),
        m_parameterSets(io_other.m_parameterSets)
    {
        // The other object stays usable: with empty caches it makes its converters again on
        // demand.
        io_other.m_converters.clear();
        io_other.m_widerConverters.clear();
    }

    ParamValueConverter::~ParamValueConverter()
    {
    }

    void ParamValueConverter::Reset()
    {
        for (std::unique_ptr<ICToSqlConverter>& converter : m_converters)
        {
            // The slots are emptied but kept, so GetConverter fills them again by parameter
            // number. References handed out earlier are dangling after this.
            converter.reset();
        }
        m_widerConverters.clear();
    }

    bool ParamValueConverter::MayWiden(vireo_uint16 in_parameterNumber) const
    {
        // m_statement is dereferenced as soon as m_semantics is set, so the two have to be set
        // together.
        return (nullptr != m_semantics) && m_semantics->MayWidenParameterValue(*m_statement, in_parameterNumber);
    }

    bool ParamValueConverter::IsJudgedByDataStore(vireo_uint16 in_parameterNumber) const
    {
        // A value judged by the data store may be offered in another type whatever the reason for
        // the refusal, whereas MayWiden covers refusals for width.
        return (nullptr != m_semantics) && m_semantics->JudgesParameterValue(*m_statement, in_parameterNumber);
    }

    // Keyed by parameter number and SQL type, since one parameter may try several types in turn. A
    // linear search is enough for the few entries expected, and the converter returned is owned by
    // m_widerConverters until Reset.
    ICToSqlConverter& ParamValueConverter::GetWiderConverter(vireo_uint16 in_parameterNumber, vireo_int16 in_sqlType,
                                                             SqlCData& in_source, SqlData& in_target)
    {
        for (WiderConverter& wider : m_widerConverters)
        {
            if ((wider.m_parameterNumber == in_parameterNumber) && (wider.m_sqlType == in_sqlType))
            {
                return *wider.m_converter;
            }
        }
        std::unique_ptr<ICToSqlConverter> converter(
            m_factory->CreateNewCToSqlConverter(in_source, in_target, m_listener).Relinquish());
        // The converter is made before the list grows, so a factory that throws leaves no
        // half-filled entry. Each one sits behind a pointer, so references to earlier converters
        // survive the growth.
        m_widerConverters.push_back(WiderConverter{ in_parameterNumber, in_sqlType, std::move(converter) });
        return *m_widerConverters.back().m_converter;
    }

    // Tries other SQL types for a value that the bound type refused. On true, io_target is left on
    // the wider value; on false, it is back on its own value and the caller reports in_refusal.
    bool ParamValueConverter::Widen(const ConversionResult& in_refusal, vireo_int16 in_cType, SqlCData& io_source,
                                    vireo_uint16 in_parameterNumber, DataParamSource& io_target)
    {
        const TypeConversionState state = in_refusal.GetConversionState();
        // Text that is no text of its encoding keeps its own refusal.
        const bool isJudged = (CONV_CUSTOM_CHECK != state) && IsJudgedByDataStore(in_parameterNumber);
        // Without judgement by the data store, two conditions must hold: the refusal was about
        // width, and the semantics allow widening for this parameter.
        if (!isJudged && (!ParamValueWidening::IsRefusedForWidth(state) || !MayWiden(in_parameterNumber)))
        {
            return false;
        }
        const SqlTypeMetadata& bound = *io_target.GetSqlData().GetMetadata();
        // SQL_C_DEFAULT reads the buffer as the bound type's C type, which
        // another SQL type would read otherwise.
        const bool isDefaultCType = (SQL_C_DEFAULT == io_source.GetMetadata()->GetCType());
        vireo_int16 types[ParamValueWidening::MAX_WIDER_TYPES] = {};
        // A judged value gets candidates chosen from its C type alone; a widened one gets
        // candidates that also depend on the bound type. At most MAX_WIDER_TYPES of them fit the
        // array.
        const std::size_t count = isJudged ? ParamValueWidening::GetWholeValueTypes(in_cType, types)
                                           : ParamValueWidening::GetWiderTypes(bound, in_cType, types);
        for (std::size_t i = 0; i < count; ++i)
        {
            // Skips candidates that would reinterpret a default-typed buffer, and pairs of types
            // that have no conversion.
            if ((isDefaultCType && (types[i] != bound.GetSqlType())) ||
                !m_typeInfo->CanConvertCToSql(in_cType, types[i]))
            {
                continue;
            }
            SqlData& wider = io_target.UseWiderValue(types[i]);
            // Widen runs just for values that are not NULL, so the flag is cleared before the
            // value is written.
            wider.SetNull(false);
            if (wider.GetMetadata()->IsCharacterOrBinaryType())
            {
                // The room is computed again for each candidate, because its encoding and column
                // size may differ from the bound type's.
                wider.SetLength(GetTargetRoom(in_cType, *io_source.GetMetadata(),
                                              static_cast<vireo_uint64>(io_source.GetLength()), *wider.GetMetadata()));
            }
            // Only a value converted whole counts: what a wider type, too,
            // could not hold keeps the bound type's refusal.
            AutoPtr<ConversionResult> result(
                GetWiderConverter(in_parameterNumber, types[i], io_source, wider).Convert(io_source, wider));
            // A null result means a conversion without any complaint, so even one that ended in a
            // warning is turned down and the next type is tried.
            if (result.IsNull() && ParamValueWidening::Settle(wider))
            {
                return true;
            }
        }
        // Each attempt switched the target to another value; this undoes it, so that no failed
        // attempt is sent.
        io_target.UseOwnValue();
        return false;
    }

    // Makes the converter on first use and reuses it for later rows. Parameter n lives in slot n -
    // 1, so number 0 would index far out of range, which the assertion guards against.
    ICToSqlConverter& ParamValueConverter::GetConverter(vireo_uint16 in_parameterNumber, SqlCData& in_source,
                                                        SqlData& in_target)
    {
        VIREO_ASSERT_MSG(0 != in_parameterNumber, "Parameter numbers start at 1.");
        if (m_converters.size() < in_parameterNumber)
        {
            // Grows to the highest parameter number seen, leaving null slots for the ones between.
            // Growth moves the pointers, not the converters, so references to them remain valid.
            m_converters.resize(in_parameterNumber);
        }
        std::unique_ptr<ICToSqlConverter>& converter = m_converters[in_parameterNumber - 1];
        if (!converter)
        {
            converter.reset(m_factory->CreateNewCToSqlConverter(in_source, in_target, m_listener).Relinquish());
        }
        return *converter;
    }

    void ParamValueConverter::ThrowInvalidUseOfNullPointerException(vireo_int32 in_parameterSet,
                                                                    vireo_uint16 in_parameterNumber)
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_NULL_PTR, ODBC_ERROR,
                                   vireo_wstring(L"InvalidNullPointerInputParamConv"), in_parameterSet,
                                   in_parameterNumber));
    }

    // Checks the length the application gave and returns it, or SQL_NTS when it gave none. SQL_NTS
    // still has to be measured by the caller.
    SQLLEN ParamValueConverter::GetLengthOfSourceData(const void* in_data, const SQLLEN* in_lengthPtr,
                                                      vireo_int32 in_parameterSet, vireo_uint16 in_parameterNumber)
    {
        const SQLLEN length = (nullptr == in_lengthPtr) ? SQL_NTS : *in_lengthPtr;
        // An empty value needs no data, so 0 is accepted even with a null buffer.
        if (0 == length)
        {
            return 0;
        }
        // Apart from SQL_NTS, a negative length has no meaning at this point: NULL, default and
        // data-at-execution markers were dealt with before the call.
        const bool valid = ((SQL_NTS == length) || (length > 0)) && (nullptr != in_data);
        if (!valid)
        {
            ThrowInvalidLength(in_parameterSet, in_parameterNumber);
        }
        return length;
    }

    // Sets the source's length in bytes and returns its C type, with SQL_C_DEFAULT resolved to a
    // concrete one. The caller sizes the target from both, so this has to run before
    // GetTargetRoom.
    vireo_int16 ParamValueConverter::GetSourceTypeAndLength(const SQLLEN* in_lengthPtr, SqlCData& io_source,
                                                            const SqlData& in_target, vireo_int32 in_parameterSet,
                                                            vireo_uint16 in_parameterNumber) const
    {
        const SqlCTypeMetadata& cMetadata = *io_source.GetMetadata();
        const SqlTypeMetadata& sqlMetadata = *in_target.GetMetadata();
        const void* data = io_source.GetBufferAtOffset();
        vireo_int16 cType = cMetadata.GetCType();
        SQLLEN length = 0;
        if (cMetadata.IsCharacterOrBinaryType())
        {
            length = GetLengthOfSourceData(data, in_lengthPtr, in_parameterSet, in_parameterNumber);
        }
        else if (SQL_C_DEFAULT != cType)
        {
            // A fixed-size value: the length the application passed means nothing.
            length = static_cast<SQLLEN>(cMetadata.GetCapacity());
        }
        else
        {
            // SQL_C_DEFAULT takes its C type from the parameter's SQL type, so the length rule can
            // be chosen just after this.
            cType = m_typeInfo->GetSqlTypeForZUZType(m_typeInfo->GetCDefaultType(sqlMetadata.GetZUZType()));
            // Character and binary data vary in length, so here the application's length counts,
            // as it does for an explicit character or binary C type.
            if (sqlMetadata.IsCharacterOrBinaryType() || (SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType))
            {
                length = GetLengthOfSourceData(data, in_lengthPtr, in_parameterSet, in_parameterNumber);
            }
            else
            {
                length = static_cast<SQLLEN>(in_target.GetLength());
            }
        }
        // Noted before the length is replaced, because the terminator is treated differently below
        // for measured and for given lengths.
        const bool measured = (SQL_NTS == length);
        if (measured)
        {
            if ((SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType))
            {
                length = EncodingInfo::GetNullTerminatedStringLength(data, cMetadata.GetEncoding());
            }
            else if (SQL_C_BINARY == cType)
            {
                // Binary data marked as null-terminated ends at its first zero byte.
                length = BytesBeforeZero(data);
            }
            else
            {
                // No other C type has a terminator to look for. This is reached when a default C
                // type resolves to a fixed-size type while the SQL type is character or binary.
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"DataConvError")));
            }
        }
        // The cast to unsigned also turns a negative length into a huge one, so this one test
        // refuses both.
        if (static_cast<vireo_uint64>(length) > MAX_VALUE_LENGTH)
        {
            ThrowInvalidLength(in_parameterSet, in_parameterNumber);
        }
        // A length the application gave may include the terminator, which would otherwise become
        // part of the value. A measured length already stops before it.
        if (!measured && ((SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType)))
        {
            length = static_cast<SQLLEN>(EncodingInfo::GetLengthWithoutCountedTerminator(
                data, static_cast<vireo_uint64>(length), cMetadata.GetEncoding()));
        }
        io_source.SetLength(length);
        return cType;
    }

    // Gives the bytes to reserve in the target: the smaller of what the value can need and what
    // the column holds, and no more than MAX_VALUE_LENGTH. For 20 bytes of UTF-16 text going to a
    // binary column of size 3, 20 / 4 = 5 bytes are needed and 3 are reserved.
    vireo_uint32 ParamValueConverter::GetTargetRoom(vireo_int16 in_cType, const SqlCTypeMetadata& in_cMetadata,
                                                    vireo_uint64 in_sourceLength,
                                                    const SqlTypeMetadata& in_sqlMetadata)
    {
        const EncodingType cEncoding = in_cMetadata.GetEncoding();
        const EncodingType sqlEncoding = in_sqlMetadata.GetEncoding();
        const bool textTarget = in_sqlMetadata.IsAnyCharacterType();
        const vireo_uint64 cap = in_sqlMetadata.GetLength();

        // What the value can take up in the target, before the column size.
        vireo_uint64 needed = 0;
        if (SQL_C_BINARY == in_cType)
        {
            // One byte of room per source byte, whatever the target's type.
            needed = in_sourceLength;
        }
        else if ((SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType))
        {
            // Text to text may grow when the encoding changes, so the largest possible size is
            // taken; text to binary shrinks, as hexadecimal digits pair up into bytes.
            needed = textTarget
                         ? EncodingInfo::DoGetMaxBytesAfterConversion(in_sourceLength, cEncoding, sqlEncoding)
                         : in_sourceLength / TextBytesPerBinaryByte(cEncoding);
        }
        else
        {
            // Room for the longest rendering: a column size of 0 would refuse
            // every value, a huge one would allocate it whole for each value.
            needed = textTarget ? LONGEST_RENDERING * EncodingInfo::GetMaxBytesInCodePoint(sqlEncoding)
                                : static_cast<vireo_uint64>(in_cMetadata.GetCapacity());
        }

        vireo_uint64 room = needed;
        // A column size of 0 sets no limit here, so the value's own need decides.
        if (0 != cap)
        {
            vireo_uint64 capBytes = cap;
            if (in_sqlMetadata.IsWideCharacterType())
            {
                // The size of a wide column counts characters, not bytes. A UTF-16 column of 10
                // allows 10 * 2 = 20 bytes; an integer bound to it could need at least 512 * 2, so
                // the room is 20.
                capBytes = SaturatingMultiply(cap, IsUtf32(sqlEncoding) ? 4 : (IsUtf16(sqlEncoding) ? 2 : 1));
            }
            room = std::min(capBytes, needed);
        }
        // Capped to the signed 32-bit maximum, so the cast loses nothing.
        return static_cast<vireo_uint32>(std::min(room, MAX_VALUE_LENGTH));
    }

    // Returns true once the value is settled as converted, NULL or default, and false when it is
    // to be supplied at execution time, in which case the target holds no value yet and the caller
    // has to arrange for one.
    bool ParamValueConverter::ConvertInputParamValue(const SQLLEN* in_lengthPtr, const SQLLEN* in_indicatorPtr,
                                                     SqlCData& io_source, vireo_int32 in_parameterSet,
                                                     vireo_uint16 in_parameterNumber, DataParamSource& io_target)
    {
        // The length pointer is tested for null first, as an application may bind a parameter
        // without one.
        const bool isDefault = (nullptr != in_lengthPtr) && (SQL_DEFAULT_PARAM == *in_lengthPtr);
        const bool isDataAtExec = (nullptr != in_lengthPtr) && ((SQL_DATA_AT_EXEC == *in_lengthPtr) ||
                                                                (*in_lengthPtr <= LEN_DATA_AT_EXEC_HIGHEST));
        // A previous row may have left the target on a wider value. It is switched back before the
        // reference below is taken, so that target means the bound type throughout.
        io_target.UseOwnValue();
        SqlData& target = io_target.GetSqlData();
        vireo_int16 cType = SQL_C_DEFAULT;
        // SQL_NULL_DATA in the indicator wins over the markers in the length. A missing buffer
        // also means NULL if an indicator was bound, unless the length says that the value is a
        // default or comes later.
        const bool isNull = (nullptr != in_indicatorPtr) &&
                            ((SQL_NULL_DATA == *in_indicatorPtr) ||
                             ((nullptr == io_source.GetBuffer()) && !isDefault && !isDataAtExec));
        if (isNull)
        {
            // NULL still passes through the converter below, which sees it by this flag and needs
            // no length.
            io_source.SetNull(true);
            io_source.SetLength(0);
        }
        else
        {
            io_source.SetNull(false);
            if (isDefault)
            {
                io_target.SetInputDefaultValue(true);
                // Default and data-at-execution values leave before the buffer is examined,
                // because both are allowed to have none.
                return true;
            }
            if (isDataAtExec)
            {
                return false;
            }
            if (nullptr == io_source.GetBuffer())
            {
                // Reached when neither a buffer nor an indicator was bound, so nothing says that
                // NULL was meant.
                ThrowInvalidUseOfNullPointerException(in_parameterSet, in_parameterNumber);
            }
            cType = GetSourceTypeAndLength(in_lengthPtr, io_source, target, in_parameterSet, in_parameterNumber);
            if (target.GetMetadata()->IsCharacterOrBinaryType())
            {
                // The room depends on the source length, which the call above has just set.
                // Targets of other types are fixed in size and need none.
                target.SetLength(GetTargetRoom(cType, *io_source.GetMetadata(),
                                               static_cast<vireo_uint64>(io_source.GetLength()),
                                               *target.GetMetadata()));
            }
        }
        AutoPtr<ConversionResult> result(
            GetConverter(in_parameterNumber, io_source, target).Convert(io_source, target));
        // A null result is plain success. The test for NULL comes before Widen because cType is
        // resolved just for values that are not NULL.
        if (result.IsNull() || (!isNull && Widen(*result, cType, io_source, in_parameterNumber, io_target)))
        {
            return true;
        }
        // Reports the first refusal against the bound type, even if wider types were tried, as
        // that is the type the application knows. An outcome that is no error returns, and the
        // value counts as converted.
        CheckParamValueResult(*m_listener, *result, *target.GetMetadata(), m_parameterSets, in_parameterSet,
                              in_parameterNumber);
        return true;
    }

    // Lets a caller that holds back a refusal raise it later with the same message as a direct
    // conversion. It has to be given an outcome that is an error.
    void ParamValueConverter::ThrowRefusal(const ConversionResult& in_refusal, const SqlTypeMetadata& in_target,
                                           vireo_int32 in_parameterSet, vireo_uint16 in_parameterNumber) const
    {
        CheckParamValueResult(*m_listener, in_refusal, in_target, m_parameterSets, in_parameterSet,
                              in_parameterNumber);
        // CheckParamValueResult throws for an error, so arriving here means that the caller passed
        // a success or a warning.
        VIREO_ASSERT_MSG(false, "%s", "The outcome given is no refusal");
    }
}
}
