/*
 * Converts an operand to a target type through the connection's converters. For an ordinary
 * operand each retrieval pulls data through a converting source, which reads the operand by way of
 * OperandWrapper. For a literal the first retrieval converts the whole value and keeps its bytes
 * and diagnostics, and every later one is answered from there. HoldToDeclaredType switches on
 * extra checks that cut text and binary to the declared length and report numbers with too many
 * digits. Diagnostics of the conversion pass through DiagnosticCache, which either forwards or
 * stores them.
 */
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"

#include <sqlext.h>

#include <cstddef>
#include <cstring>
#include <utility>

#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/ConversionResult.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DataRequest.h"
#include "Support/EncodingInfo.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // A literal, or a unary arithmetic node (a negated literal) straight over
    // one: such an operand has one value for the life of the node.
    bool HasDirectLiteralChild(ETValueExpr& in_operand)
    {
        const ETNodeType type = in_operand.GetNodeType();
        if (ET_NT_LITERAL == type)
        {
            return true;
        }
        // The child count is tested before GetChild(0) is called. Just one level is examined, so a
        // negation of a negated literal counts as an ordinary operand.
        return (ET_NT_UNARY_ARITHMETIC_EXPR == type) && (0 < in_operand.GetChildCount()) &&
               (ET_NT_LITERAL == in_operand.GetChild(0)->GetNodeType());
    }

    // The octet length a converted value is held to, 0 for none: text into
    // text and binary into binary, of a type with a declared length, in an
    // encoding whose characters can be told apart without the text before.
    vireo_uint64 LengthLimitOf(const SqlTypeMetadata& in_target, const SqlTypeMetadata& in_operand)
    {
        // Both sides must be of the same family. A number converted to text, or text converted to
        // binary, gets no limit from here.
        const bool text = in_target.IsAnyCharacterType() && in_operand.IsAnyCharacterType();
        const bool binary = in_target.IsBinaryType() && in_operand.IsBinaryType();
        if ((!text && !binary) || in_target.IsLOBType() || !in_target.HasKnownLength())
        {
            return 0;
        }
        if (text)
        {
            const EncodingType encoding = in_target.GetEncoding();
            const bool stepsKnown = (ENC_UTF8 == encoding) || (ENC_UTF16_LE == encoding) ||
                                    (ENC_UTF16_BE == encoding) ||
                                    (1 == EncodingInfo::GetMaxCodeUnitsInCodePoint(encoding));
            // In the encodings not listed, a character may take several code units whose
            // boundaries this code cannot recognise. Cutting there could split a character, so no
            // limit is applied.
            if (!stepsKnown)
            {
                return 0;
            }
        }
        return in_target.GetOctetLength();
    }

    // How many of the first in_size bytes hold whole characters: a cut never
    // leaves half a UTF-8 sequence, half a surrogate pair or half a code unit.
    vireo_uint32 WholeCharacterPrefix(const vireo_uint8* in_bytes, vireo_uint32 in_size, EncodingType in_encoding)
    {
        if (ENC_UTF8 == in_encoding)
        {
            // Back to the lead byte of the last sequence; keep it only when
            // all its bytes are within the prefix.
            vireo_uint32 lead = in_size;
            // Steps back over continuation bytes, those of the form 10xxxxxx. The bound of four
            // keeps malformed input, a long run of such bytes, from being walked to its beginning.
            while ((0 < lead) && (in_size - lead < 4) && (0x80 == (in_bytes[lead - 1] & 0xC0)))
            {
                --lead;
            }
            // No lead byte was found: the prefix is empty or consists of continuation bytes alone.
            // There is no boundary to cut at, so the size stays unchanged.
            if (0 == lead)
            {
                return in_size;
            }
            const vireo_uint8 first = in_bytes[lead - 1];
            const vireo_uint32 needed = (first < 0x80) ? 1 : (0xE0 == (first & 0xE0)) ? ((0xF0 == (first & 0xF0)) ? 4 : 3) : 2;
            // For the bytes 41 E2 82 the lead byte is E2 at index 1 and needs 3 bytes, but 3 - 1 =
            // 2 are present, so the result is 1 and just the 41 stays. With AC following, all 4
            // bytes are kept.
            return (in_size - (lead - 1) >= needed) ? in_size : (lead - 1);
        }
        const vireo_uint32 unit = EncodingInfo::GetNumBytesInCodeUnit(in_encoding);
        // Drops a trailing part of a code unit: 5 bytes of a two-byte encoding give 4.
        vireo_uint32 whole = in_size - (in_size % unit);
        if ((2 == unit) && (2 <= whole))
        {
            const vireo_uint8* last = in_bytes + whole - 2;
            const vireo_uint16 value = (ENC_UTF16_BE == in_encoding)
                                           ? static_cast<vireo_uint16>((last[0] << 8) | last[1])
                                           : static_cast<vireo_uint16>((last[1] << 8) | last[0]);
            // A unit from D800 to DBFF is the first half of a surrogate pair, and at the end of
            // the prefix its second half is cut off. For the little-endian bytes 41 00 3D D8 the
            // last unit is D83D, so 4 becomes 2. A second half at the end needs no treatment, as
            // its partner stands before it.
            if ((0xD800 <= value) && (value < 0xDC00))
            {
                whole -= 2;
            }
        }
        return whole;
    }

    // A character cut not found yet.
    const vireo_uint64 NO_CUT = ~static_cast<vireo_uint64>(0);

    // Whether the code unit at in_bytes starts a character: not a UTF-8
    // continuation byte, not the low half of a UTF-16 pair.
    bool StartsCharacter(const vireo_uint8* in_bytes, EncodingType in_encoding)
    {
        switch (in_encoding)
        {
            case ENC_UTF8:
                return 0x80 != (in_bytes[0] & 0xC0);
            case ENC_UTF16_LE:
                // The low half of a pair lies between DC00 and DFFF, so its high byte is DC to DF,
                // which the mask FC reduces to DC. Little-endian keeps that byte second,
                // big-endian first.
                return 0xDC != (in_bytes[1] & 0xFC);
            case ENC_UTF16_BE:
                return 0xDC != (in_bytes[0] & 0xFC);
            default:
                // Right for encodings with one code unit per character, the only others for which
                // LengthLimitOf sets a limit.
                return true;
        }
    }

    vireo_int32 RowOf(vireo_signed_native in_row)
    {
        // Row numbers are posted in the native width, but the exceptions built for the cache take
        // 32 bits. Forwarded posts do not come through here and keep the full width.
        return static_cast<vireo_int32>(in_row);
    }
}

    // The operand must not be null, since it is dereferenced while the members are being set up.
    // Whether it is a literal is decided once, from its shape at this moment. The listener is used
    // by reference for the life of the node and must outlive it. The length and precision limits
    // start switched off.
    ETConvert::ETConvert(const SqlTypeMetadata& in_targetMetadata, SharedPtr<ETValueExpr> in_operand,
                         const SqlTypeMetadata& in_operandMetadata, IWarningListener& in_warningListener,
                         RUR::IConnection& in_connection) :
        ETUnaryValueExpr(std::move(in_operand)),
        m_targetMetadata(in_targetMetadata),
        m_warningListener(in_warningListener),
        m_diagnosticCache(in_warningListener),
        m_operandMetadata(in_operandMetadata),
        m_operandWrapper(*GetOperand()),
        m_connection(in_connection),
        m_retrievalCount(0),
        m_literalLength(0),
        m_cacheStatus(HasDirectLiteralChild(*GetOperand()) ? OPERAND_IS_LITERAL : OPERAND_IS_NOT_LITERAL),
        m_lengthLimit(0),
        m_characterLimit(0),
        m_countedCharacters(0),
        m_countedBytes(0),
        m_characterCut(NO_CUT),
        m_holdsPrecision(false)
    {
    }

    // Opt-in: without this call values are delivered as the converters produce them. It has to
    // come before the first retrieval, because a literal is converted and cached there and its
    // cached bytes are not checked again.
    void ETConvert::HoldToDeclaredType()
    {
        m_lengthLimit = LengthLimitOf(m_targetMetadata, m_operandMetadata);
        if ((0 != m_lengthLimit) && m_targetMetadata.IsAnyCharacterType())
        {
            // Set for text alone; binary keeps 0 here and is held by its octet length. Text needs
            // both limits, as characters may differ in their number of bytes.
            m_characterLimit = m_targetMetadata.GetLength();
        }
        m_holdsPrecision = m_targetMetadata.IsExactNumericType();
    }

    ETConvert::~ETConvert()
    {
        // Released by hand, in this order, while all members still exist: the converting source
        // was created over the operand wrapper and the diagnostic cache, and m_exactData was
        // created from m_exactMetadata, so the dependent object goes first each time.
        m_literalData.Reset(nullptr, 0);
        m_inputConverter = AutoPtr<ISqlToSqlConverter>();
        m_convertingDataSource = AutoPtr<DataSource>();
        m_sqlData = AutoPtr<SqlData>();
        m_exactData = AutoPtr<SqlData>();
        m_exactMetadata = AutoPtr<SqlTypeMetadata>();
    }

    void ETConvert::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitConvert(this);
    }

    ETNodeType ETConvert::GetNodeType() const
    {
        return ET_NT_CONVERT;
    }

    vireo_wstring ETConvert::GetLogString() const
    {
        return vireo_wstring(L"ETConvert");
    }

    ETConvertBase* ETConvert::GetAsETConvertBase()
    {
        return this;
    }

    bool ETConvert::RetrieveData(DataRequest& io_dataRequest)
    {
        VIREO_ASSERT_MSG(io_dataRequest.GetSqlData(), "%s", "io_dataRequest.GetSqlData()");
        // A literal moves from OPERAND_IS_LITERAL to OPERAND_IS_CACHED_LITERAL in this first step
        // and is served by the second test in the same call. If the conversion raises, the status
        // stays and the next retrieval starts over.
        if (OPERAND_IS_LITERAL == m_cacheStatus)
        {
            CacheLiteralData(io_dataRequest);
        }
        if (OPERAND_IS_CACHED_LITERAL == m_cacheStatus)
        {
            return RetrieveDataFromCache(io_dataRequest);
        }
        VIREO_ASSERT_MSG(OPERAND_IS_NOT_LITERAL == m_cacheStatus, "%s", "OPERAND_IS_NOT_LITERAL == m_cacheStatus");
        // Counts retrievals that go through to the operand. The converting source is given this
        // member when it is created; reads served from the literal cache do not change it.
        ++m_retrievalCount;
        const vireo_int64 result = RetrieveConverted(io_dataRequest);
        // The conversion answers with the number of bytes remaining from the requested offset on,
        // including those just delivered, or with SQL_NO_TOTAL if that number is unknown.
        VIREO_ASSERT_MSG((SQL_NO_TOTAL == result) || (result >= 0), "%s", "(SQL_NO_TOTAL == result) || (result >= 0)");
        if (io_dataRequest.GetSqlData()->IsNull())
        {
            VIREO_ASSERT_MSG(!result, "%s", "!io_dataRequest.GetSqlData()->IsNull() || !result");
            return false;
        }
        if (SQL_NO_TOTAL == result)
        {
            // An unknown total means that more data follows.
            return true;
        }
        // More data follows if more remained than was delivered: 100 remaining and 40 delivered
        // give true, 40 and 40 give false.
        return result > static_cast<vireo_int64>(io_dataRequest.GetSqlData()->GetLength());
    }

    void ETConvert::CacheLiteralData(DataRequest& io_dataRequest)
    {
        VIREO_ASSERT_MSG(OPERAND_IS_LITERAL == m_cacheStatus, "%s", "OPERAND_IS_LITERAL == m_cacheStatus");
        // Switched on before the conversion, so that its warnings are stored and can be repeated
        // for every later read. Forwarded directly, they would reach the listener for the first
        // read alone.
        m_diagnosticCache.StartCaching();
        // The whole value goes into a request of the node's own, so that a
        // caller reading the first row in pieces is served from the cache
        // like every later read.
        const size_t firstDiagnostic = m_diagnosticCache.GetCachedCount();
        try
        {
            // The holder gets the type of the caller's first request, and the cached bytes keep
            // that form. Later requests are answered with the same bytes, so they need the same
            // type.
            AutoPtr<SqlData> wholeData =
                m_connection.GetSqlDataFactory()->CreateNewSqlData(*io_dataRequest.GetSqlData()->GetMetadata());
            VIREO_ASSERT_MSG(!wholeData.IsNull(), "%s", "!wholeData.IsNull()");
            DataRequest whole(*wholeData);
            whole.SetOffset(0);
            whole.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            // Made for the caller's holder, which outlives this request.
            const vireo_int64 result = RetrieveConverted(whole);
            VIREO_ASSERT_MSG(!whole.IsDefault(), "%s", "!io_dataRequest.IsDefault()");
            SqlData& convertedData = *whole.GetSqlData();
            if (!convertedData.IsNull())
            {
                // Everything was requested, so nothing may remain beyond what was delivered.
                VIREO_ASSERT_MSG(result == static_cast<vireo_int64>(convertedData.GetLength()), "%s",
                                 "result == convertedData.GetLength()");
                const vireo_uint32 length = convertedData.GetLength();
                AutoArrayPtr<vireo_uint8> bytes(length);
                if ((0 < length) && (nullptr != convertedData.GetBuffer()))
                {
                    std::memcpy(bytes.Get(), convertedData.GetBuffer(), length);
                }
                // The bytes live in the node from here on, as wholeData and its buffer are gone at
                // the end of this block.
                m_literalData = bytes;
                m_literalLength = length;
            }
            else
            {
                VIREO_ASSERT_MSG(!result, "%s", "!result");
                // Null is stored as a null pointer of length 0. An empty value takes the other
                // branch and has a zero-length array, which keeps the two apart.
                m_literalData.Reset(nullptr, 0);
                m_literalLength = 0;
            }
        }
        catch (...)
        {
            // Not cached: the next retrieval converts again and keeps its own.
            m_diagnosticCache.ReleaseFrom(firstDiagnostic);
            throw;
        }
        // Advanced last, when the bytes and their diagnostics are complete.
        m_cacheStatus = OPERAND_IS_CACHED_LITERAL;
    }

    bool ETConvert::RetrieveDataFromCache(DataRequest& io_dataRequest)
    {
        VIREO_ASSERT_MSG(OPERAND_IS_CACHED_LITERAL == m_cacheStatus, "%s",
                         "OPERAND_IS_CACHED_LITERAL == m_cacheStatus");
        // Offset and maximum size are applied to the cached bytes here, so a value can be read in
        // pieces without another conversion.
        const bool result = SatisfyWith(io_dataRequest, m_literalData.Get(), m_literalLength);
        // The stored diagnostics are repeated on each call, so a warning about the literal is
        // reported for every row, as if the conversion had run again.
        m_diagnosticCache.OutputCachedDiagnostics();
        return result;
    }

    DataSource& ETConvert::GetConvertingDataSource(DataRequest& io_dataRequest)
    {
        // Created on first use, because the target type comes from the request's holder. The
        // source is then reused for all later requests whatever holder they bring, so these must
        // have the type of the first one. It reports to m_diagnosticCache and not directly to the
        // listener, which is what makes the literal's warnings storable.
        if (m_convertingDataSource.IsNull())
        {
            m_convertingDataSource = m_connection.GetSqlConverterFactory()->CreateConvertingDataSource(
                m_operandWrapper, m_retrievalCount, m_operandMetadata, *io_dataRequest.GetSqlData()->GetMetadata(),
                *m_connection.GetSqlDataFactory(), m_diagnosticCache);
            VIREO_ASSERT_MSG(!m_convertingDataSource.IsNull(), "%s", "!m_convertingDataSource.IsNull()");
        }
        return *m_convertingDataSource;
    }

    vireo_int64 ETConvert::RetrieveConverted(DataRequest& io_dataRequest)
    {
        // The digit check needs both the opt-in and a holder of an exact numeric type; other
        // requests go directly to the converting source.
        const bool isExact = m_holdsPrecision && io_dataRequest.GetSqlData()->GetMetadata()->IsExactNumericType();
        const vireo_int64 result = isExact ? RetrieveExact(io_dataRequest)
                                           : GetConvertingDataSource(io_dataRequest).RetrieveData(io_dataRequest);
        // A broken answer goes to the callers' checks unchanged.
        const bool isCount = (SQL_NO_TOTAL == result) || (result >= 0);
        // The cut is skipped if no limit is set, or if there are no delivered bytes to measure
        // because the value is a default or null.
        if ((0 == m_lengthLimit) || !isCount || io_dataRequest.IsDefault() || io_dataRequest.GetSqlData()->IsNull())
        {
            return result;
        }
        return CutToLengthLimit(io_dataRequest, result);
    }

    vireo_int64 ETConvert::RetrieveExact(DataRequest& io_dataRequest)
    {
        SqlData& target = *io_dataRequest.GetSqlData();
        const SqlTypeMetadata& type = *target.GetMetadata();
        vireo_int64 result = 0;
        // A DECIMAL target takes a detour: the converting source is built for a NUMERIC holder of
        // the same precision and scale, and the result is copied over. Other exact types are
        // converted straight into the caller's holder.
        if (SQL_DECIMAL != type.GetSqlType())
        {
            result = GetConvertingDataSource(io_dataRequest).RetrieveData(io_dataRequest);
        }
        else
        {
            if (m_exactData.IsNull())
            {
                // For the type of the first read, as the converting source.
                m_exactMetadata = AutoPtr<SqlTypeMetadata>(
                    m_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(SQL_NUMERIC, false,
                                                                                       ZUZ_BUFFER_OWNED));
                m_exactMetadata->SetPrecision(type.GetPrecision());
                m_exactMetadata->SetScale(type.GetScale());
                m_exactData = m_connection.GetSqlDataFactory()->CreateNewSqlData(*m_exactMetadata);
                VIREO_ASSERT_MSG(!m_exactData.IsNull(), "%s", "!m_exactData.IsNull()");
            }
            // The caller's offset and maximum are carried over, so the inner request asks for the
            // same data as the outer one.
            DataRequest numeric(*m_exactData);
            numeric.SetOffset(io_dataRequest.GetOffset());
            numeric.SetMaxSize(io_dataRequest.GetMaxSize());
            result = GetConvertingDataSource(numeric).RetrieveData(numeric);
            // A default carries no value to copy. The mark is passed on and the caller's holder
            // stays untouched.
            if (numeric.IsDefault())
            {
                io_dataRequest.SetIsDefault(true);
                return result;
            }
            // Null is copied in both directions, so a holder reused from a null row becomes
            // non-null again when a value arrives.
            target.SetNull(m_exactData->IsNull());
            if (!target.IsNull())
            {
                // The value holds no pointers: its bytes are the value.
                std::memcpy(target.GetBuffer(), m_exactData->GetBuffer(), sizeof(ZUZExactNumericType));
                target.SetConvertedLength(m_exactData->GetConvertedLength());
            }
        }
        // The digit check below reads the value from the buffer, so defaults, nulls and holders
        // without a buffer leave here.
        if (io_dataRequest.IsDefault() || target.IsNull() || (nullptr == target.GetBuffer()))
        {
            return result;
        }
        // A value of an exact type of the same scale and no more declared
        // digits is taken as it is, unconverted: a DECIMAL operand's value
        // may still have more digits than its type says.
        const ZUZExactNumericType& value = *static_cast<const ZUZExactNumericType*>(target.GetBuffer());
        // Compares the digits the value really has with those declared. For a target of precision
        // 5, the value 123456.78 has 8 digits and is reported as too large; its negative
        // counterpart is reported as too small. The report goes through m_diagnosticCache, so for
        // a literal it is stored and repeated like the converters' own.
        if (value.GetPrecision() > type.GetPrecision())
        {
            ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(value.IsPositive() ? CONV_OVERFLOW_TOO_LARGE
                                                                           : CONV_OVERFLOW_TOO_SMALL)
                ->Check(m_diagnosticCache, 0, 0, true);
        }
        return result;
    }

    // Trims one delivered piece so that all pieces together stay within the declared length. Both
    // in_remaining and the result count bytes from the request's offset on, or are SQL_NO_TOTAL.
    // Limits are positions in the whole value, which is why the offset takes part in each
    // comparison.
    vireo_int64 ETConvert::CutToLengthLimit(DataRequest& io_dataRequest, vireo_int64 in_remaining)
    {
        SqlData& data = *io_dataRequest.GetSqlData();
        const vireo_uint64 offset = static_cast<vireo_uint64>(io_dataRequest.GetOffset());
        const vireo_uint32 delivered = data.GetLength();
        vireo_uint64 limit = m_lengthLimit;
        if ((0 != m_characterLimit) && (nullptr != data.GetBuffer()))
        {
            const vireo_uint64 cut =
                CharacterCut(static_cast<const vireo_uint8*>(data.GetBuffer()), delivered, offset);
            // The tighter of the two limits wins. With 10 characters and 40 octets declared, 25
            // ASCII letters are cut at byte 10, while 10 characters of four bytes each fill all
            // 40.
            limit = (cut < limit) ? cut : limit;
        }
        // Leaving here also keeps the unsigned subtraction below from wrapping around.
        if (offset >= limit)
        {
            // Past the declared length there is nothing left to deliver.
            data.SetLength(0);
            return 0;
        }
        const vireo_uint64 room = limit - offset;
        const bool moreBeyond = (SQL_NO_TOTAL == in_remaining) || (in_remaining > static_cast<vireo_int64>(delivered));
        // Nothing has to be cut if the piece ends before the limit, or ends exactly at it with no
        // data behind. A piece that fills the room while more follows counts as truncated.
        if ((delivered < room) || ((delivered == room) && !moreBeyond))
        {
            // Within the length so far; the total is told up to the length.
            if ((SQL_NO_TOTAL != in_remaining) && (static_cast<vireo_uint64>(in_remaining) > room))
            {
                // The source may have more than the type allows. With a limit of 10, 4 bytes
                // delivered at offset 0 and 25 remaining, 10 is returned: the caller sees 10 > 4
                // and reads on, but does not expect the other 15.
                return static_cast<vireo_int64>(room);
            }
            return in_remaining;
        }
        vireo_uint32 kept = static_cast<vireo_uint32>((delivered < room) ? delivered : room);
        if (m_targetMetadata.IsAnyCharacterType() && (nullptr != data.GetBuffer()))
        {
            // The octet limit may fall inside a character. If 9 ASCII letters are followed by a
            // three-byte UTF-8 character and the room is 10, one byte of that character would
            // remain, so the size goes back to 9.
            kept = WholeCharacterPrefix(static_cast<const vireo_uint8*>(data.GetBuffer()), kept,
                                        m_targetMetadata.GetEncoding());
        }
        data.SetLength(kept);
        // The converters' own warning for a value cut to its target: 01004.
        ConversionResult::MAKE_STRING_TRUNCATION()->Check(m_diagnosticCache, 0, 0, true);
        // Equal to the length just set, so RetrieveData reports no further data and the caller
        // stops at the cut.
        return kept;
    }

    // Finds the byte position at which the first character beyond the declared number starts, or
    // NO_CUT as long as none has turned up. The count is carried from piece to piece in the
    // members, so pieces have to arrive in order and without gaps to be counted.
    vireo_uint64 ETConvert::CharacterCut(const vireo_uint8* in_bytes, vireo_uint32 in_size, vireo_uint64 in_offset)
    {
        // Offset 0 begins a new value, for example the next row, so the count of the previous one
        // is discarded.
        if (0 == in_offset)
        {
            m_countedCharacters = 0;
            m_countedBytes = 0;
            m_characterCut = NO_CUT;
        }
        if ((NO_CUT != m_characterCut) || (in_offset != m_countedBytes))
        {
            // Found, or a piece out of turn, which the octet limit alone holds.
            return m_characterCut;
        }
        const EncodingType encoding = m_targetMetadata.GetEncoding();
        const vireo_uint32 unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        // Walks code unit by code unit; an incomplete unit at the end of the piece is not looked
        // at.
        for (vireo_uint32 i = 0; i + unit <= in_size; i += unit)
        {
            if (!StartsCharacter(in_bytes + i, encoding))
            {
                // The rest of a character already counted. Skipping it means that a cut falls at
                // the start of a character and that the last permitted one keeps all its bytes.
                continue;
            }
            // Tested before counting, so a value with exactly the permitted number of characters
            // gets no cut. With 3 permitted, "ab" at offset 0 leaves a count of 2; "cde" at offset
            // 2 then counts c as the third and finds d at i = 1, which gives a cut at 2 + 1 = 3.
            if (m_countedCharacters == m_characterLimit)
            {
                m_characterCut = in_offset + i;
                return m_characterCut;
            }
            ++m_countedCharacters;
        }
        // The offset at which the next piece must start for the count to go on.
        m_countedBytes = in_offset + in_size;
        return NO_CUT;
    }

    SqlData* ETConvert::GetSqlData()
    {
        // The holder for the target type is made on first request and stays owned by the node;
        // callers get a plain pointer that ends with it.
        if (m_sqlData.IsNull())
        {
            m_sqlData = m_connection.GetSqlDataFactory()->CreateNewSqlData(m_targetMetadata);
            VIREO_ASSERT_MSG(!m_sqlData.IsNull(), "%s", "!m_sqlData.IsNull()");
        }
        return m_sqlData.Get();
    }

    // Makes a new holder on every call and leaves it to the caller, unlike GetSqlData, which keeps
    // its one holder.
    AutoPtr<SqlData> ETConvert::CreateSqlDataForOperand()
    {
        AutoPtr<SqlData> result = m_connection.GetSqlDataFactory()->CreateNewSqlData(m_operandMetadata);
        VIREO_ASSERT_MSG(!result.IsNull(), "%s", "!result.IsNull()");
        return result;
    }

    ISqlToSqlConverter* ETConvert::GetInputConverter()
    {
        if (m_inputConverter.IsNull())
        {
            SqlConverterFactory& factory = *m_connection.GetSqlConverterFactory();
            AutoPtr<SqlData> operandData = CreateSqlDataForOperand();
            // The operand's holder serves just the creation and is gone at the end of this block,
            // whereas the target's holder is kept in the node. This converter reports directly to
            // the listener, so its warnings bypass the diagnostic cache.
            m_inputConverter = factory.CreateNewSqlToSqlConverter(*GetSqlData(), *operandData, &m_warningListener);
            VIREO_ASSERT_MSG(!m_inputConverter.IsNull(), "%s", "!m_inputConverter.IsNull()");
        }
        return m_inputConverter.Get();
    }

    IWarningListener* ETConvert::GetWarningListener()
    {
        // The listener given to the constructor, not the cache in front of it: what is posted here
        // is neither stored nor repeated.
        return &m_warningListener;
    }

    // Translates between two ways of reporting progress. An operand says merely whether more data
    // follows, while the converting source expects a byte count. "More" therefore becomes
    // SQL_NO_TOTAL, the last piece answers with its own length, and null answers 0.
    vireo_int64 ETConvert::OperandWrapper::RetrieveData(DataRequest& io_request)
    {
        if (m_operand.RetrieveData(io_request))
        {
            return SQL_NO_TOTAL;
        }
        SqlData& data = *io_request.GetSqlData();
        return data.IsNull() ? 0 : static_cast<vireo_int64>(data.GetLength());
    }

    // Starts in forwarding mode, so for an operand that is not a literal the diagnostics go
    // straight to the listener.
    ETConvert::DiagnosticCache::DiagnosticCache(IWarningListener& in_warningListener) :
        m_warningListener(in_warningListener), m_isCaching(false)
    {
    }

    ETConvert::DiagnosticCache::~DiagnosticCache()
    {
    }

    void ETConvert::DiagnosticCache::StartCaching()
    {
        CriticalSectionLock lock(m_criticalSection);
        // A one-way switch: once set, posts are stored, and they reach the listener through
        // OutputCachedDiagnostics or ReleaseFrom.
        m_isCaching = true;
    }

    void ETConvert::DiagnosticCache::OutputCachedDiagnostics() const
    {
        CriticalSectionLock lock(m_criticalSection);
        // The stored entries stay in place, so the same diagnostics can be sent again on the next
        // read.
        Output(0, m_cachedDiagnostics.size());
    }

    // Gives a mark to take before a conversion; ReleaseFrom later uses it to tell that
    // conversion's diagnostics from older ones.
    size_t ETConvert::DiagnosticCache::GetCachedCount() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_cachedDiagnostics.size();
    }

    void ETConvert::DiagnosticCache::ReleaseFrom(size_t in_first)
    {
        CriticalSectionLock lock(m_criticalSection);
        const size_t end = m_cachedDiagnostics.size();
        // Sent on first and removed afterwards. The end is taken before sending, so an entry that
        // the listener adds meanwhile lies behind the erased range and is kept.
        Output(in_first, end);
        m_cachedDiagnostics.erase(m_cachedDiagnostics.begin() + static_cast<std::ptrdiff_t>(in_first),
                                  m_cachedDiagnostics.begin() + static_cast<std::ptrdiff_t>(end));
    }

    void ETConvert::DiagnosticCache::Output(size_t in_first, size_t in_end) const
    {
        // By index up to the end taken on entry: the lock is recursive, so a
        // listener posting back into this cache appends while we walk.
        for (size_t i = in_first; i < in_end; ++i)
        {
            // A copy, not a reference: if the listener posts back, the vector may grow and move
            // its elements while this one is still in use.
            const ErrorException exception = m_cachedDiagnostics[i].first;
            if (m_cachedDiagnostics[i].second)
            {
                m_warningListener.PostError(exception);
            }
            else
            {
                // The state key travels as a separate argument, so it is read back from the stored
                // exception.
                m_warningListener.PostWarning(exception, exception.GetStateKey());
            }
        }
    }

    // Takes no lock itself; the posting methods hold it when they call. The flag records whether
    // the entry is sent later as an error or as a warning.
    void ETConvert::DiagnosticCache::Cache(const ErrorException& in_exception, bool in_isError)
    {
        m_cachedDiagnostics.push_back(std::make_pair(in_exception, in_isError));
    }

    const std::string& ETConvert::DiagnosticCache::GetLocale() const
    {
        // Locale settings are not subject to caching and pass to the real listener in both modes.
        return m_warningListener.GetLocale();
    }

    void ETConvert::DiagnosticCache::SetLocale(const std::string& in_locale)
    {
        m_warningListener.SetLocale(in_locale);
    }

