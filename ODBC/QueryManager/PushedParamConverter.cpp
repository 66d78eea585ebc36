/*
 * Converts parameter values that the application sends in pieces during execution, and hands each
 * converted part on. OnNewPushedParam selects the parameter and row, and ChooseMode picks how its
 * pieces are treated; PutData then takes the pieces one by one, and EndValue gives out what had to
 * wait for the end of the value. Parts leave through Deliver, which drops them, stores them in the
 * collecting object or pushes them to the executor. A state number records how far the current
 * value has come and decides which pieces are still accepted. Sources, buffers and stream
 * converters are kept between values and reused.
 */
#include "ODBC/QueryManager/PushedParamConverter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/Connection.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ParamValueConverter.h"
#include "ODBC/ParameterSets.h"
#include "ODBC/PreConvertedPushedParameterData.h"
#include "ODBC/PushParamSource.h"
#include "ODBC/Statement.h"
#include "RUR/IConnection.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/IllFormedTextResult.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlCharFunctor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The driver's default when no positive size is configured: a size of
        // 0 would never finish a piece.
        const vireo_uint32 DEFAULT_CHUNK_SIZE = 65532;

        // The converter's source length is 32-bit: longer pieces are fed in
        // slices, which it joins as one text.
        const SQLLEN MAX_SOURCE_SLICE = 1 << 30;

        // Each streaming mode has three states in a row and each single-piece mode has two.
        // PutData finds the following states by adding 1 or 2 to the started one, so the order and
        // spacing of the numbers must be kept.
        enum State
        {
            COPY_STARTED = 0,
            COPY_RECEIVING = 1,
            COPY_CLOSED = 2,
            PIECEWISE_STARTED = 3,
            PIECEWISE_RECEIVING = 4,
            PIECEWISE_CLOSED = 5,
            TRANSCODE_STARTED = 6,
            TRANSCODE_RECEIVING = 7,
            TRANSCODE_CLOSED = 8,
            SINGLE_STARTED = 9,
            SINGLE_RECEIVED = 10,
            CHECKED_STARTED = 11,
            CHECKED_RECEIVED = 12
        };

        // The encodings in which US-ASCII text is already valid, byte for byte.
        bool IsUSASCIISuperset(EncodingType in_encoding)
        {
            // The test works on the numeric values of EncodingType, so renumbering that
            // enumeration would silently change the answer. A wrong yes would make ChooseMode copy
            // text that needs converting.
            const vireo_int32 e = static_cast<vireo_int32>(in_encoding);
            return (0 == e) || ((5 <= e) && (e <= 16)) || (20 == e) || ((29 <= e) && (e <= 31)) ||
                   ((33 <= e) && (e <= 36)) || (40 == e) || ((54 <= e) && (e <= 61)) || ((68 <= e) && (e <= 70)) ||
                   (82 == e) || (83 == e) || ((85 <= e) && (e <= 89)) || ((91 <= e) && (e <= 108)) || (140 == e);
        }

        bool IsUtf16(EncodingType in_encoding)
        {
            return (ENC_UTF16_LE == in_encoding) || (ENC_UTF16_BE == in_encoding);
        }

        bool IsUtf32(EncodingType in_encoding)
        {
            return (ENC_UTF32_LE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        }

        // The most bytes one row of the parameter may deliver: a binary
        // type's length; a character type's length counts characters, so
        // it allows the bytes the same value bound whole may take, each
        // character at its widest in the column's encoding. An unknown
        // length (or one that does not fit), or a value that may widen to
        // a type of no length, sets no limit beyond the largest whole number
        // of code units.
        vireo_uint64 MaxBytesFor(const SqlTypeMetadata& in_metadata, bool in_mayWiden)
        {
            const vireo_uint64 length = in_mayWiden ? 0 : in_metadata.GetLength();
            const bool text = in_metadata.IsAnyCharacterType();
            const EncodingType encoding = in_metadata.GetEncoding();
            const vireo_uint64 unit = !text ? 1 : (IsUtf16(encoding) ? 2 : (IsUtf32(encoding) ? 4 : 1));
            // Rounded down to whole code units: 2^64 - 2 with 2-byte units and 2^64 - 4 with
            // 4-byte units.
            const vireo_uint64 unlimited = std::numeric_limits<vireo_uint64>::max() - (unit - 1);
            if (0 == length)
            {
                return unlimited;
            }
            if (!text)
            {
                return length;
            }
            return std::min(unlimited,
                            CToSqlColumnByteSize(length, EncodingInfo::GetMaxBytesInCodePoint(encoding)));
        }

        vireo_uint32 ChunkSize()
        {
            const vireo_int32 configured = RUR::RURDriverSingleton::GetMaxPushParamDataChunkSize();
            return (0 < configured) ? static_cast<vireo_uint32>(configured) : DEFAULT_CHUNK_SIZE;
        }

        ImplParamDescriptor& ParamDescriptorOf(Statement& in_statement)
        {
            return *static_cast<ImplParamDescriptor*>(in_statement.GetIPD());
        }

        RUR::IConnection& DataStoreConnectionOf(Statement& in_statement)
        {
            return *in_statement.GetParentConnection()->GetRURConnection();
        }
    }

    // Nothing is current until OnNewPushedParam has run. The mode and state given here are
    // placeholders that ChooseMode and Restart replace.
    PushedParamConverter::PushedParamConverter(Statement& in_statement, RUR::IQueryExecutor& in_executor,
                                               ParamValueConverter& io_converter) :
        m_statement(in_statement),
        m_executor(in_executor),
        m_paramConverter(io_converter),
        m_mode(MODE_COPY),
        m_state(COPY_STARTED),
        m_maxBytes(0),
        m_bytes(0),
        m_deliveredAny(false),
        m_textPieces(false),
        m_textBytes(0),
        m_heldNulBytes(0),
        m_measureEncoding(ENC_US_ASCII),
        m_sourceEncoding(ENC_US_ASCII),
        m_targetEncoding(ENC_US_ASCII),
        m_stream(nullptr),
        m_appBuffer(nullptr),
        m_chunkSize(ChunkSize()),
        m_targetOpen(false),
        m_fedConverter(false),
        m_textCheck(ENC_US_ASCII, false),
        m_carry(),
        m_carryLength(0),
        m_codeUnit(1)
    {
    }

    PushedParamConverter::~PushedParamConverter() {}

    // True from the time a parameter or row is selected until PutData has accepted its first
    // piece. A first piece that throws leaves the state as it was, so the answer stays true.
    bool PushedParamConverter::IsCurrentStarted() const
    {
        if (!HasCurrent())
        {
            return false;
        }
        switch (m_state)
        {
            case COPY_STARTED:
            case PIECEWISE_STARTED:
            case TRANSCODE_STARTED:
            case SINGLE_STARTED:
            case CHECKED_STARTED:
                return true;
            default:
                return false;
        }
    }

    // Clears only the references to the current value. The objects behind m_stream and m_appBuffer
    // belong to m_streamConverters and m_appBuffers and remain there for later use.
    void PushedParamConverter::Drop()
    {
        m_current = Current();
        m_stream = nullptr;
        m_appBuffer = nullptr;
        m_targetOpen = false;
        m_carryLength = 0;
    }

    // Converted bytes still waiting in the stream belong to the value before, and must not be lost
    // or end up in the next one.
    void PushedParamConverter::CheckFlushed()
    {
        if ((nullptr != m_stream) && m_stream->HasTargetDataLeft())
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"FlushFailed")));
        }
    }

    // Ends the value in progress, then selects the next. If only the row changes, the mode and
    // buffers stay and just the per-value state is reset; a different parameter has its source
    // looked up, its record positioned and its mode chosen. If that set-up throws, no parameter is
    // left current.
    void PushedParamConverter::OnNewPushedParam(const PushedParamCoord& in_coord, const ParameterSets& in_sets,
                                                bool in_discard, PreConvertedPushedParameterData* in_collected)
    {
        // A value still open ends here (its parameter or row changes).
        EndValue();
        // The coordinate may change only from here on, because EndValue still delivers and reports
        // errors under the old one.
        if (HasCurrent() && (m_current.m_coord.m_param == in_coord.m_param))
        {
            Restart();
            m_current.m_coord = in_coord;
            m_current.m_discard = in_discard;
            m_current.m_collected = in_collected;
            return;
        }
        if (MODE_TRANSCODE == m_mode)
        {
            CheckFlushed();
        }
        Drop();
        const vireo_uint16 param = in_coord.m_param;
        if (m_sources.size() < param)
        {
            m_sources.resize(param);
            m_appBuffers.resize(param);
        }
        std::unique_ptr<PushParamSource>& source = m_sources[param - 1];
        if (!source)
        {
            source.reset(ParamDescriptorOf(m_statement).MakeNewPushParamSource(param));
        }
        try
        {
            AppDescriptor& apd = *m_statement.GetAPD();
            VIREO_ASSERT_MSG(apd.DynamicHasRecord(param), "%s", "m_records[in_recNumber]");
            AppDescriptorRecord& record = *apd.FindOrCreateRecord(param);
            const vireo_uint32 row = in_sets.MapRURParameterSetToApplicationParameterSetStrict(in_coord.m_paramSet);
            VIREO_ASSERT(0 < row);
            record.PositionOnRow(row, apd.GetHeader().GetBindType(), apd.GetBindOffsetInEffect());
            // ChooseMode reads the metadata through this source and reports errors with this
            // coordinate, so both are set before the call.
            m_current.m_source = source.get();
            m_current.m_coord = in_coord;
            m_current.m_discard = in_discard;
            m_current.m_collected = in_collected;
            ChooseMode(param);
        }
        catch (...)
        {
            Drop();
            throw;
        }
    }

    // Chooses by the C type and the column type. Text for a text column is copied or transcoded,
    // text for a binary column is converted in pairs of digits, and binary data for either is
    // copied. Other combinations must come in one piece. The order of the tests matters, as the
    // later branches rely on the text cases having been taken already.
    void PushedParamConverter::ChooseMode(vireo_uint16 in_param)
    {
        AppDescriptorRecord& record = *m_statement.GetAPD()->FindOrCreateRecord(in_param);
        SqlCTypeMetadata& cMetadata = *record.GetSqlCData().GetMetadata();
        const SqlTypeMetadata& sqlMetadata = *Value().GetMetadata();
        const vireo_int16 cType = cMetadata.GetCType();
        RUR::IConnection& connection = DataStoreConnectionOf(m_statement);
        if (!connection.GetTypeConversionInfo()->CanConvertCToSql(record.GetConciseType(), sqlMetadata.GetSqlType()))
        {
            VIREO_THROW(ErrorException(DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, ODBC_ERROR,
                                       vireo_wstring(L"DataConvNotSupported"),
                                       static_cast<vireo_int32>(m_current.m_coord.m_paramSet), in_param));
        }
        // SQL_C_DEFAULT is kept out here and let in again below for text columns only, where it is
        // handled like other text.
        const bool cText = (SQL_C_DEFAULT != cType) && cMetadata.IsAnyCharacterType();
        const bool sqlText = sqlMetadata.IsAnyCharacterType();
        const bool sqlBinary = sqlMetadata.IsBinaryType();
        const EncodingType cEncoding = cMetadata.GetEncoding();
        const EncodingType sqlEncoding = sqlMetadata.GetEncoding();
        // A value that may widen can outgrow the declared length, so that length must not limit
        // it. Only text and binary columns are asked about widening.
        m_maxBytes = MaxBytesFor(sqlMetadata, (sqlText || sqlBinary) && m_paramConverter.MayWiden(in_param));
        m_textPieces = false;
        if ((cText && (sqlText || sqlBinary)) || ((SQL_C_DEFAULT == cType) && sqlText))
        {
            m_textPieces = true;
            if (sqlBinary)
            {
                // Two hexadecimal digits make one byte, so 'AB' becomes a single byte, and a piece
                // may end between the two. The code unit's size tells where a pair ends: after 4
                // bytes in UTF-16.
                m_mode = MODE_PIECEWISE;
                m_sourceEncoding = cEncoding;
                m_codeUnit = EncodingInfo::GetNumBytesInCodeUnit(cEncoding);
            }
            else if (cEncoding == sqlEncoding)
            {
                m_mode = MODE_COPY;
                m_measureEncoding = cEncoding;
            }
            else if ((ENC_US_ASCII == cEncoding) && IsUSASCIISuperset(sqlEncoding))
            {
                m_mode = MODE_COPY;
                m_measureEncoding = sqlEncoding;
            }
            else
            {
                m_mode = MODE_TRANSCODE;
                m_sourceEncoding = cEncoding;
                m_targetEncoding = sqlEncoding;
                m_stream = &StreamConverterFor(cEncoding, sqlEncoding);
                CheckFlushed();
                m_stream->ReInitialize();
            }
        }
        else if (cText)
        {
            // The column is neither text nor binary here. A number or a date written as text
            // cannot be converted from a fragment, so the whole value must come in one call.
            m_mode = MODE_SINGLE;
        }
        else if ((SQL_C_BINARY == cType) && (sqlText || sqlBinary))
        {
            // The bytes go unchanged even into a text column. m_textPieces stays false, so a
            // trailing zero byte counts as data; the US-ASCII setting only serves to measure a
            // piece sent with SQL_NTS.
            m_mode = MODE_COPY;
            m_measureEncoding = ENC_US_ASCII;
        }
        else if ((SQL_C_BINARY != cType) && (sqlText || sqlBinary))
        {
            m_mode = MODE_CHECKED_SINGLE;
        }
        else
        {
            m_mode = MODE_SINGLE;
        }
        if ((MODE_PIECEWISE == m_mode) || (MODE_SINGLE == m_mode) || (MODE_CHECKED_SINGLE == m_mode))
        {
            std::unique_ptr<SqlCData>& buffer = m_appBuffers[in_param - 1];
            if (!buffer)
            {
                // Shares the record's C description; only the buffer is ours.
                buffer.reset(new SqlCData(*connection.GetSqlCTypeMetadataFactory(), &cMetadata));
            }
            m_appBuffer = buffer.get();
        }
        Restart();
    }

    // Puts the current value back to its start without choosing the mode again, so m_mode,
    // m_stream and the encodings must already be set. Clearing m_heldNulBytes drops a NUL still
    // held from the row before: no data followed it, so it was a counted terminator.
    void PushedParamConverter::Restart()
    {
        switch (m_mode)
        {
            case MODE_COPY:
                m_state = COPY_STARTED;
                break;
            case MODE_PIECEWISE:
                m_state = PIECEWISE_STARTED;
                break;
            case MODE_TRANSCODE:
                CheckFlushed();
                m_stream->ReInitialize();
                m_textCheck.Reset(m_sourceEncoding);
                m_state = TRANSCODE_STARTED;
                break;
            case MODE_SINGLE:
                m_state = SINGLE_STARTED;
                break;
            case MODE_CHECKED_SINGLE:
                m_state = CHECKED_STARTED;
                break;
        }
        // A row before may have left a wider value in use.
        m_current.m_source->UseOwnValue();
        m_bytes = 0;
        m_textBytes = 0;
        m_heldNulBytes = 0;
        m_deliveredAny = false;
        m_targetOpen = false;
        m_fedConverter = false;
        m_carryLength = 0;
    }

    IWStreamConverter& PushedParamConverter::StreamConverterFor(EncodingType in_source, EncodingType in_target)
    {
        // Made on first use for a pair of encodings and then shared by the parameters that need
        // the same pair. As a converter holds state between pieces, it can serve just one value at
        // a time.
        std::unique_ptr<IWStreamConverter>& converter = m_streamConverters[std::make_pair(in_source, in_target)];
        if (!converter)
        {
            converter.reset(
                Platform::GetPlatform()->GetWStreamConverterFactory()->MakeNewWStreamConverter(in_source, in_target,
                                                                                              false));
        }
        return *converter;
    }

    SqlData& PushedParamConverter::Value() const
    {
        return m_current.m_source->GetSqlData();
    }

    // Raised when a NULL, a default or a null pointer follows earlier pieces, and when anything
    // follows a streamed value that is already closed.
    void PushedParamConverter::ThrowConcat() const
    {
        VIREO_THROW(ErrorException(DIAG_NULL_CONCAT, ODBC_ERROR, vireo_wstring(L"SendConcatDataForDefaultOrNullParam"),
                                   static_cast<vireo_int32>(m_current.m_coord.m_paramSet), m_current.m_coord.m_param));
    }

    void PushedParamConverter::ThrowIllFormed() const
    {
        const IllFormedTextResult refusal(m_textCheck.GetFaultOffset(), m_textCheck.GetEncoding());
        m_paramConverter.ThrowRefusal(refusal, *Value().GetMetadata(),
                                      static_cast<vireo_int32>(m_current.m_coord.m_paramSet),
                                      m_current.m_coord.m_param);
    }

    void PushedParamConverter::ThrowNonCharConcat() const
    {
        VIREO_THROW(ErrorException(DIAG_NON_CHAR_NON_BINARY_SENT_IN_PIECES, ODBC_ERROR,
                                   vireo_wstring(L"SendNonCharBinaryConcatData"),
                                   static_cast<vireo_int32>(m_current.m_coord.m_paramSet), m_current.m_coord.m_param));
    }

    // The state advances only after the piece has been handled, so a piece that throws does not
    // count as received. SQL_DEFAULT_PARAM and SQL_NULL_DATA are accepted only as the first piece,
    // and they close a streamed value at once.
    void PushedParamConverter::PutData(SQLPOINTER in_data, SQLLEN in_length)
    {
        VIREO_ASSERT_MSG(HasCurrent(), "%s", "No data-at-execution parameter is current");
        const bool isDefault = (SQL_DEFAULT_PARAM == in_length);
        const bool isNull = (SQL_NULL_DATA == in_length);
        const bool isNullPointer = (nullptr == in_data);
        // A piece that is neither data nor a first NULL or default.
        const bool closesValue = isDefault || isNull || isNullPointer;
        switch (m_state)
        {
            case COPY_STARTED:
            case PIECEWISE_STARTED:
            case TRANSCODE_STARTED:
            {
                const vireo_int32 receiving = m_state + 1;
                const vireo_int32 closed = m_state + 2;
                if (isDefault)
                {
                    Deliver(nullptr);
                    m_state = closed;
                    return;
                }
                StreamingStep(in_data, in_length);
                m_state = isNull ? closed : receiving;
                return;
            }
            case COPY_RECEIVING:
            case PIECEWISE_RECEIVING:
            case TRANSCODE_RECEIVING:
                if (closesValue)
                {
                    ThrowConcat();
                }
                StreamingStep(in_data, in_length);
                return;
            case COPY_CLOSED:
            case PIECEWISE_CLOSED:
            case TRANSCODE_CLOSED:
                ThrowConcat();
            case SINGLE_STARTED:
            case CHECKED_STARTED:
                if (isDefault)
                {
                    Deliver(nullptr);
                }
                else
                {
                    SingleStep(in_data, in_length);
                }
                m_state = m_state + 1;
                return;
            case SINGLE_RECEIVED:
            case CHECKED_RECEIVED:
                ThrowNonCharConcat();
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(m_state));
        }
    }

    void PushedParamConverter::StreamingStep(const void* in_data, SQLLEN in_length)
    {
        SQLLEN length = 0;
        // The encoding passed is the one in which the piece is measured when terminators are
        // looked for. A false result means that a NULL has been delivered already and there is
        // nothing to feed.
        if (BeginPiece(in_data, in_length, (MODE_COPY == m_mode) ? m_measureEncoding : m_sourceEncoding, length))
        {
            Feed(in_data, length);
        }
    }

    // Passes bytes on without looking at lengths or terminators, which lets BeginPiece send a held
    // NUL through it. The single-piece modes do not come here, so the default case stands for
    // MODE_TRANSCODE.
    void PushedParamConverter::Feed(const void* in_data, SQLLEN in_length)
    {
        switch (m_mode)
        {
            case MODE_COPY:
                CopyBytes(in_data, in_length);
                break;
            case MODE_PIECEWISE:
                PiecewiseBytes(in_data, in_length);
                break;
            default:
                TranscodeBytes(in_data, in_length);
                break;
        }
    }

    // Finishes a streamed value. Copying leaves nothing to do, transcoding has to flush the
    // converter, and the pairwise mode has to convert a leftover. Closing the state keeps a second
    // call from finishing the same value again.
    void PushedParamConverter::EndValue()
    {
        if (!HasCurrent())
        {
            return;
        }
        // This happens when the first piece is a null pointer with length 0: BeginPiece delivers a
        // NULL, but PutData still moves to the receiving state, as only SQL_NULL_DATA closes the
        // value there.
        if ((TRANSCODE_RECEIVING == m_state) && !m_fedConverter)
        {
            // Only a NULL came: the converter holds nothing of this row.
            m_state = TRANSCODE_CLOSED;
        }
        else if (TRANSCODE_RECEIVING == m_state)
        {
            // A character left incomplete at the very end would be flushed
            // as a replacement character: refused, as in any piece.
            if (EncodedTextCheck::FAULT_NONE != m_textCheck.Finish())
            {
                m_state = TRANSCODE_CLOSED;
                ThrowIllFormed();
            }
            if (m_scratch.size() < m_chunkSize)
            {
                m_scratch.resize(m_chunkSize);
            }
            // An open target may hold converted bytes of earlier pieces. Setting it again would
            // start over at the beginning of m_scratch and lose them.
            if (!m_targetOpen)
            {
                m_stream->SetTarget(m_scratch.data(), static_cast<vireo_int32>(m_scratch.size()));
            }
            m_targetOpen = false;
            vireo_int32 written = m_stream->Convert(true);
            // An empty text yields no bytes, but one empty part must still go out, or the
            // parameter would get no value at all.
            if ((0 < written) || !m_deliveredAny)
            {
                DeliverBytes(m_scratch.data(), static_cast<vireo_uint32>(written));
            }
            // The flush may need more than one target. A round that writes nothing could repeat
            // for ever, hence the throw.
            while (m_stream->HasTargetDataLeft())
            {
                m_stream->SetTarget(m_scratch.data(), static_cast<vireo_int32>(m_scratch.size()));
                written = m_stream->Convert(true);
                if (0 >= written)
                {
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"FlushFailed")));
                }
                DeliverBytes(m_scratch.data(), static_cast<vireo_uint32>(written));
            }
            m_state = TRANSCODE_CLOSED;
        }
        else if ((PIECEWISE_RECEIVING == m_state) && (0 != m_carryLength))
        {
            // A tail that never made a whole pair is converted by itself.
            const vireo_uint32 length = m_carryLength;
            // Cleared and closed before converting, so that an error there leaves nothing to be
            // converted a second time. With single-byte units, 'ABC' leaves 'C' to be handled
            // here.
            m_carryLength = 0;
            m_state = PIECEWISE_CLOSED;
            ConvertPart(m_carry, static_cast<SQLLEN>(length));
        }
    }

    // Settles how many bytes of a piece to feed, and returns false for a NULL, which it delivers
    // itself. A NUL held from an earlier piece must be fed first, before the end of this piece is
    // examined for a new one. In UTF-16, 'a' with its terminator and length 4 gives 2 bytes to
    // feed and 2 held; if 'b' follows, the 2 zero bytes go in ahead of it.
    bool PushedParamConverter::BeginPiece(const void* in_data, SQLLEN in_length, EncodingType in_measure,
                                          SQLLEN& out_length)
    {
        if ((SQL_NULL_DATA == in_length) || ((nullptr == in_data) && (0 == in_length)))
        {
            Value().SetNull(true);
            Deliver(&Value());
            return false;
        }
        out_length = SettleLength(in_data, in_length, in_measure);
        if (!m_textPieces)
        {
            return true;
        }
        if ((0 != m_heldNulBytes) && (0 < out_length))
        {
            // More of the value follows the NUL held back: it was part of
            // the value, and goes where it stood, to be refused as a NUL
            // inside a value sent in one piece is.
            static const unsigned char zeros[4] = {0, 0, 0, 0};
            const SQLLEN held = static_cast<SQLLEN>(m_heldNulBytes);
            m_heldNulBytes = 0;
            Feed(zeros, held);
        }
        // A piece's length may count its terminator, as a bound value's may:
        // only a zero unit that is a whole code unit of the value, and only
        // if no data follows it in the value, so it is held back until then.
        // An empty piece brings no data: a NUL held stays held.
        const vireo_uint64 settled = static_cast<vireo_uint64>(out_length);
        const vireo_uint64 unit = EncodingInfo::GetNumBytesInCodeUnit(in_measure);
        // The sum tells whether this piece ends on a code unit of the whole value. In UTF-16, a
        // piece of 2 bytes after 3 earlier ones ends at 5, in the middle of a unit, so its last
        // bytes are not tested. With SQL_NTS the length already leaves the terminator out.
        if ((SQL_NTS != in_length) && (0 != settled) && (0 != unit) && (0 == (m_textBytes + settled) % unit))
        {
            const vireo_uint64 kept = EncodingInfo::GetLengthWithoutCountedTerminator(in_data, settled, in_measure);
            m_heldNulBytes = static_cast<vireo_uint32>(settled - kept);
            out_length = static_cast<SQLLEN>(kept);
        }
        // Counts the held bytes too, since a NUL that is fed later keeps its place in the value.
        m_textBytes += settled;
        return true;
    }

    // SQL_NTS is itself negative, so it must be tested before negative lengths are refused.
    // SQL_NULL_DATA and SQL_DEFAULT_PARAM do not arrive here: BeginPiece and PutData have dealt
    // with them.
    SQLLEN PushedParamConverter::SettleLength(const void* in_data, SQLLEN in_length, EncodingType in_measure) const
    {
        const vireo_int32 set = static_cast<vireo_int32>(m_current.m_coord.m_paramSet);
        if (nullptr == in_data)
        {
            ParamValueConverter::ThrowInvalidUseOfNullPointerException(set, m_current.m_coord.m_param);
        }
        if (SQL_NTS == in_length)
        {
            return static_cast<SQLLEN>(EncodingInfo::GetNullTerminatedStringLength(in_data, in_measure));
        }
        if (0 > in_length)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                       vireo_wstring(L"InvalidStrOrBuffLen"), set, m_current.m_coord.m_param));
        }
        return in_length;
    }

    // Adds up the converted bytes of one value and refuses it once they pass the limit: with a
    // limit of 10, two parts of 6 make 12, and the second raises the error. On overflow the sum
    // stays at the largest number instead of wrapping round to a small one.
    void PushedParamConverter::Count(vireo_uint64 in_bytes)
    {
        if (__builtin_add_overflow(m_bytes, in_bytes, &m_bytes))
        {
            m_bytes = std::numeric_limits<vireo_uint64>::max();
        }
        if (m_bytes > m_maxBytes)
        {
            m_paramConverter.ThrowRefusal(*ConversionResult::MAKE_STRING_TRUNCATION_ERR(), *Value().GetMetadata(),
                                          static_cast<vireo_int32>(m_current.m_coord.m_paramSet),
                                          m_current.m_coord.m_param);
        }
    }

    // A null pointer stands for the parameter's default. m_deliveredAny is set even for a
    // discarded value, so EndValue takes the same course whether or not the parts are kept.
    void PushedParamConverter::Deliver(const SqlData* in_value)
    {
        m_deliveredAny = true;
        if (m_current.m_discard)
        {
            return;
        }
        if ((nullptr != m_current.m_collected) && (nullptr != in_value) && m_current.m_source->IsWidened())
        {
            m_current.m_collected->AddWiderValue(m_current.m_coord.m_param, *in_value);
            return;
        }
        if (nullptr != m_current.m_collected)
        {
            m_current.m_collected->AddConvertedValue(m_current.m_coord.m_param, in_value);
            return;
        }
        // Set both ways on each push, so that a default in one row does not carry over to the
        // next.
        m_current.m_source->SetInputDefaultValue(nullptr == in_value);
        m_executor.PushParamData(m_current.m_coord.m_paramSet, m_current.m_source);
    }

    void PushedParamConverter::DeliverBytes(const unsigned char* in_bytes, vireo_uint32 in_length)
    {
        SqlData& value = Value();
        value.SetNull(false);
        value.SetLength(in_length);
        if (0 != in_length)
        {
            std::memcpy(value.GetBuffer(), in_bytes, in_length);
        }
        Deliver(&value);
        // Counting comes after delivery, so the part that crosses the limit has already been
        // handed on when the error is raised.
        Count(in_length);
    }

    void PushedParamConverter::CopyBytes(const void* in_data, SQLLEN in_length)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data);
        SQLLEN remaining = in_length;
        // Runs at least once, so that an empty piece still delivers an empty part. With a chunk
        // size of 65532, a piece of 100000 bytes goes out as 65532 and 34468.
        do
        {
            const vireo_uint32 part =
                static_cast<vireo_uint32>(std::min<SQLLEN>(remaining, static_cast<SQLLEN>(m_chunkSize)));
            DeliverBytes(bytes, part);
            bytes += part;
            remaining -= part;
        } while (0 < remaining);
    }

    void PushedParamConverter::TranscodeBytes(const void* in_data, SQLLEN in_length)
    {
        // The converter would put replacement characters where the text is
        // not well formed: refused before the piece reaches it.
        if (!m_textCheck.Feed(in_data, static_cast<vireo_uint64>(in_length)))
        {
            ThrowIllFormed();
        }
        const vireo_uint64 bound = EncodingInfo::DoGetMaxBytesAfterConversion(
            static_cast<vireo_uint64>(in_length) + 1, m_sourceEncoding, m_targetEncoding);
        // A short piece gets a target no bigger than the bound on its output, a long one at most a
        // chunk. A target already open from an earlier piece keeps the size it was given.
        const vireo_uint32 round = static_cast<vireo_uint32>(std::min<vireo_uint64>(m_chunkSize, bound));
        // m_scratch reaches this size once and does not grow again, which matters because an open
        // target points into it between calls.
        if (m_scratch.size() < m_chunkSize)
        {
            m_scratch.resize(m_chunkSize);
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data);
        SQLLEN remaining = in_length;
        // The piece is converted without a flush: an incomplete character at
        // its end waits in the converter for the next piece, and so do the
        // converted bytes of a target that is not full yet.
        do
        {
            const SQLLEN slice = std::min(remaining, MAX_SOURCE_SLICE);
            m_stream->SetSource(bytes, static_cast<vireo_int32>(slice));
            // An empty piece passes here once as well, so EndValue will flush the converter and
            // deliver an empty value.
            m_fedConverter = true;
            bytes += slice;
            remaining -= slice;
            for (;;)
            {
                if (!m_targetOpen)
                {
                    m_stream->SetTarget(m_scratch.data(), static_cast<vireo_int32>(round));
                    m_targetOpen = true;
                }
                const vireo_int32 written = m_stream->Convert(false);
                // -1 means that the source is used up, so the target stays open for the next slice
                // or piece. After any other result the bytes written are delivered and a new
                // target is set before the converter goes on.
                if (-1 == written)
                {
                    break;
                }
                m_targetOpen = false;
                DeliverBytes(m_scratch.data(), static_cast<vireo_uint32>(written));
            }
        } while (0 < remaining);
    }

    // Converts straight from the caller's memory, so the data must stay valid until this returns.
    // The same variable is passed as length and as indicator, which is how a special length such
    // as SQL_NULL_DATA reaches the conversion.
    SqlData& PushedParamConverter::ConvertAndDeliver(const void* in_data, SQLLEN in_length)
    {
        SqlCData& buffer = *m_appBuffer;
        buffer.SetBuffer(const_cast<void*>(in_data));
        buffer.SetOffset(0);
        buffer.SetNull(false);
        SQLLEN length = in_length;
        m_paramConverter.ConvertInputParamValue(&length, &length, buffer,
                                                static_cast<vireo_int32>(m_current.m_coord.m_paramSet),
                                                m_current.m_coord.m_param, *m_current.m_source);
        // The value may have taken a wider type.
        SqlData& value = m_current.m_source->GetValueInUse();
        Deliver(&value);
        return value;
    }

    void PushedParamConverter::ConvertPart(const unsigned char* in_bytes, SQLLEN in_length)
    {
        const SqlData& value = ConvertAndDeliver(in_bytes, in_length);
        // The limit applies to converted bytes, so four single-byte digits count as 2. A NULL
        // counts as none.
        Count(value.IsNull() ? 0 : value.GetLength());
    }

    // Cuts the text into whole pairs and keeps an incomplete one in m_carry for the next piece.
    // With single-byte units, the pieces '4', '1F' and '0' are converted as '41' and then 'F0'.
    void PushedParamConverter::PiecewiseBytes(const void* in_data, SQLLEN in_length)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data);
        SQLLEN remaining = in_length;
        // Every part holds an even number of whole code units, so that it
        // holds whole pairs of hexadecimal digits.
        const vireo_uint32 pair = 2 * m_codeUnit;
        if (0 == remaining)
        {
            // With nothing carried, the empty piece is converted so that an empty value is
            // delivered. With part of a pair waiting, there is nothing to convert yet.
            if (0 == m_carryLength)
            {
                ConvertPart(bytes, 0);
            }
            return;
        }
        if (0 != m_carryLength)
        {
            const vireo_uint32 taken =
                static_cast<vireo_uint32>(std::min<SQLLEN>(remaining, static_cast<SQLLEN>(pair - m_carryLength)));
            std::memcpy(m_carry + m_carryLength, bytes, taken);
            m_carryLength += taken;
            bytes += taken;
            remaining -= taken;
            if (m_carryLength < pair)
            {
                return;
            }
            m_carryLength = 0;
            ConvertPart(m_carry, static_cast<SQLLEN>(pair));
        }
        // The chunk size counts code units here, rounded down to an even number: 65532 with 2-byte
        // units allows parts of 131064 bytes. A chunk size of 1 rounds down to 0, so the limit is
        // then raised to one pair, without which the loop would not advance.
        const SQLLEN maxPart = static_cast<SQLLEN>((m_chunkSize / 2) * 2) * static_cast<SQLLEN>(m_codeUnit);
        const SQLLEN partLimit = std::max<SQLLEN>(maxPart, static_cast<SQLLEN>(pair));
        while (remaining >= static_cast<SQLLEN>(pair))
        {
            SQLLEN part = std::min(remaining, partLimit);
            // With a 4-byte pair and 7 bytes remaining, 4 are converted and 3 are left for
            // m_carry.
            part -= part % static_cast<SQLLEN>(pair);
            ConvertPart(bytes, part);
            bytes += part;
            remaining -= part;
        }
        if (0 < remaining)
        {
            std::memcpy(m_carry, bytes, static_cast<size_t>(remaining));
            m_carryLength = static_cast<vireo_uint32>(remaining);
        }
    }

    void PushedParamConverter::SingleStep(const void* in_data, SQLLEN in_length)
    {
        // A data-at-execution length here would leave the value unconverted.
        if ((SQL_DATA_AT_EXEC == in_length) || (in_length <= SQL_LEN_DATA_AT_EXEC_OFFSET))
        {
            // SQL_LEN_DATA_AT_EXEC(50), for example, is -150, which lies below the offset of -100.
            VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                       vireo_wstring(L"InvalidStrOrBuffLen"),
                                       static_cast<vireo_int32>(m_current.m_coord.m_paramSet),
                                       m_current.m_coord.m_param));
        }
        const SqlData& value = ConvertAndDeliver(in_data, in_length);
        // Count is called here just to raise the truncation error: m_bytes is still 0, so a length
        // over the limit is refused. MODE_SINGLE is left out because its columns are neither text
        // nor binary.
        if ((MODE_CHECKED_SINGLE == m_mode) && !value.IsNull() && (value.GetLength() > m_maxBytes))
        {
            Count(value.GetLength());
        }
    }
}
}