// Each posting form: forward while not caching, else keep the exception the
// arguments describe.
#define VIREO_ET_CONVERT_POST_OR_CACHE(FORWARD, EXCEPTION, IS_ERROR)                                                   \
    CriticalSectionLock lock(m_criticalSection);                                                                       \
    if (!m_isCaching)                                                                                                  \
    {                                                                                                                  \
        m_warningListener.FORWARD;                                                                                     \
        return;                                                                                                        \
    }                                                                                                                  \
    Cache(EXCEPTION, IS_ERROR)

    void ETConvert::DiagnosticCache::PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                                               const vireo_wstring& in_msgKey,
                                               const std::vector<vireo_wstring>& in_msgParams,
                                               vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        // The lock covers both the test of the mode and the forwarding, so a switch to caching
        // cannot fall between them. In forwarding mode the macro returns from this method, and
        // nothing is stored.
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostError(in_stateKey, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum),
            ErrorException(in_stateKey, in_componentId, in_msgKey, in_msgParams, RowOf(in_rowNum), in_colNum), true);
    }

    void ETConvert::DiagnosticCache::PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                                               const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                               vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(PostError(in_stateKey, in_componentId, in_msgKey, in_rowNum, in_colNum),
                                       ErrorException(in_stateKey, in_componentId, in_msgKey, RowOf(in_rowNum),
                                                      in_colNum),
                                       true);
    }

    void ETConvert::DiagnosticCache::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                               const vireo_wstring& in_msgKey,
                                               const std::vector<vireo_wstring>& in_msgParams,
                                               vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostError(in_sqlState, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum),
            ErrorException(in_sqlState, in_componentId, in_msgKey, in_msgParams, RowOf(in_rowNum), in_colNum), true);
    }

    void ETConvert::DiagnosticCache::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                               const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                               vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(PostError(in_sqlState, in_componentId, in_msgKey, in_rowNum, in_colNum),
                                       ErrorException(in_sqlState, in_componentId, in_msgKey, RowOf(in_rowNum),
                                                      in_colNum),
                                       true);
    }

    void ETConvert::DiagnosticCache::PostError(const ErrorException& in_exception)
    {
        // The exception is already complete, so it is stored as it stands.
        VIREO_ET_CONVERT_POST_OR_CACHE(PostError(in_exception), in_exception, true);
    }

    void ETConvert::DiagnosticCache::PostPreformattedError(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                                           const vireo_wstring& in_msgText,
                                                           vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        // The leading true selects the exception form for finished message text, as opposed to a
        // message key that is resolved later.
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostPreformattedError(in_stateKey, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum),
            ErrorException(true, in_stateKey, in_nativeErrorCode, in_msgText, RowOf(in_rowNum), in_colNum), true);
    }

    void ETConvert::DiagnosticCache::PostPreformattedError(const SQLState& in_sqlState,
                                                           vireo_int32 in_nativeErrorCode,
                                                           const vireo_wstring& in_msgText,
                                                           vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostPreformattedError(in_sqlState, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum),
            ErrorException(true, in_sqlState, in_nativeErrorCode, in_msgText, RowOf(in_rowNum), in_colNum), true);
    }

    void ETConvert::DiagnosticCache::PostPreformattedWarning(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                                             const vireo_wstring& in_msgText,
                                                             vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        // The closing false stores the entry as a warning; everything else matches the
        // preformatted error.
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostPreformattedWarning(in_stateKey, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum),
            ErrorException(true, in_stateKey, in_nativeErrorCode, in_msgText, RowOf(in_rowNum), in_colNum), false);
    }

    void ETConvert::DiagnosticCache::PostPreformattedWarning(const SQLState& in_sqlState,
                                                             vireo_int32 in_nativeErrorCode,
                                                             const vireo_wstring& in_msgText,
                                                             vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostPreformattedWarning(in_sqlState, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum),
            ErrorException(true, in_sqlState, in_nativeErrorCode, in_msgText, RowOf(in_rowNum), in_colNum), false);
    }

    void ETConvert::DiagnosticCache::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                                 const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                                 vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(PostWarning(in_stateKey, in_componentId, in_msgKey, in_rowNum, in_colNum),
                                       ErrorException(in_stateKey, in_componentId, in_msgKey, RowOf(in_rowNum),
                                                      in_colNum),
                                       false);
    }

    void ETConvert::DiagnosticCache::PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                                 const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                                 vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(PostWarning(in_sqlState, in_componentId, in_msgKey, in_rowNum, in_colNum),
                                       ErrorException(in_sqlState, in_componentId, in_msgKey, RowOf(in_rowNum),
                                                      in_colNum),
                                       false);
    }

    void ETConvert::DiagnosticCache::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                                 const vireo_wstring& in_msgKey,
                                                 const std::vector<vireo_wstring>& in_msgParams,
                                                 vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostWarning(in_stateKey, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum),
            ErrorException(in_stateKey, in_componentId, in_msgKey, in_msgParams, RowOf(in_rowNum), in_colNum), false);
    }

    void ETConvert::DiagnosticCache::PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                                 const vireo_wstring& in_msgKey,
                                                 const std::vector<vireo_wstring>& in_msgParams,
                                                 vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_CONVERT_POST_OR_CACHE(
            PostWarning(in_sqlState, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum),
            ErrorException(in_sqlState, in_componentId, in_msgKey, in_msgParams, RowOf(in_rowNum), in_colNum), false);
    }

    void ETConvert::DiagnosticCache::PostWarning(const ErrorException& in_exception, DiagState in_stateKey)
    {
        // The exception is rebuilt with the state key passed in, because the replay takes the key
        // from the stored exception. Storing the original would send the warning under its old
        // key. Custom state, message and position are carried over.
        VIREO_ET_CONVERT_POST_OR_CACHE(PostWarning(in_exception, in_stateKey),
                                       ErrorException(in_stateKey, in_exception.GetCustomState(),
                                                      in_exception.GetLocalizableDiagnostic(),
                                                      in_exception.GetRowNumber(), in_exception.GetColumnNumber()),
                                       false);
    }

    void ETConvert::DiagnosticCache::PostWarning(const ErrorException& in_exception, const SQLState& in_sqlState)
    {
        // The counterpart for an explicit SQLState: here the original state key is kept and the
        // given state replaces the custom one.
        VIREO_ET_CONVERT_POST_OR_CACHE(PostWarning(in_exception, in_sqlState),
                                       ErrorException(in_exception.GetStateKey(), in_sqlState,
                                                      in_exception.GetLocalizableDiagnostic(),
                                                      in_exception.GetRowNumber(), in_exception.GetColumnNumber()),
                                       false);
    }

#undef VIREO_ET_CONVERT_POST_OR_CACHE
}
}
